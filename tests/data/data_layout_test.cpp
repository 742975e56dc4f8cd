// Where things stand: no scenery of "World.dat" inside a pen's ground (fence, palettes and
// machines), every fixed tutorial hint wholly on the screen at 4:3, 16:9 and 16:10, and the
// level-complete board's values inside their plates.
#include "framework/screen2d.h"
#include "tests/data/data_reader.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

using namespace datatest;

namespace {

const char* const kCrops[9] = {"Apple", "Carrot", "Chicken", "Cow",  "Currant",
                               "Fish",  "Sheep",  "Tomato",  "Wheat"};

float number(const Script& script, const std::string& key)
{
    const Entry* e = script.sections.empty() ? nullptr : script.entry(script.sections[0].name, key);
    EXPECT_NE(e, nullptr) << script.path << ": no \"" << key << "\"";
    return e ? toFloat(e->value) : 0.0f;
}

struct Box {
    float minX, maxX, minZ, maxZ;
    bool holds(float x, float z) const { return x > minX && x < maxX && z > minZ && z < maxZ; }
};

// The fence square and every palette and machine of the pen, with room for their footprint.
Box penBox(int crop)
{
    const std::string folder = std::string("Data\\Scripts\\Pens\\") + kCrops[crop] + "\\";
    const auto pen = load(folder + "Pen " + kCrops[crop] + ".dat");
    EXPECT_TRUE(pen.has_value()) << kCrops[crop];
    if (!pen)
        return {0, 0, 0, 0};
    EXPECT_EQ(number(*pen, "Rotation y"), 0.0f) << kCrops[crop] << ": pens stand square to the road";
    const float x = number(*pen, "Position x"), z = number(*pen, "Position z");
    const float half = number(*pen, "Pen size") * 0.5f;
    Box box{x - half, x + half, z - half, z + half};
    auto include = [&](float dx, float dz) {
        box.minX = std::min(box.minX, x + dx);
        box.maxX = std::max(box.maxX, x + dx);
        box.minZ = std::min(box.minZ, z + dz);
        box.maxZ = std::max(box.maxZ, z + dz);
    };
    for (int p = 1; p <= 3; ++p) {
        const std::string key = "Palette " + std::to_string(p) + " offset ";
        include(number(*pen, key + "x"), number(*pen, key + "z"));
    }
    include(number(*pen, "Processed palette offset x"), number(*pen, "Processed palette offset z"));
    for (const char* machine : {"Processing machine.dat", "Production machine.dat", "Resource machine.dat"}) {
        const auto m = load(folder + machine);
        EXPECT_TRUE(m.has_value()) << folder << machine;
        if (m)
            include(number(*m, "Position x"), number(*m, "Position z"));
    }
    const float margin = 1.5f;
    return {box.minX - margin, box.maxX + margin, box.minZ - margin, box.maxZ + margin};
}

TEST(DataLayout, NoSceneryStandsInsideAPen)
{
    const auto world = load("Data\\Scripts\\World.dat");
    ASSERT_TRUE(world.has_value());
    Box boxes[9];
    for (int c = 0; c < 9; ++c)
        boxes[c] = penBox(c);
    int checked = 0;
    for (int object = 1;; ++object) {
        const std::string key = "Object " + std::to_string(object) + " ";
        const Entry* model = world->entry("World", key + "model");
        if (!model)
            break;
        // The ground and the road are the layers everything stands on.
        if (model->value.ends_with("\\Ground.tvm") || model->value.ends_with("\\Road.tvm"))
            continue;
        const float x = number(*world, key + "position x"), z = number(*world, key + "position z");
        for (int c = 0; c < 9; ++c)
            EXPECT_FALSE(boxes[c].holds(x, z))
                << "World.dat object " << object << " (" << model->value << ") at x " << x << ", z " << z
                << " stands inside the " << kCrops[c] << " pen";
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

struct Size {
    float w = 0.0f, h = 0.0f;
};

// A sprite's size in screen percent, as TSprite::getWidth and getHeight compute it.
Size spriteSize(const Script& script, size_t index, int width, int height)
{
    Size s;
    if (index >= script.sections.size()) {
        ADD_FAILURE() << script.path << " has no sprite " << index;
        return s;
    }
    const std::string& name = script.sections[index].name;
    zelc::ScaleMode mode = zelc::ScaleMode::ByWidth;
    for (const zelc::ScaleModeRow& row : zelc::scaleModeTable)
        if (row.mWidth == width && row.mHeight == height)
            mode = row.mMode;
    const float scale = mode == zelc::ScaleMode::ByHeight ? float(height) / 1200.0f : float(width) / 1920.0f;
    s.w = toFloat(script.entry(name, "Texture width")->value) * scale * 100.0f / float(width);
    s.h = toFloat(script.entry(name, "Texture height")->value) * scale * 100.0f / float(height);
    return s;
}

struct Rect {
    float x, y, w, h;
};

// The fixed hints where the tutorial lays them out against the in-level interface; hint 6 stands
// on a product and hint 10 over the machine, both placed while playing.
TEST(DataLayout, EveryFixedTutorialHintIsWhollyOnTheScreen)
{
    const auto hints = load("Data\\Scripts\\Tutorial sprites.dat");
    const auto bar = load("Data\\Scripts\\Interface\\Bar sprites.dat");
    const auto crops = load("Data\\Scripts\\Interface\\Crop sprites.dat");
    const auto buy = load("Data\\Scripts\\Interface\\Buy sprites.dat");
    const auto orders = load("Data\\Scripts\\Interface\\Order sprites.dat");
    ASSERT_TRUE(hints && bar && crops && buy && orders);
    ASSERT_EQ(hints->sections.size(), 11u);
    const struct {
        int width, height;
        const char* shape;
    } screens[] = {{800, 600, "4:3"},
                   {1024, 768, "4:3"},
                   {1280, 720, "16:9"},
                   {1920, 1080, "16:9"},
                   {1920, 1200, "16:10"}};
    for (const auto& screen : screens) {
        auto size = [&](const Script& s, size_t i) { return spriteSize(s, i, screen.width, screen.height); };
        const Size panel = size(*bar, 0), menu = size(*bar, 2);
        const float panelY = 100.0f - panel.h;
        const float menuX = 100.0f - menu.w, menuY = 50.0f - menu.h / 2.0f;
        const float iconH = size(*crops, 0).h, buyW = size(*buy, 0).w;
        const float cardH = size(*orders, orders->sections.size() - 1).h;
        std::vector<std::pair<int, Rect>> rects;
        auto place = [&](int hint, float x, float y) {
            const Size s = size(*hints, size_t(hint));
            rects.push_back({hint, {x, y, s.w, s.h}});
        };
        auto w = [&](int hint) { return size(*hints, size_t(hint)).w; };
        auto h = [&](int hint) { return size(*hints, size_t(hint)).h; };
        place(0, 50.0f - w(0) / 2.0f, 50.0f - h(0) / 2.0f);
        place(1, menuX - w(1), menuY);
        place(2, 2.0f, iconH + 1.0f);
        place(3, 2.0f, iconH + 1.0f);
        const float hint4Y = panelY - h(4) - 0.1f * h(4);
        place(4, 100.0f - buyW - w(4) - 0.05f * w(4), hint4Y);
        place(5, 2.0f, 100.0f - cardH - h(5) - 0.1f * h(5));
        place(7, 50.0f - w(7) / 2.0f, 5.0f);
        place(8, 50.0f - w(8) / 2.0f, 25.0f - h(8) / 2.0f);
        place(9, 100.0f - buyW - w(9) - 0.05f * w(9), hint4Y - h(9));
        for (const auto& [hint, r] : rects)
            EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.w <= 100.0f && r.y + r.h <= 100.0f)
                << "hint " << hint << " at " << screen.width << "x" << screen.height << " (" << screen.shape
                << "): x " << r.x << " to " << r.x + r.w << ", y " << r.y << " to " << r.y + r.h;
    }
}

// A hint picture cut at an edge shows the bubble's light filling there instead of its dark
// border: no edge row or column of the picture holds more than a few light pixels.
TEST(DataLayout, EveryHintBubbleLiesWhollyInsideItsPicture)
{
    for (int i = 0; i < 11; ++i) {
        const std::string path = "Data\\Textures\\Tutorial\\Hint " + std::to_string(i) + ".png";
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(resolve(path).string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr) << path;
        auto opaque = [&](int x, int y) {
            const unsigned char* p = pixels + (size_t(y) * size_t(w) + size_t(x)) * 4;
            return p[3] > 128 && p[0] + p[1] + p[2] > 3 * 160;
        };
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int x = 0; x < w; ++x) {
            top += opaque(x, 0);
            bottom += opaque(x, h - 1);
        }
        for (int y = 0; y < h; ++y) {
            left += opaque(0, y);
            right += opaque(w - 1, y);
        }
        stbi_image_free(pixels);
        EXPECT_LT(top, w / 10) << path << ": the bubble is cut at the top";
        EXPECT_LT(bottom, w / 10) << path << ": the bubble is cut at the bottom";
        EXPECT_LT(left, h / 10) << path << ": the bubble is cut at the left";
        EXPECT_LT(right, h / 10) << path << ": the bubble is cut at the right";
    }
}

// A bitmap font's advance of each character, as its ".fnt" file gives them.
std::map<int, int> fontAdvances(const std::string& gamePath)
{
    std::map<int, int> advances;
    std::ifstream in(resolve(gamePath));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("char ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(5));
        std::string field;
        int id = -1, advance = 0;
        while (fields >> field) {
            if (field.rfind("id=", 0) == 0)
                id = std::stoi(field.substr(3));
            else if (field.rfind("xadvance=", 0) == 0)
                advance = std::stoi(field.substr(9));
        }
        advances[id] = advance;
    }
    return advances;
}

// The board and its font are scaled alike, so widths compare in the board's own pixels: each
// value starts where the play screen writes it and must end inside the plate painted there.
TEST(DataLayout, LevelCompleteValuesFitTheirPlates)
{
    const auto advances = fontAdvances("Data\\Fonts\\Board Font.fnt");
    ASSERT_FALSE(advances.empty());
    auto width = [&](const std::string& text) {
        int w = 0;
        for (char c : text) {
            auto it = advances.find(static_cast<unsigned char>(c));
            EXPECT_NE(it, advances.end()) << "no '" << c << "' in the board font";
            w += it == advances.end() ? 0 : it->second;
        }
        return w;
    };
    const std::string path = "Data\\Textures\\Boards\\Level complete.png";
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(resolve(path).string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << path;
    // The plates are dark; the wood around them is light.
    auto dark = [&](int x, int y) {
        const unsigned char* p = pixels + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return p[0] + p[1] + p[2] < 3 * 80;
    };
    // The four plates, top to bottom, as dark bands down a column that crosses them all.
    std::vector<int> bands;
    const int column = int(0.80f * float(w));
    for (int y = int(0.35f * float(h)), run = 0; y < h; ++y) {
        run = dark(column, y) ? run + 1 : 0;
        if (run == 20)
            bands.push_back(y + 5); // about the middle of a 50-pixel plate
    }
    ASSERT_GE(bands.size(), 4u) << path << ": four value plates";
    const struct {
        const char* text;
        float start;
        size_t plate;
    } values[] = {{"00:59:59", 0.76f, 0}, {"999", 0.76f, 1}, {"999", 0.76f, 2}, {"$ 99999", 0.70f, 3}};
    for (const auto& value : values) {
        const int x = int(value.start * float(w)), y = bands[value.plate];
        int plateEnd = x;
        while (plateEnd + 1 < w && dark(plateEnd + 1, y))
            ++plateEnd;
        EXPECT_TRUE(dark(x, y)) << value.text << " starts off its plate";
        EXPECT_LE(x + width(value.text), plateEnd - 4)
            << "\"" << value.text << "\" runs past its plate, which ends at x " << plateEnd;
    }
    stbi_image_free(pixels);
}

} // namespace
