/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, and writes it out in
 * one go. The put functions append numbers low byte first, as the format asks, whatever the
 * machine's own byte order.
 */
#include "tests/services/wav_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>

namespace screens_test {

namespace {

void put16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

void writeSineWav(const std::filesystem::path& path, double seconds, double amplitude, double hertz, int rate)
{
    auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::uint32_t dataBytes = frames * 2;
    std::string out = "RIFF";
    // The size leaves out the first 8 bytes, so 44 - 8 = 36 plus the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        double sample = amplitude * std::sin(2.0 * std::numbers::pi * hertz * i / rate);
        // Going through the signed type keeps the bit pattern of negative samples.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample * 32767.0)));
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << out;
}

} // namespace screens_test
