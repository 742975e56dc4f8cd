/*
 * Measures float samples: gated loudness, largest sample, and the share of energy above a
 * frequency, with a mix to mono as a helper. The loudness path filters each channel, adds the
 * squares per frame, averages them over overlapping blocks and gates the blocks twice. The band
 * path mixes to mono first and compares filtered with unfiltered energy. The filters remember
 * earlier samples, so each signal needs fresh ones, fed in time order. For empty or silent input
 * these two return a fixed floor instead of minus infinity.
 */
#include "tools/datagen/measure/loudness.h"

#include <algorithm>
#include <cmath>

namespace loudness {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A second-order filter whose coefficients are already divided by a0. With the defaults it passes
// the signal through unchanged.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first; the other way round both delays would hold the same sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting, for any sample rate.
std::pair<Biquad, Biquad> kWeighting(int rate)
{
    Biquad shelf, high;
    {
        const double gain = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
        // The tangent makes up for the frequency warping of the bilinear transform, so the corner
        // stays at f0 at any rate. At 48000 Hz k is about 0.1105.
        const double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gain / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / rate), a0 = 1.0 + k / q + k * k;
        // The numerator stays at 1, -2, 1 as the standard has it, not divided by a0 as in the
        // shelf. Its sum is zero, so a constant offset is filtered out.
        high.b0 = 1.0;
        high.b1 = -2.0;
        high.b2 = 1.0;
        high.a1 = 2.0 * (k * k - 1.0) / a0;
        high.a2 = (1.0 - k / q + k * k) / a0;
    }
    return {shelf, high};
}

Biquad highPass(int rate, double hz, double q)
{
    const double w = 2.0 * kPi * hz / rate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    const double a0 = 1.0 + alpha;
    Biquad f;
    f.b0 = (1.0 + c) / 2.0 / a0;
    f.b1 = -(1.0 + c) / a0;
    f.b2 = (1.0 + c) / 2.0 / a0;
    f.a1 = -2.0 * c / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

} // namespace

// Averages rather than adds, so the mix cannot exceed the loudest channel. An incomplete last
// frame is dropped: 7 stereo samples give 3 frames.
std::vector<float> mono(const std::vector<float>& samples, int channels)
{
    if (channels <= 1)
        return samples;
    std::vector<float> out(samples.size() / size_t(channels));
    for (size_t i = 0; i < out.size(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += samples[i * size_t(channels) + size_t(c)];
        out[i] = sum / float(channels);
    }
    return out;
}

float integrated(const std::vector<float>& samples, int channels, int rate)
{
    const size_t frames = samples.size() / size_t(std::max(1, channels));
    if (frames == 0)
        return -100.0f;
    // Squared K-weighted samples summed over the channels.
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        auto [shelf, high] = kWeighting(rate);
        for (size_t i = 0; i < frames; ++i) {
            const double y = high.run(shelf.run(samples[i * size_t(channels) + size_t(c)]));
            power[i] += y * y;
        }
    }
    // At 48000 Hz a block is 19200 frames and the hop 4800.
    const size_t block = size_t(0.4 * rate), hop = block / 4;
    std::vector<double> blocks;
    // A short sound is averaged over its own length, so no padding with silence lowers the result.
    if (frames <= block) {
        double sum = 0.0;
        for (double p : power)
            sum += p;
        blocks.push_back(sum / double(frames));
    } else {
        // With running sums each block's mean takes one subtraction, however much the blocks
        // overlap.
        std::vector<double> prefix(frames + 1, 0.0);
        for (size_t i = 0; i < frames; ++i)
            prefix[i + 1] = prefix[i] + power[i];
        for (size_t at = 0; at + block <= frames; at += hop)
            blocks.push_back((prefix[at + block] - prefix[at]) / double(block));
    }
    // The floor of 1e-20 keeps the logarithm away from zero.
    auto lufs = [](double meanSquare) { return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20)); };
    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        int count = 0;
        for (double b : blocks)
            if (lufs(b) > threshold) {
                sum += b;
                ++count;
            }
        return count > 0 ? sum / count : 0.0;
    };
    // A mean of zero says that no block passed the absolute gate. Otherwise the second gate lies
    // 10 below the loudness of those that did: for -20 LUFS, blocks at -30 or lower drop out.
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0.0)
        return -100.0f;
    return float(lufs(gatedMean(lufs(absolute) - 10.0)));
}

float peak(const std::vector<float>& samples)
{
    float p = 0.0f;
    for (float s : samples)
        p = std::max(p, std::fabs(s));
    return p;
}

float bandAbove(const std::vector<float>& samples, int channels, int rate, float hz)
{
    const std::vector<float> m = mono(samples, channels);
    // Two second-order sections with these Q values in series form a fourth-order Butterworth
    // high-pass, flat above hz and 3 dB down at it.
    Biquad a = highPass(rate, hz, 0.5411961), b = highPass(rate, hz, 1.3065630);
    double all = 0.0, high = 0.0;
    for (float s : m) {
        const double y = b.run(a.run(s));
        all += double(s) * s;
        high += y * y;
    }
    if (all <= 0.0)
        return -200.0f;
    // A result of 0 dB means all the energy passed the filter, -10 dB a tenth of it.
    return float(10.0 * std::log10(std::max(high, 1e-30) / all));
}

} // namespace loudness
