/*
 * Checks how TText loads a font definition file with its page textures, measures wide strings and
 * draws them as textured rectangles. A load fills mGlyphs in file order and mGlyphIndex by
 * character code; measuring and drawing then look glyphs up through that index. Positions and
 * widths are percentages of the screen, while the font's own measures are pixels that fit a
 * 1920x1200 screen unscaled. The tests declare the HeadlessScreen before the TText, so the engine
 * exists when textures load and outlives the text that uses them. Drawing is checked through the
 * rectangles that drawnIn collects from the engine.
 */
#include "framework/text.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/framework/recording_backend.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing_support::drawnIn;
using testing_support::fixture;
using testing_support::HeadlessScreen;
using testing_support::LogCapture;
using testing_support::TempDir;
using zelc::TText;

namespace {

// Besides A and B this font has a space and a tab glyph, and its highest code is 200; the expected
// numbers in the tests below depend on its exact metrics.
const std::string kSmallFont = fixture("fonts/Small font.fnt");
const std::string kNoTabFont = fixture("fonts/No tab font.fnt");

TEST(Text, ReadsPagesAndGlyphsOfTheFixtureFont)
{
    HeadlessScreen screen(1920, 1200);
    TText text;
    ASSERT_TRUE(text.loadFont(kSmallFont));
    ASSERT_EQ(text.mGlyphs.size(), 5u);
    // The index has one slot per code from 0 to the highest id, so a top id of 200 gives 201 slots
    // for only 5 glyphs. Codes without a glyph hold null, as 64 does, so a lookup needs both a
    // bounds check and a null check.
    ASSERT_EQ(text.mGlyphIndex.size(), 201u);
    const TText::Glyph* a = text.mGlyphIndex[65];
    const TText::Glyph* b = text.mGlyphIndex[66];
    // Fatal checks, because the lines below dereference both pointers.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(text.mGlyphIndex[64], nullptr);
    EXPECT_EQ(a->mId, 65);
    EXPECT_FLOAT_EQ(a->mX, 1.0f);
    EXPECT_FLOAT_EQ(a->mY, 2.0f);
    EXPECT_FLOAT_EQ(a->mWidth, 10.0f);
    EXPECT_FLOAT_EQ(a->mHeight, 14.0f);
    EXPECT_FLOAT_EQ(a->mXOffset, 1.0f);
    EXPECT_FLOAT_EQ(a->mYOffset, 3.0f);
    EXPECT_FLOAT_EQ(a->mXAdvance, 12.0f);
    EXPECT_FLOAT_EQ(b->mYOffset, -3.0f);
    // Two pages, two textures.
    EXPECT_NE(a->mTexture, 0);
    EXPECT_NE(b->mTexture, 0);
    EXPECT_NE(a->mTexture, b->mTexture);
    // Glyphs of one page share its texture: 200 sits on the same page as B.
    EXPECT_EQ(text.mGlyphIndex[200]->mTexture, b->mTexture);
    TV_TEXTURE_INFO page = screen.screen().mTextureFactory->GetTextureInfo(b->mTexture);
    EXPECT_EQ(page.width, 32);
}

// The font path uses backslashes and is relative, and the page image is named without a folder.
// The load must therefore accept the separators and look for page.png in the font's folder, not in
// the working directory.
TEST(Text, PagesLoadBesideAWindowsStyleFontPath)
{
    TempDir dir;
    dir.write("Data/Fonts/Menu font.fnt", "page id=0 file=\"page.png\"\nchars count=1\n"
                                          "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 "
                                          "xadvance=5 page=0\n");
    fs::copy_file(fixture("fonts/small_0.png"), dir.path() / "Data/Fonts/page.png");
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the TempDir is destroyed at the end of the test.
    fs::path oldCwd = fs::current_path();
    fs::current_path(dir.path());
    {
        HeadlessScreen screen(800, 600);
        TText text;
        // Not an ASSERT: that would return from the test at once and skip the line that restores
        // the working directory.
        EXPECT_TRUE(text.loadFont("Data\\Fonts\\Menu font.fnt"));
        EXPECT_EQ(text.mGlyphs.size(), 1u);
    }
    fs::current_path(oldCwd);
}

// One case of the failure suite: the name becomes the test's suffix, the text is the whole font
// file, and the message is the expected log line without its line feed.
struct BrokenFont {
    const char* name;
    std::string text;
    std::string message; // with <font> for the font's path and <dir> for its folder
};

// GoogleTest finds this overload by argument lookup and prints the short name instead of the raw
// bytes of the struct.
void PrintTo(const BrokenFont& font, std::ostream* out)
{
    *out << font.name;
}

class TextLoadFailure : public testing::TestWithParam<BrokenFont> {};

// A complete glyph line on page 0. Cases append it so that the load fails for the defect they are
// about and not for want of a glyph.
const std::string kGlyphA =
    "char id=65 x=1 y=2 width=10 height=14 xoffset=1 yoffset=3 xadvance=12 page=0 chnl=15\n";

// Writes the broken text to a fresh folder, fills the real paths into the expected message and
// compares it with the log. The placeholders are needed because the folder does not exist yet when
// the cases are listed.
TEST_P(TextLoadFailure, LogsItsReasonAndFails)
{
    TempDir dir;
    // The page image is there for every case, so a texture error can only come from the name the
    // font gives.
    fs::copy_file(fixture("fonts/small_0.png"), dir.path() / "small_0.png");
    std::string path = dir.write("Broken.fnt", GetParam().text).string();
    std::string message = GetParam().message;
    // Each search starts again from the front after a replacement, so the loop ends only as long
    // as a path does not contain its own tag.
    for (auto [tag, value] :
         {std::pair{std::string("<font>"), path}, {std::string("<dir>"), dir.path().string()}})
        for (size_t at; (at = message.find(tag)) != std::string::npos;)
            message.replace(at, tag.size(), value);

    HeadlessScreen screen(800, 600);
    LogCapture log;
    TText text;
    EXPECT_FALSE(text.loadFont(path));
    // The whole log is compared, so a second message after the first would fail the case too.
    EXPECT_EQ(log.text(), message + "\n");
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits or underscores. GlyphOnAMissingPage asks for page 1 where the file declares only
// page 0; TruncatedGlyph ends right after the width.
INSTANTIATE_TEST_SUITE_P(
    Fonts, TextLoadFailure,
    testing::Values(
        BrokenFont{"Empty", "", "TText: No data in file: <font>"},
        BrokenFont{"NoFileKey", "info face=\"x\"\nchars count=1\n" + kGlyphA,
                   "TText: Error while reading texture filename from font definition file: <font>"},
        BrokenFont{"FirstFileWithoutQuotes", "page id=0 file=small_0.png\nchars count=1\n" + kGlyphA,
                   "TText: Error while reading texture filename from font definition file: <font>"},
        BrokenFont{"FirstFileWithoutClosingQuote", "page id=0 file=\"small_0.png\nchars count=1\n",
                   "TText: Error while reading texture filename from font definition file: <font>"},
        BrokenFont{"MissingPageTexture", "page id=0 file=\"gone.png\"\nchars count=1\n" + kGlyphA,
                   "TText: Can't load texture: <dir>/gone.png, in font definition file: <font>"},
        BrokenFont{"PageOutsideItsFolder", "page id=0 file=\"../small_0.png\"\nchars count=1\n" + kGlyphA,
                   "TText: Texture filename outside the font's folder: <dir>/../small_0.png, in font "
                   "definition file: <font>"},
        BrokenFont{"NoCharsCount", "page id=0 file=\"small_0.png\"\n" + kGlyphA,
                   "TText: Error while reading chars count in font definition file: <font>"},
        BrokenFont{"TruncatedGlyph",
                   "page id=0 file=\"small_0.png\"\nchars count=1\nchar id=65 x=1 y=2 width=10",
                   "TText: Error while reading char 65 in font definition file: <font>"},
        BrokenFont{"GlyphOnAMissingPage",
                   "page id=0 file=\"small_0.png\"\nchars count=1\nchar id=66 x=1 y=2 width=10 height=14 "
                   "xoffset=1 yoffset=3 xadvance=12 page=1\n",
                   "TText: Char 66 names page 1, not in font definition file: <font>"},
        BrokenFont{"ThirteenPages",
                   [] {
                       // Ids 0 to 12 make 13 pages, one over the limit of 12. They share one
                       // existing image, so the count is the only thing wrong.
                       std::string text;
                       for (int i = 0; i < 13; ++i)
                           text += "page id=" + std::to_string(i) + " file=\"small_0.png\"\n";
                       return text + "chars count=1\n" + kGlyphA;
                   }(),
                   "TText: More than 12 texture pages in font definition file: <font>"}),
    [](const testing::TestParamInfo<BrokenFont>& info) { return std::string(info.param.name); });

TEST(Text, MissingFileFails)
{
    HeadlessScreen screen(800, 600);
    LogCapture log;
    TText text;
    EXPECT_FALSE(text.loadFont("/nonexistent/Menu font.fnt"));
    EXPECT_EQ(log.text(), "TText: Can't open font file: /nonexistent/Menu font.fnt\n");
}

// An unclosed quote is fatal on the first file key, as FirstFileWithoutClosingQuote shows, but on
// a later one it just ends the list of pages. The two bodies place it after the glyphs and before
// the chars count; both still load their single glyph.
TEST(Text, PagesEndAtALaterFileKeyWithoutItsClosingQuote)
{
    TempDir dir;
    fs::copy_file(fixture("fonts/small_0.png"), dir.path() / "small_0.png");
    HeadlessScreen screen(800, 600);
    for (const std::string& body :
         {"page id=0 file=\"small_0.png\"\nchars count=1\n" + kGlyphA + "x file=\"open\n",
          "page id=0 file=\"small_0.png\"\nfile=\"open\nchars count=1\n" + kGlyphA}) {
        std::string path = dir.write("Font.fnt", body).string();
        TText text;
        EXPECT_TRUE(text.loadFont(path)) << body;
        EXPECT_EQ(text.mGlyphs.size(), 1u);
    }
}

// The declared count is far above the five glyph lines, and the load still succeeds with the five
// it finds. The advances 1 to 5 number the lines, so they tell which line an index slot points to.
TEST(Text, IdsOutOfOrderAndOutOfReachAreIndexedSafely)
{
    TempDir dir;
    fs::copy_file(fixture("fonts/small_0.png"), dir.path() / "small_0.png");
    auto glyph = [](int id, int advance) {
        return "char id=" + std::to_string(id) +
               " x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=" + std::to_string(advance) +
               " page=0\n";
    };
    std::string path =
        dir.write("Font.fnt", "page id=0 file=\"small_0.png\"\nchars count=999999999\n" + glyph(70, 1) +
                                  glyph(65, 2) + glyph(65, 3) + glyph(-4, 4) + glyph(70000, 5))
            .string();
    HeadlessScreen screen(800, 600);
    TText text;
    ASSERT_TRUE(text.loadFont(path));
    EXPECT_EQ(text.mGlyphs.size(), 5u);
    // The highest indexed id is 70, hence 71 slots. Ids -4 and 70000 stay in mGlyphs but get no
    // slot.
    ASSERT_EQ(text.mGlyphIndex.size(), 71u);
    // Of two glyphs with the same id the first in the file wins: advance 2, not 3.
    EXPECT_FLOAT_EQ(text.mGlyphIndex[65]->mXAdvance, 2.0f);
    EXPECT_FLOAT_EQ(text.mGlyphIndex[70]->mXAdvance, 1.0f);
}

TEST(Text, MeasuresInScreenPercent)
{
    HeadlessScreen screen(1920, 1200);
    TText text;
    ASSERT_TRUE(text.loadFont(kSmallFont));
    EXPECT_FLOAT_EQ(text.getWidth(L"", 1.0f), 0.0f);
    // Characters without a glyph add nothing: x, y and z fall on empty slots, and code 0xC9 is
    // 201, just past the end.
    EXPECT_FLOAT_EQ(text.getWidth(L"xyz\x00C9", 1.0f), 0.0f);
    // A advances 12 and B 19, so 31 pixels of 1920, about 1.61 %.
    EXPECT_NEAR(text.getWidth(L"AB", 1.0f), 31.0f * 100.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(text.getWidth(L"AB", 2.0f), 62.0f * 100.0f / 1920.0f, 1e-5f);
    // Tabs and line feeds count with their own advance when the font has a glyph for them.
    EXPECT_NEAR(text.getWidth(L"A\tB\n", 1.0f), 71.0f * 100.0f / 1920.0f, 1e-5f);
    // Code 200 is the last in the index; 201 is past it.
    EXPECT_NEAR(text.getWidth(std::wstring{wchar_t(200), wchar_t(201), wchar_t(0x10000)}, 1.0f),
                10.0f * 100.0f / 1920.0f, 1e-5f);

    // The index points into mGlyphs, so changing the entry changes the measure: the third glyph is
    // A, and 19.2 of 1920 pixels is exactly 1 %.
    text.mGlyphs[2].mXAdvance = 19.2f;
    EXPECT_NEAR(text.getWidth(L"A", 1.0f), 1.0f, 1e-5f);
}

TEST(Text, MeasureUsesTheScreenScaleEvenWithScalingOff)
{
    HeadlessScreen screen(1024, 768);
    screen.screen().mScaling = false;
    TText text;
    ASSERT_TRUE(text.loadFont(kSmallFont));
    // The scale is 768 / 1200 = 0.64, so the width is 12 * 100 / 1024 * 0.64 = 0.75 %. Switching
    // mScaling off does not remove the factor here.
    EXPECT_NEAR(text.getWidth(L"A", 1.0f), 12.0f * 100.0f / 1024.0f * 0.64f, 1e-5f);
}

TEST(Text, DrawsEachGlyphAtItsOffsetAndAdvances)
{
    HeadlessScreen screen(1920, 1200);
    TText text;
    ASSERT_TRUE(text.loadFont(kSmallFont));
    // 10 % of 1920 is 192 and 50 % of 1200 is 600; glyph offsets are added to that point.
    auto drawn = drawnIn(screen.engine(), [&] { text.draw(10.0f, 50.0f, L"A B", 0x80FF0000u, 1.0f); });
    // The space draws too, with its empty rectangle.
    ASSERT_EQ(drawn.size(), 3u);
    const auto& a = drawn[0];
    EXPECT_NEAR(a.corners[0].x, 192.0f + 1.0f, 1e-3f);
    EXPECT_NEAR(a.corners[0].y, 600.0f + 3.0f, 1e-3f);
    // Corner 0 is the top left and corner 3 the bottom right, so their distance is the glyph's
    // size.
    EXPECT_NEAR(a.corners[3].x, 193.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(a.corners[3].y, 603.0f + 14.0f, 1e-3f);
    EXPECT_NEAR(a.uv[0].x, 1.0f / 64.0f, 1e-6f);
    // Texture coordinates are divided by the page size of 64: the bottom edge is y 2 plus height
    // 14, so 16 / 64.
    EXPECT_NEAR(a.uv[3].y, 16.0f / 64.0f, 1e-6f);
    EXPECT_EQ(a.colors[0], 0x80FF0000u);
    const auto& b = drawn[2];
    // The start, then A's advance 12, the space's 6 and B's own x offset 2.
    EXPECT_NEAR(b.corners[0].x, 192.0f + 12.0f + 6.0f + 2.0f, 1e-3f);
    EXPECT_NEAR(b.corners[0].y, 600.0f - 3.0f, 1e-3f);
}

TEST(Text, TabAdvancesOnlyWhenTheFontHasAGlyphForIt)
{
    HeadlessScreen screen(1920, 1200);
    TText withTab;
    TText withoutTab;
    ASSERT_TRUE(withTab.loadFont(kSmallFont));
    ASSERT_TRUE(withoutTab.loadFont(kNoTabFont));
    auto tabbed = drawnIn(screen.engine(), [&] { withTab.draw(10.0f, 0.0f, L"A\tB\n", 0xFFFFFFFFu, 1.0f); });
    auto plain =
        drawnIn(screen.engine(), [&] { withoutTab.draw(10.0f, 0.0f, L"A\tB\n", 0xFFFFFFFFu, 1.0f); });
    // Tab and line feed move the pen at most; neither yields a rectangle, so just A and B are
    // drawn.
    ASSERT_EQ(tabbed.size(), 2u);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_NEAR(plain[1].corners[0].x, 192.0f + 12.0f + 2.0f, 1e-3f);
    // 8 % of 1920 pixels.
    EXPECT_NEAR(tabbed[1].corners[0].x, 192.0f + 12.0f + 153.6f + 2.0f, 1e-2f);

    // A cleared font has tab factor 0: a full 40 %.
    withTab.clear();
    EXPECT_FLOAT_EQ(withTab.mTabFactor, 0.0f);
    EXPECT_TRUE(withTab.mGlyphIndex.empty());
    // Loading again does not bring the earlier tab width back: the factor stays 0 after the clear,
    // and the tab below spans 40 % of 1920, which is 768 pixels.
    ASSERT_TRUE(withTab.loadFont(kSmallFont));
    auto cleared = drawnIn(screen.engine(), [&] { withTab.draw(0.0f, 0.0f, L"\tA", 0xFFFFFFFFu, 1.0f); });
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_NEAR(cleared[0].corners[0].x, 768.0f + 1.0f, 1e-2f);
}

// Size and advance take both the screen scale and the text scale, but the offsets take the screen
// scale alone. B therefore starts at (12 * 2 + 2) * 0.64 = 16.64 pixels; a doubled offset would
// give 17.92.
TEST(Text, OffsetsScaleWithTheScreenButNotWithTheTextScale)
{
    HeadlessScreen screen(1024, 768);
    TText text;
    ASSERT_TRUE(text.loadFont(kNoTabFont));
    auto drawn = drawnIn(screen.engine(), [&] { text.draw(0.0f, 0.0f, L"AB", 0xFFFFFFFFu, 2.0f); });
    ASSERT_EQ(drawn.size(), 2u);
    const float scale = 0.64f;
    EXPECT_NEAR(drawn[0].corners[0].x, 1.0f * scale, 1e-3f);
    EXPECT_NEAR(drawn[0].corners[0].y, 3.0f * scale, 1e-3f);
    EXPECT_NEAR(drawn[0].corners[3].x - drawn[0].corners[0].x, 10.0f * 2.0f * scale, 1e-3f);
    EXPECT_NEAR(drawn[1].corners[0].x, (12.0f * 2.0f + 2.0f) * scale, 1e-3f);
}

} // namespace
