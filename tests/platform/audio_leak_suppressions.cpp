// Leaks the leak checker of the sanitizer build is to overlook. SDL connects to DBus when audio
// starts; with an X display set, libdbus keeps its session-bus lookup for the whole program,
// even after SDL has shut down: the library's, not ours. Weak, so that another suppression list
// of the same name in the test program takes its place without a clash.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
