// Loudness and spectrum measures of the game's sounds, shared by the data generator (which
// levels every sound to its target) and the data test (which checks the built files).
#pragma once

#include <cstddef>
#include <vector>

namespace loudness {

// Integrated loudness in LUFS after ITU-R BS.1770 (K-weighting, 400 ms blocks with 75 %
// overlap, absolute gate -70 LUFS, relative gate -10 LU). A sound shorter than one block is
// measured as one block. Interleaved samples; every channel weighs 1.
float integrated(const std::vector<float>& samples, int channels, int rate);
// The largest absolute sample.
float peak(const std::vector<float>& samples);
// The share of the energy above `hz`, in dB (a 4th-order high-pass against the whole).
float bandAbove(const std::vector<float>& samples, int channels, int rate, float hz);
// Mixes interleaved channels down to one.
std::vector<float> mono(const std::vector<float>& samples, int channels);

} // namespace loudness
