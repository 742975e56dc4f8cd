/*
 * Synthesises audio as float samples and encodes it in memory through libsndfile. Tones and plucks
 * are added into a mono buffer that grows to fit, so overlapping sounds sum and may pass 1 until
 * they are normalised or clamped at encoding. Both output formats share one encoder, which writes
 * to a byte string through callbacks. The WAV path hands that string to the output tree, while the
 * Ogg path rewrites its page headers and returns the bytes to the caller.
 */
#include "tools/datagen/audio.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace datagen {

namespace {

constexpr float kTwoPi = 6.2831853f;

// The growing file image that libsndfile sees through the callbacks below, passed to them as the
// user pointer.
struct Memory {
    std::string bytes;
    sf_count_t position = 0;
};

sf_count_t memLength(void* user)
{
    return sf_count_t(static_cast<Memory*>(user)->bytes.size());
}
sf_count_t memSeek(sf_count_t offset, int whence, void* user)
{
    auto* m = static_cast<Memory*>(user);
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? m->position
                                                 : sf_count_t(m->bytes.size());
    // Seeking past the end is allowed here; a later write grows the string and fills the gap with
    // zeros.
    m->position = std::max<sf_count_t>(0, base + offset);
    return m->position;
}
sf_count_t memRead(void* ptr, sf_count_t count, void* user)
{
    auto* m = static_cast<Memory*>(user);
    const sf_count_t available = std::max<sf_count_t>(0, sf_count_t(m->bytes.size()) - m->position);
    const sf_count_t n = std::min(count, available);
    std::memcpy(ptr, m->bytes.data() + m->position, size_t(n));
    m->position += n;
    return n;
}
sf_count_t memWrite(const void* ptr, sf_count_t count, void* user)
{
    auto* m = static_cast<Memory*>(user);
    // Grows only when the write passes the end, so a header rewritten after a seek back overwrites
    // in place and keeps the data behind it.
    if (size_t(m->position + count) > m->bytes.size())
        m->bytes.resize(size_t(m->position + count));
    std::memcpy(m->bytes.data() + m->position, ptr, size_t(count));
    m->position += count;
    return count;
}
sf_count_t memTell(void* user)
{
    return static_cast<Memory*>(user)->position;
}

bool encode(const Sound& sound, int format, float quality, std::string& bytes)
{
    SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    Memory memory;
    SF_INFO info{};
    info.samplerate = sound.rate;
    info.channels = sound.channels;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!file)
        return false;
    // A negative quality means the format has no such setting, as with PCM WAV.
    if (quality >= 0) {
        double q = quality;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    }
    // The caller's sound is const, so clamping to -1..1 is done on a copy.
    std::vector<float> clipped(sound.samples);
    for (float& s : clipped)
        s = std::clamp(s, -1.0f, 1.0f);
    // In blocks: the Vorbis writer takes a long track in one call badly.
    const sf_count_t frames = sf_count_t(sound.frames()), block = 8192;
    bool ok = true;
    for (sf_count_t at = 0; ok && at < frames; at += block) {
        const sf_count_t n = std::min(block, frames - at);
        // The count is in frames but the pointer moves in samples: in stereo, frame 8192 starts at
        // sample 16384.
        ok = sf_writef_float(file, clipped.data() + at * sound.channels, n) == n;
    }
    // Closing writes out what the encoder still holds, so the bytes may be taken only afterwards.
    sf_close(file);
    bytes = std::move(memory.bytes);
    return ok && !bytes.empty();
}

// The checksum Ogg uses: most significant bit first, starting from zero, with no final inversion.
// The table holds the effect of each possible top byte.
uint32_t oggCrc(const unsigned char* data, size_t size)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            table[i] = r;
        }
        ready = true;
    }
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

} // namespace

float Noise::next()
{
    mState = mState * 747796405u + 2891336453u;
    uint32_t word = ((mState >> ((mState >> 28u) + 4u)) ^ mState) * 277803737u;
    word = (word >> 22u) ^ word;
    // Dividing the 32-bit word by 2^31 gives 0..2, shifted to -1..1.
    return float(word) / 2147483648.0f - 1.0f;
}

