/*
 * Writes small binary assets for the farm tests: a box as a binary glTF file, static or animated,
 * and a one-colour 24-bit BMP. Both writers assemble the whole file in a string, using appendU32
 * for the 32-bit fields, then create the parent directory and return the stream's state after
 * writing. The box's vertex, index and animation bytes are gathered first, because the JSON that
 * describes them needs their offsets and sizes.
 */
#include "tests/farm/test_models.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace farm_test {

namespace {

// Copies each float in the host's byte order; glTF expects little-endian, so the host must be
// little-endian too.
void appendFloats(std::vector<uint8_t>& bytes, std::initializer_list<float> values)
{
    for (float value : values) {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
}

// Shifts out the lowest byte first, so the result is little-endian on any host: 54 becomes 36 00
// 00 00 in hex.
void appendU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

} // namespace

bool writeBoxModel(const std::filesystem::path& path, const BoxModel& model)
{
    // A box standing on y = 0, centred on x and z.
    float x = model.width * 0.5f;
    float z = model.depth * 0.5f;
    float h = model.height;
    std::vector<uint8_t> bin;
    const float corners[8][3] = {{-x, 0, -z}, {x, 0, -z}, {x, h, -z}, {-x, h, -z},
                                 {-x, 0, z},  {x, 0, z},  {x, h, z},  {-x, h, z}};
    for (const auto& corner : corners)
        appendFloats(bin, {corner[0], corner[1], corner[2]});
    const size_t positionsBytes = bin.size();
    // Two triangles for each of the six faces. As 16-bit values they take 72 bytes after the 96
    // bytes of positions, so the animation floats start at 168, a multiple of 4 as glTF requires.
    const uint16_t indices[36] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 4, 7, 0, 7, 3,
                                  1, 2, 6, 1, 6, 5, 3, 7, 6, 3, 6, 2, 0, 1, 5, 0, 5, 4};
    for (uint16_t index : indices) {
        bin.push_back(static_cast<uint8_t>(index & 0xFF));
        bin.push_back(static_cast<uint8_t>(index >> 8));
    }
    const size_t indicesBytes = bin.size() - positionsBytes;
    const size_t timesOffset = bin.size();
    const bool animated = model.animationSeconds > 0.0f;
    // Two key times (8 bytes) and two translations (24 bytes). Both translations are zero, so the
    // clip has a length but the box does not move.
    if (animated) {
        appendFloats(bin, {0.0f, model.animationSeconds});
        appendFloats(bin, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    }

    std::ostringstream json;
    json << "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
         << "\"nodes\":[{\"mesh\":0}],"
         << "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":1}]}],"
         << "\"buffers\":[{\"byteLength\":" << bin.size() << "}],"
         << "\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" << positionsBytes << "},"
         << "{\"buffer\":0,\"byteOffset\":" << positionsBytes << ",\"byteLength\":" << indicesBytes << "}";
    // Adds buffer views 2 and 3. The accessors and the sampler further down refer to these by
    // index, so the animated branches must change together.
    if (animated)
        json << ",{\"buffer\":0,\"byteOffset\":" << timesOffset << ",\"byteLength\":8},"
             << "{\"buffer\":0,\"byteOffset\":" << timesOffset + 8 << ",\"byteLength\":24}";
    // In glTF 5126 means float and 5123 unsigned short, and a POSITION accessor must state its min
    // and max.
    json << "],\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":8,\"type\":\"VEC3\","
         << "\"min\":[" << -x << ",0," << -z << "],\"max\":[" << x << "," << h << "," << z << "]},"
         << "{\"bufferView\":1,\"componentType\":5123,\"count\":36,\"type\":\"SCALAR\"}";
    if (animated)
        json << ",{\"bufferView\":2,\"componentType\":5126,\"count\":2,\"type\":\"SCALAR\",\"min\":[0],"
                "\"max\":["
             << model.animationSeconds << "]},"
             << "{\"bufferView\":3,\"componentType\":5126,\"count\":2,\"type\":\"VEC3\"}";
    json << "]";
    if (animated)
        json << ",\"animations\":[{\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,\"path\":"
                "\"translation\"}}],"
             << "\"samplers\":[{\"input\":2,\"output\":3,\"interpolation\":\"LINEAR\"}]}]";
    json << "}";

    std::string text = json.str();
    // GLB chunks must be multiples of 4 bytes long, with JSON padded by spaces and binary data by
    // zeros. This has to come before the sizes are written below.
    while (text.size() % 4 != 0)
        text.push_back(' ');
    while (bin.size() % 4 != 0)
        bin.push_back(0);

    std::string out;
    appendU32(out, 0x46546C67u);
    appendU32(out, 2);
    // The total covers the 12-byte file header, an 8-byte header for each of the two chunks, and
    // both padded payloads.
    appendU32(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    appendU32(out, static_cast<uint32_t>(text.size()));
    appendU32(out, 0x4E4F534Au);
    out += text;
    appendU32(out, static_cast<uint32_t>(bin.size()));
    appendU32(out, 0x004E4942u);
    out.append(reinterpret_cast<const char*>(bin.data()), bin.size());

    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << out;
    return static_cast<bool>(file);
}

} // namespace farm_test

namespace farm_test {

bool writeImage(const std::filesystem::path& path, int width, int height)
{
    // BMP rows are padded to a multiple of 4 bytes: a width of 2 gives 6 bytes of colour and (6 +
    // 3) / 4 * 4 = 8 per row.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes * height);
    std::string out = "BM";
    // Pixels follow a 14-byte file header and a 40-byte info header, hence 54.
    appendU32(out, 54 + pixelBytes);
    appendU32(out, 0);
    appendU32(out, 54);
    appendU32(out, 40);
    appendU32(out, static_cast<uint32_t>(width));
    appendU32(out, static_cast<uint32_t>(height));
    // Two 16-bit fields, low byte first: one plane, then 24 bits per pixel.
    out.push_back(1);
    out.push_back(0);
    out.push_back(24);
    out.push_back(0);
    for (uint32_t value : {0u, pixelBytes, 2835u, 2835u, 0u, 0u})
        appendU32(out, value);
    for (int y = 0; y < height; ++y) {
        std::string row(static_cast<size_t>(rowBytes), '\0');
        for (int x = 0; x < width; ++x) {
            // BMP stores blue, green, red, so this is a yellow. The padding bytes at the end of
            // the row keep their zeros.
            row[static_cast<size_t>(x * 3)] = 40;
            row[static_cast<size_t>(x * 3 + 1)] = static_cast<char>(200);
            row[static_cast<size_t>(x * 3 + 2)] = static_cast<char>(230);
        }
        out += row;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << out;
    return static_cast<bool>(file);
}

} // namespace farm_test
