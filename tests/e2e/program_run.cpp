/*
 * Runs the game as a child process in temporary folders and plays it through xdotool, judging
 * progress by its log text and by pixels of window pictures. Folders and settings must be prepared
 * before a start, and a start must find the window before clicks, keys or frames can address it.
 * The folders outlive one run of the program, so a second start in the same test finds the files
 * the first one left. Waiting is done by polling against a deadline.
 */
#include "tests/e2e/program_run.h"

#include "tests/e2e/game_window.h"
#include "tests/e2e/window_support.h"
#include "tests/e2e/x11_requests.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {

void ProgramRun::TearDown()
{
    // A pid of 0 means no child is left to wait for: never started, or already collected by
    // waitForEnd().
    if (mPid > 0)
        waitForExit(mPid, 0.0);
}

void ProgramRun::prepare(const std::string& framesFolder)
{
    mWork = std::make_unique<TempDir>();
    mUser = std::make_unique<TempDir>();
    // The program works in a folder of its own, so its log is this run's alone.
    fs::create_directory_symlink(fs::path(SORVANE_GAME_DIR) / "Data", mWork->path() / "Data");
    mUser->write("Sorvane/Config.dat", "[Video mode]\nResolution width=800\nResolution height=600\n"
                                       "Colors depth=32\nFullscreen=0\nVSync=1\nAntialiasing=0\n"
                                       "Texture filter=1\nGamma=1.0\n\n[Audio]\nMusic=0.8\nEffect=0.8\n");
    mFrames = fs::path(SORVANE_FRAMES_DIR) / framesFolder;
    fs::create_directories(mFrames);
}

void ProgramRun::start(const std::string& program)
{
    mPid = ::fork();
    if (mPid == 0) {
        // The program ends with the test, also when the test is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::string path = std::string(SORVANE_GAME_DIR) + "/" + program;
        // If a step fails, control falls through to _exit, which ends the forked copy without
        // running the test process's exit handlers.
        if (::chdir(mWork->path().c_str()) == 0 && ::setenv("XDG_DATA_HOME", mUser->path().c_str(), 1) == 0 &&
            ::setenv("SDL_AUDIODRIVER", "dummy", 1) == 0)
            ::execl(path.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(mPid, 0);
    bool ok = false;
    // The search blocks until a window with exactly this title appears, and timeout bounds it to
    // 20 seconds.
    std::string ids = runCommand("timeout 20 xdotool search --sync --name '^Sorvane$'", &ok);
    ASSERT_TRUE(ok && !ids.empty()) << "no window titled Sorvane";
    // One id per line may come back and the first is taken: "123\n456" gives 123.
    mWindow = std::stoul(ids.substr(0, ids.find('\n')));
}

int ProgramRun::waitForEnd(double seconds)
{
    int status = waitForExit(mPid, seconds);
    mPid = 0;
    return status;
}

std::string ProgramRun::log() const
{
    return readBytes(mWork->path() / "debug.txt");
}

// Counts matches in the whole log on each poll, so text written before the call counts too. The
// log is read at least once, even with zero seconds.
bool ProgramRun::waitForLog(const std::string& line, int count, double seconds) const
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        std::string text = log();
        int found = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++found;
        if (found >= count)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wait(0.05);
    }
}

void ProgramRun::xdo(const std::string& arguments)
{
    bool ok = false;
    runCommand("xdotool " + arguments, &ok);
    ASSERT_TRUE(ok) << "xdotool " << arguments;
}

void ProgramRun::clickAt(Point p)
{
    xdo("mousemove --window " + std::to_string(mWindow) + " " + std::to_string(p.x) + " " +
        std::to_string(p.y));
    wait(0.2);
    xdo("click --window " + std::to_string(mWindow) + " 1");
    wait(0.2);
}

void ProgramRun::key(const std::string& name)
{
    xdo("key --window " + std::to_string(mWindow) + " " + name);
    wait(0.1);
}

void ProgramRun::wait(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

gltest::Picture ProgramRun::frame(const std::string& name)
{
    std::string path = (mFrames / (mFramePrefix + name + ".png")).string();
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // yields a value.
    EXPECT_TRUE(saveWindowPng(mWindow, path.c_str())) << path;
    return gltest::readPng(path);
}

bool farmShows(const gltest::Picture& shot)
{
    // Fixed points of an 800x600 picture, the size prepare() configures. A menu colour of
    // 220,120,40 passes: 220 is over 180 and over 120 + 50, and 40 is under 90.
    gltest::Rgb field = averageColour(shot, 400, 150, 3);
    gltest::Rgb menu = averageColour(shot, 748, 300, 1);
    return field.r > field.b + 20 && field.r > 90 && menu.r > 180 && menu.r > menu.g + 50 && menu.b < 90;
}

bool ProgramRun::clickUntil(Point p, const std::string& name,
                            const std::function<bool(const gltest::Picture&)>& shows)
{
    // Up to six clicks, each given 5 seconds to take effect.
    for (int tries = 0; tries < 6; ++tries) {
        clickAt(p);
        if (shows(frameWhen(name, shows, 5.0)))
            return true;
    }
    return false;
}

gltest::Picture ProgramRun::frameWhen(const std::string& name,
                                      const std::function<bool(const gltest::Picture&)>& shows,
                                      double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        gltest::Picture shot = frame(name);
        // On timeout the last picture is returned although it does not match, so callers test it
        // again. An empty picture ends the wait at once.
        if (shot.width == 0 || shows(shot) || std::chrono::steady_clock::now() > deadline)
            return shot;
        wait(0.25);
    }
}

} // namespace testing_support
