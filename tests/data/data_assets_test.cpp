// Fonts, models and sounds of the built tree: the fonts parse the way the game's font reader
// parses them, every model is a sound glTF binary whose first animation covers the key frames
// the scripts and the game ask for, and every sound file opens.
#include "tests/data/data_reader.h"

#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cstdlib>
#include <fstream>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

using namespace datatest;

namespace {

// The names are pasted into folder and file names below, so the spelling has to match the data
// tree.
const char* const kCrops[9] = {"Apple", "Carrot", "Chicken", "Cow", "Currant", "Fish", "Sheep", "Tomato", "Wheat"};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which then fails the callers' searches.
std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The defaults describe a model that failed to load: with no animation and last frame 0, it also
// fails the frame checks made on it.
struct LoadedModel {
    bool ok = false;
    int animations = 0;
    float lastFrame = 0; // of the first animation, at 30 key frames a second
};

// Loads each path once per run, since several scripts may name the same model. Failures are cached
// too, so the detailed messages appear on the first request only and later callers just see ok as
// false.
LoadedModel loadModel(const std::string& gamePath)
{
    static std::map<std::string, LoadedModel> cache;
    if (auto it = cache.find(gamePath); it != cache.end())
        return it->second;
    LoadedModel result;
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string error, warning;
    result.ok = loader.LoadBinaryFromFile(&model, &error, &warning, resolve(gamePath).string());
    EXPECT_TRUE(result.ok) << gamePath << ": " << error;
    if (result.ok) {
        EXPECT_FALSE(model.meshes.empty()) << gamePath;
        for (const tinygltf::Accessor& a : model.accessors) {
            // An accessor without a buffer view has index -1, which becomes a huge size_t; at()
            // then throws and the test fails instead of reading out of range.
            const tinygltf::BufferView& v = model.bufferViews.at(size_t(a.bufferView));
            const size_t size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType)) *
                                size_t(tinygltf::GetNumComponentsInType(uint32_t(a.type)));
            // Elements are counted as tightly packed: 100 three-component float vectors take 100 *
            // 12 = 1200 bytes, starting at the sum of the two offsets.
            EXPECT_LE(v.byteOffset + a.byteOffset + a.count * size, model.buffers.at(size_t(v.buffer)).data.size())
                << gamePath << ": an accessor reads past its buffer";
        }
        result.animations = int(model.animations.size());
        if (!model.animations.empty())
            for (const auto& sampler : model.animations[0].samplers) {
                // A sampler's input holds key times in seconds, and its maximum is the last key.
                // The longest sampler decides, so one ending at 9.5 seconds gives frame 285.
                const auto& input = model.accessors.at(size_t(sampler.input));
                // Without a stated maximum the sampler adds nothing; if none has one, lastFrame
                // stays 0 and the frame checks fail.
                if (!input.maxValues.empty())
                    result.lastFrame = std::max(result.lastFrame, float(input.maxValues[0] * 30.0));
            }
    }
    cache[gamePath] = result;
    return result;
}

// The fatal check leaves only this helper, so the calling test goes on with its next range. The
// 0.01 allows for rounding when seconds are turned into frames.
void expectRange(const std::string& model, float first, float last)
{
    const LoadedModel m = loadModel(model);
    ASSERT_GE(m.animations, 1) << model << " has no animation";
    EXPECT_LE(first, last) << model;
    EXPECT_GE(first, 0.0f) << model;
    EXPECT_LE(last, m.lastFrame + 0.01f) << model << ": key frames " << first << " to " << last
                                         << " lie beyond its animation (" << m.lastFrame << ")";
}

// Scripts are read by position in their first section, so the indices used below are part of the
// data format. A script that is too short makes at() throw, which fails the test.
const std::string& value(const Script& s, size_t i)
{
    return s.sections.at(0).entries.at(i).value;
}

} // namespace