void addTone(std::vector<float>& mono, float at, const Tone& t, uint32_t seed)
{
    const size_t start = size_t(at * kSampleRate);
    const size_t count = size_t(t.seconds * kSampleRate);
    if (mono.size() < start + count)
        mono.resize(start + count, 0.0f);
    Noise noise(seed);
    float phase = 0, low = 0;
    // The per-sample pitch ratio, spread over count - 1 steps so the last sample lands on endHz.
    // From 440 to 880 Hz in 0.2 s there are 9600 samples, so the ratio is 2^(1/9599). Both pitches
    // must be above zero.
    const double sweep =
        count > 1 ? std::pow(double(t.endHz) / double(t.startHz), 1.0 / double(count - 1)) : 1.0;
    double pitch = t.startHz;
    // With no cut-off the coefficient is 1, and the filter below passes the wave unchanged.
    const float lpA = t.lowpass > 0 ? 1.0f - std::exp(-kTwoPi * t.lowpass / kSampleRate) : 1.0f;
    for (size_t i = 0; i < count; ++i) {
        const float time = float(i) / kSampleRate;
        float hz = float(pitch);
        pitch *= sweep;
        if (t.vibratoHz > 0)
            hz *= 1.0f + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * time);
        // Phase is accumulated in cycles rather than computed from time, so sweeps and vibrato
        // bend the pitch without jumps in the wave. Wrapping to 0..1 keeps float precision on long
        // tones.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        float v = 0;
        switch (t.wave) {
        case Wave::Sine:
            v = std::sin(kTwoPi * phase);
            break;
        case Wave::Square:
            v = phase < 0.5f ? 0.7f : -0.7f;
            break;
        case Wave::Saw:
            v = 2.0f * phase - 1.0f;
            break;
        case Wave::Triangle:
            v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
            break;
        case Wave::Noise:
            v = noise.next();
            break;
        }
        low += lpA * (v - low);
        v = low;
        float env = 1.0f;
        // An attack of zero never enters this branch, so it does not divide by zero.
        if (time < t.attack)
            env = time / t.attack;
        const float remaining = t.seconds - time;
        // The release curve is squared: halfway through, the gain is 0.25. It multiplies the
        // attack, so the two may overlap in a short tone.
        if (remaining < t.release)
            env *= std::pow(std::max(remaining, 0.0f) / t.release, 2.0f);
        mono[start + i] += v * env * t.volume;
    }
}

void addPluck(std::vector<float>& mono, float at, float hz, float seconds, float volume, uint32_t seed)
{
    const size_t start = size_t(at * kSampleRate);
    const size_t count = size_t(seconds * kSampleRate);
    if (mono.size() < start + count)
        mono.resize(start + count, 0.0f);
    // The delay length sets the pitch and is a whole number of samples: 440 Hz gives 109, about
    // 440.4 Hz. The minimum of 2 keeps the two averaged samples distinct.
    const size_t period = std::max<size_t>(2, size_t(kSampleRate / hz));
    std::vector<float> ring(period);
    Noise noise(seed);
    for (float& s : ring)
        s = noise.next();
    size_t k = 0;
    for (size_t i = 0; i < count; ++i) {
        const float v = ring[k];
        const size_t next = (k + 1) % period;
        // Averaging neighbours dulls the high frequencies first, as a string does; the two weights
        // sum to 0.996, so the rest decays slowly too.
        ring[k] = 0.498f * (ring[k] + ring[next]);
        k = next;
        const float remaining = float(count - i) / kSampleRate;
        float env = remaining < 0.05f ? remaining / 0.05f : 1.0f;
        if (i < 90) // a 2 ms attack: the plucks start without a click
            env *= float(i) / 90.0f;
        mono[start + i] += v * volume * env;
    }
}

void normalise(std::vector<float>& samples, float peak)
{
    float m = 0;
    for (float s : samples)
        m = std::max(m, std::fabs(s));
    // Silence is left alone, which avoids dividing by zero. Quiet input is raised to the peak as
    // well as loud input lowered.
    if (m > 0)
        for (float& s : samples)
            s *= peak / m;
}

void fadeEdges(std::vector<float>& mono, float seconds)
{
    // At most half the buffer, so the two fades never overlap in a short sound.
    const size_t n = std::min(mono.size() / 2, size_t(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        mono[i] *= g;
        mono[mono.size() - 1 - i] *= g;
    }
}

bool writeWav(Output& out, const std::string& relative, const Sound& sound)
{
    std::string bytes;
    if (!encode(sound, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -1.0f, bytes)) {
        out.fail("cannot encode " + relative);
        return false;
    }
    return out.write(relative, bytes);
}

bool encodeOgg(const Sound& sound, float quality, std::string& bytes)
{
    return encode(sound, SF_FORMAT_OGG | SF_FORMAT_VORBIS, quality, bytes) &&
           fixOggSerial(bytes, 0x534F5256u);
}

// Walks the pages in place and returns false at the first malformed or truncated one, by which
// time earlier pages are already changed.
bool fixOggSerial(std::string& bytes, uint32_t serial)
{
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    size_t pos = 0;
    while (pos + 27 <= bytes.size()) {
        if (std::memcmp(data + pos, "OggS", 4) != 0)
            return false;
        const size_t segments = data[pos + 26];
        if (pos + 27 + segments > bytes.size())
            return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += data[pos + 27 + i];
        // Page size is the 27-byte fixed header, the segment table and the sum of its entries: two
        // segments of 255 and 40 give 27 + 2 + 295 = 324.
        const size_t length = 27 + segments + body;
        if (pos + length > bytes.size())
            return false;
        for (int i = 0; i < 4; ++i) {
            data[pos + 14 + i] = static_cast<unsigned char>(serial >> (8 * i));
            // The checksum covers its own field as zero, so it must be cleared, and the serial
            // set, before the sum is taken.
            data[pos + 22 + i] = 0;
        }
        const uint32_t crc = oggCrc(data + pos, length);
        for (int i = 0; i < 4; ++i)
            data[pos + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
        pos += length;
    }
    // Leftover bytes too short for a page header also count as failure.
    return pos == bytes.size();
}

} // namespace datagen
