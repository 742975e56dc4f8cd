// One line per failure of the audio layer, on standard error: the layer sits below the game's
// own log, and the game writes its own message for every failure it cares about.
#pragma once

namespace platform::audio {

// printf-style; the line gets an "audio: " prefix and a newline.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform::audio