TEST(DataAssets, FontsParseAsTheFontReaderReadsThem)
{
    for (const char* name : {"Board Font", "Interface large", "Interface medium", "Interface small", "Menu font", "Shop paper"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("Data\\Fonts\\") + name + ".fnt";
        ASSERT_TRUE(existsExactly(path));
        const std::string text = slurp(resolve(path));
        const size_t file = text.find("file");
        ASSERT_NE(file, std::string::npos);
        // The page name is what stands between the first two quotes after "file". In file="a.png"
        // the quotes are at 5 and 11, so 5 characters are taken from position 6.
        const size_t q1 = text.find('"', file), q2 = text.find('"', q1 + 1);
        ASSERT_NE(q2, std::string::npos);
        const std::string page = text.substr(q1 + 1, q2 - q1 - 1);
        const auto size = imageSize(std::string("Data\\Fonts\\") + page);
        ASSERT_TRUE(size.has_value()) << page;
        ASSERT_NE(text.find("chars count", q1), std::string::npos);
        int previous = -1, glyphs = 0;
        std::set<int> ids;
        // There is no step in the loop header; the last line of the body moves on to the next
        // glyph.
        for (size_t at = text.find("char id="); at != std::string::npos;) {
            int v[9];
            size_t from = at;
            // The keys must stay in the order they have in the font file, because each search
            // starts behind the value before it. A key missing from one glyph would be found in a
            // later one.
            const char* keys[9] = {"char id=", "x=", "y=", "width=", "height=", "xoffset=", "yoffset=", "xadvance=", "page="};
            for (int k = 0; k < 9; ++k) {
                from = text.find(keys[k], from);
                ASSERT_NE(from, std::string::npos);
                from += std::strlen(keys[k]);
                // atoi stops at the first character that is not a digit, so the rest of the line
                // does no harm.
                v[k] = std::atoi(text.c_str() + from);
            }
            // Starting from -1 lets id 0 through, and a strict increase also rules out duplicates.
            EXPECT_GT(v[0], previous) << "glyph ids increase";
            previous = v[0];
            ids.insert(v[0]);
            // Only page 0 is allowed, as only that one image was measured above.
            EXPECT_EQ(v[8], 0);
            // Touching the edge is allowed: x 250 with width 6 fits an image 256 wide.
            EXPECT_LE(v[1] + v[3], size->width) << "glyph " << v[0];
            EXPECT_LE(v[2] + v[4], size->height) << "glyph " << v[0];
            EXPECT_GT(v[7], 0) << "glyph " << v[0] << " advances";
            ++glyphs;
            at = text.find("char id=", from);
        }
        for (char c : std::string("$ 0123456789/+:ABCZabcz"))
            EXPECT_TRUE(ids.count(int(static_cast<unsigned char>(c)))) << "no glyph for '" << c << "'";
        EXPECT_EQ(glyphs, 95);
    }
}

TEST(DataAssets, AnimationRangesLieInsideTheModelsAnimations)
{
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(kCrops[c]);
        const std::string dir = std::string("Data\\Scripts\\Pens\\") + kCrops[c] + "\\";
        const auto pen = load(dir + "Pen " + kCrops[c] + ".dat");
        ASSERT_TRUE(pen.has_value());
        // Both ranges belong to one model, so its animation has to reach frame 329, just under 11
        // seconds.
        expectRange(value(*pen, 74), 1, 285);   // the boar eats
        expectRange(value(*pen, 74), 286, 329); // and walks
        EXPECT_GE(loadModel(value(*pen, 23)).lastFrame, 1.0f) << "the box fills through an animation";
        EXPECT_GE(loadModel(value(*pen, 25)).lastFrame, 1.0f);
        // These three only have to load; no animation is asked of them.
        EXPECT_TRUE(loadModel(value(*pen, 12)).ok);
        EXPECT_TRUE(loadModel(value(*pen, 22)).ok);
        EXPECT_TRUE(loadModel(value(*pen, 24)).ok);

        const auto field = load(dir + "Field.dat");
        ASSERT_TRUE(field.has_value());
        // Entry 0 is the number of models. Each model then takes five entries, the fifth being its
        // number of ranges, plus two entries per range. With two ranges at position 1, the count
        // is at 5, the pairs at 6-7 and 8-9, and the next model at 10.
        size_t at = 1;
        for (int m = toInt(value(*field, 0)); m > 0; --m) {
            const std::string model = value(*field, at);
            const int ranges = toInt(value(*field, at + 4));
            EXPECT_GE(loadModel(model).lastFrame, 1.0f) << model << " grows or moves through its animation";
            for (int r = 0; r < ranges; ++r)
                expectRange(model, toFloat(value(*field, at + 5 + 2 * size_t(r))), toFloat(value(*field, at + 6 + 2 * size_t(r))));
            at += 5 + 2 * size_t(ranges);
        }
        const auto machine = load(dir + "Processing machine.dat");
        ASSERT_TRUE(machine.has_value());
        // The machine's script names two frame ranges, in entries 20-21 and 22-23, and both are
        // played from the model in entry 0.
        expectRange(value(*machine, 0), toFloat(value(*machine, 20)), toFloat(value(*machine, 21)));
        expectRange(value(*machine, 0), toFloat(value(*machine, 22)), toFloat(value(*machine, 23)));
        for (const char* other : {"Production machine.dat", "Resource machine.dat"}) {
            const auto m = load(dir + other);
            ASSERT_TRUE(m.has_value());
            EXPECT_GE(loadModel(value(*m, 0)).lastFrame, 1.0f) << other << " plays its animation";
        }
        const auto seedling = load(dir + "Seedling.dat");
        ASSERT_TRUE(seedling.has_value());
        // The second section is optional, and a seedling without one has no effect to check.
        if (seedling->sections.size() > 1) {
            EXPECT_GE(loadModel(seedling->sections[1].entries[0].value).lastFrame, 1.0f) << "the death effect plays once";
        }
    }
}

