// Loading the shop from a small data tree of the test's own: a sprite script or a shop file
// too short for the pages fails the load with its log line, and longer ones load by position.
#include "game/screens/shop/shop_state.h"

#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct LoadCase {
    const char* name;
    int sprites;        // sections of the sprite script
    int entries;        // entries of the shop file's section; -1 no section, -2 no file
    bool font;          // the font is there
    const char* logged; // a line the failure logs, or null for a load that succeeds
};

class ShopLoad : public screens_test::ScreenTest, public testing::WithParamInterface<LoadCase> {
protected:
    ShopLoad() : ScreenTest(1920, 1200) { image("Data/Textures/Shop/sheet.png"); }

    // Each sprite cut at its own x, so a test can tell them apart.
    void writeSprites(int count) const
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "[Sprite " + std::to_string(i) +
                    "]\nTexture filename=Data\\Textures\\Shop\\sheet.png\nTexture x=" + std::to_string(i) +
                    "\nTexture y=0\nTexture width=16\nTexture height=8\n\n";
        write("Data/Scripts/Shop Sprites.dat", text);
    }
    void writeShopFile(int entries) const
    {
        zelc::file::TCfgFile file;
        if (entries >= 0) {
            auto& section = file.mSections.emplace_back();
            section.mName = "Shop";
            for (int i = 0; i < entries; ++i)
                section.mEntries.push_back({"Entry " + std::to_string(i), std::to_string(1000 + i)});
        }
        std::filesystem::create_directories("Data/Scripts");
        ASSERT_TRUE(file.save(L"Data\\Scripts\\Shop.dat", std::string(zelc::file::kScrambleKey)));
    }
    void copyFont() const
    {
        for (const char* name : {"Shop paper.fnt", "Shop paper_0.png"}) {
            std::ifstream in(std::filesystem::path(SORVANE_DATA_DIR) / "Fonts" / name, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            write(std::string("Data/Fonts/") + name, bytes.str());
        }
    }
};

TEST_P(ShopLoad, FailsWithItsLogLineOrLoadsByPosition)
{
    const LoadCase& c = GetParam();
    writeSprites(c.sprites);
    if (c.entries != -2)
        writeShopFile(c.entries);
    if (c.font)
        copyFont();
    game::ShopState shop;
    bool loaded = shop.load(nullptr, nullptr);
    if (c.logged) {
        EXPECT_FALSE(loaded);
        EXPECT_NE(log().find(c.logged), std::string::npos) << log();
        return;
    }
    ASSERT_TRUE(loaded) << log();
    ASSERT_EQ(shop.mPages.size(), 10u);
    EXPECT_TRUE(shop.mSprites.mSprites.empty());
    // The shared sprites count from the end of the script, the pages' from its start.
    const float last = static_cast<float>(c.sprites - 1);
    EXPECT_FLOAT_EQ(shop.mBackground.mTextureX, last);
    EXPECT_FLOAT_EQ(shop.mPages[3].mNewMarker.mTextureX, last - 13.0f);
    EXPECT_FLOAT_EQ(shop.mBuyButton.mTextureX, last - 8.0f);
    EXPECT_FLOAT_EQ(shop.mPages[9].mTab.mTextureX, 117.0f);
    EXPECT_FLOAT_EQ(shop.mPages[9].mDescriptions[5].mTextureX, 129.0f);
    // Prices and levels by position: crop 8's last item, then truck 3.
    EXPECT_EQ(shop.mPages[8].mItems[5].mPrice, 1000 + 124);
    EXPECT_EQ(shop.mPages[8].mItems[5].mLevel, 1000 + 125);
    EXPECT_EQ(shop.mPages[9].mItems[3].mPrice, 1000 + 132);
    EXPECT_EQ(shop.mPages[9].mItems[3].mLevel, 1000 + 133);
    EXPECT_EQ(shop.mPages[9].mPrice, 0);
    EXPECT_EQ(shop.mPages[9].mLevel, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopLoad,
    testing::Values(
        LoadCase{"ExactCounts", 144, 134, true, nullptr}, LoadCase{"LongerFiles", 150, 140, true, nullptr},
        LoadCase{"ShortSpriteScript", 143, 134, true,
                 "<ShopState: load()> \"Data\\Scripts\\Shop Sprites.dat\" holds 143 sprites, 144 needed\n"
                 "<ShopState: load()> Loading sprites FAILED"},
        LoadCase{"NoSprites", 0, 134, true, "<ShopState: load()> Loading sprites FAILED"},
        LoadCase{"NoFont", 144, 134, false, "<ShopState: load()> Loading font FAILED"},
        LoadCase{"ShortShopFile", 144, 133, true,
                 "<ShopState: load()> \"Data\\Scripts\\Shop.dat\" holds 133 entries, 134 needed\n"
                 "<ShopState: load()> Loading config file FAILED"},
        LoadCase{"NoSection", 144, -1, true,
                 "<ShopState: load()> \"Data\\Scripts\\Shop.dat\" has no section\n"
                 "<ShopState: load()> Loading config file FAILED"},
        LoadCase{"NoShopFile", 144, -2, true, "<ShopState: load()> Loading config file FAILED"}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

} // namespace
