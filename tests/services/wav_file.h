// Writes small sine-wave WAV files (16-bit PCM) for tests that play real sound files.
#pragma once

#include <filesystem>

namespace screens_test {

// `seconds` of a sine tone of peak `amplitude` (full scale 1) at `hertz`, mono, at `rate`
// frames per second; makes the folders.
void writeSineWav(const std::filesystem::path& path, double seconds, double amplitude = 0.5,
                  double hertz = 440.0, int rate = 22050);

} // namespace screens_test