TEST(DataAssets, TruckStorehouseAndWorldModelsLoad)
{
    const auto truck = load("Data\\Scripts\\Truck.dat");
    ASSERT_TRUE(truck.has_value());
    // The models stand three entries apart, at 1, 4, 7, 10 and 13.
    for (int i = 0; i < 5; ++i)
        EXPECT_GE(loadModel(value(*truck, 1 + 3 * size_t(i))).lastFrame, 1.0f) << "the truck drives through its animation";
    const auto store = load("Data\\Scripts\\Storehouse.dat");
    ASSERT_TRUE(store.has_value());
    EXPECT_TRUE(loadModel(value(*store, 0)).ok);
    const auto world = load("Data\\Scripts\\World.dat");
    ASSERT_TRUE(world.has_value());
    const auto& entries = world->sections[0].entries;
    // Records follow each other without a count: an actor takes 12 entries, anything else 11, and
    // the model path comes second. A wrong step would read some other entry as a path. The bound
    // keeps i + 1 inside the list.
    for (size_t i = 0; i + 1 < entries.size();) {
        const bool actor = entries[i].value == "actor";
        const LoadedModel m = loadModel(entries[i + 1].value);
        EXPECT_TRUE(m.ok) << entries[i + 1].value;
        if (actor) {
            EXPECT_GE(m.lastFrame, 1.0f) << entries[i + 1].value;
        }
        i += actor ? 12 : 11;
    }
}

TEST(DataAssets, SoundFilesAreWavEffectsAndVorbisMusic)
{
    const auto sound = load("Data\\Scripts\\Sound.dat");
    ASSERT_TRUE(sound.has_value());
    int files = 0;
    for (const Entry& e : sound->sections[0].entries) {
        // Values that are not paths into the data tree are passed over.
        if (!e.value.starts_with("Data\\"))
            continue;
        // The markers of both formats lie at the very start of a file, so 64 bytes are enough and
        // a chance match deeper in the sound data cannot count.
        const std::string bytes = slurp(resolve(e.value)).substr(0, 64);
        if (e.value.ends_with(".ogg")) {
            EXPECT_TRUE(bytes.starts_with("OggS") && bytes.find("vorbis") != std::string::npos) << e.value;
        } else {
            EXPECT_TRUE(bytes.starts_with("RIFF") && bytes.find("WAVE") != std::string::npos) << e.value;
        }
        ++files;
    }
    // Keeps the test from passing when hardly any value was recognised as a path.
    EXPECT_GT(files, 40);
}
