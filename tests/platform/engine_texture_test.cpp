// The texture factory, textured 2D quads and text from a system font.
#include "platform/engine/core/image_decoder.h"
#include "platform/paths/paths.h"
#include "tests/platform/engine_test_models.h"
#include "tests/platform/engine_test_support.h"
#include "tests/support/temp_dir.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

using engine_test::EngineTest;

// Each test has a directory of its own, and write returns the full path because the log lines
// quote the path as it was passed to the load.
class Textures : public EngineTest {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        return dir.write(name, bytes).string();
    }

    testing_support::TempDir dir;
    CTVTextureFactory factory;
};

TEST_F(Textures, LoadGivesAnIndexFromOneWithTheFilesSize)
{
    // This load spells out its size and colour key arguments and the next leaves them to their
    // defaults; both must keep the file's own size.
    int first = factory.LoadTexture(write("Button.bmp", engine_test::bmpBytes(5, 3, 0xFF0000)), nullptr, -1,
                                    -1, TV_COLORKEY_NONE, true);
    int second = factory.LoadTexture(write("Coin.bmp", engine_test::bmpBytes(2, 7, 0x00FF00)));
    // Zero is the answer for a failed load, so a valid index starts at 1.
    EXPECT_GE(first, 1);
    EXPECT_NE(second, first);
    TV_TEXTURE_INFO info = factory.GetTextureInfo(first);
    EXPECT_EQ(info.index, first);
    EXPECT_EQ(info.width, 5);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(factory.GetTextureInfo(second).height, 7);
}

TEST_F(Textures, PathsWithBackslashesResolve)
{
    write("Data/Images/Intro.bmp", engine_test::bmpBytes(4, 4, 0));
    // The path differs from the written one in its letter case as well as its separators, so both
    // have to be resolved on a file system that tells case apart.
    EXPECT_GE(factory.LoadTexture(dir.path().string() + "\\data\\images\\intro.BMP"), 1);
}

TEST_F(Textures, UnreadableFilesGiveZeroAndALogLine)
{
    std::string bmp = engine_test::bmpBytes(4, 4, 0);
    // Four ways to fail: no file, no bytes, bytes of no image format, and a BMP cut at byte 30,
    // inside its 54 bytes of headers.
    const std::string files[] = {
        (dir.path() / "missing.png").string(),
        write("empty.png", ""),
        write("garbled.png", std::string(64, '\x7f')),
        write("truncated.bmp", bmp.substr(0, 30)),
    };
    for (const std::string& file : files) {
        EXPECT_EQ(factory.LoadTexture(file), 0) << file;
        EXPECT_TRUE(logHas("Texture \"" + file + "\" FAILED")) << file;
    }
    // The index of a failed load can be asked about without harm and reports an empty size.
    EXPECT_EQ(factory.GetTextureInfo(0).width, 0);
}

// Gives the bare address, to tell whether two textures share an image. It keeps nothing alive, so
// use it only while the texture exists.
const tv::core::Image* imageOf(int texture)
{
    return tv::core::EngineCore::current()->textures.find(texture).get();
}

// A PNG decoded on its first draw is only probed at load: the probe must refuse what the
// decoding would, as far as the file's header and end tell.
TEST(ImageProbe, TakesAPngsSizeAndRefusesWhatCannotDecode)
{
    std::string png;
    ASSERT_TRUE(platform::readWholeFile(SORVANE_FIXTURES_DIR "/framework/images/sheet.png", png));
    std::string error;
    // The full decoding gives the size that the probe is measured against.
    std::shared_ptr<tv::core::Image> whole =
        tv::core::decodeImage(reinterpret_cast<const unsigned char*>(png.data()), png.size(), error);
    ASSERT_TRUE(whole) << error;
    std::shared_ptr<tv::core::Image> probed = tv::core::probePng(png, error);
    ASSERT_TRUE(probed) << error;
    EXPECT_EQ(probed->width, whole->width);
    EXPECT_EQ(probed->height, whole->height);
    // No pixels yet: the probe has found the size without decoding.
    EXPECT_TRUE(probed->rgba.empty());
    EXPECT_NE(probed->id, whole->id);

    // A PNG's signature and header chunk take 33 bytes, so the piece of 40 still tells its size
    // and has to be refused for its missing end. The piece one byte short checks that the end must
    // be complete.
    const std::string refused[] = {
        "",
        std::string(64, '\x7f'),
        png.substr(0, 40),             // the header only
        png.substr(0, png.size() - 1), // cut one byte short of its end
        png.substr(0, png.size() / 2),
        engine_test::bmpBytes(4, 4, 0), // not a PNG: decoded at load instead
    };
    for (const std::string& bytes : refused) {
        // Cleared each time, so that a message found below comes from this call and not from the
        // one before.
        error.clear();
        EXPECT_FALSE(tv::core::probePng(bytes, error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(Textures, OneFileIsDecodedOnceAndItsImageGoesWithItsLastTexture)
{
    auto recording = record();
    std::string file = write("a.bmp", engine_test::bmpBytes(2, 2, 0));
    int a = factory.LoadTexture(file), b = factory.LoadTexture(file), c = factory.LoadTexture(file);
    // Each load gives an index of its own, though the three share one image; deleting one index
    // therefore leaves the others valid.
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    ASSERT_NE(imageOf(a), nullptr);
    EXPECT_EQ(imageOf(a), imageOf(b));
    EXPECT_EQ(imageOf(a), imageOf(c));

    factory.DeleteTexture(a);
    EXPECT_EQ(factory.GetTextureInfo(a).width, 0);
    EXPECT_EQ(factory.GetTextureInfo(b).width, 2);
    // Releases reach the renderer at the end of a frame, so without this call the list would be
    // empty whatever had been deleted.
    engine.EndFrame();
    EXPECT_TRUE(recording->releasedImages.empty()) << "two textures still show the image";
    factory.DeleteTexture(b);
    factory.DeleteTexture(c);
    // Deleting the same index twice must not release the image a second time; the count below
    // stays at 1.
    factory.DeleteTexture(c);
    engine.EndFrame();
    EXPECT_EQ(recording->releasedImages.size(), 1u);
    // Loaded again once all are gone, the file is decoded anew.
    EXPECT_EQ(factory.GetTextureInfo(factory.LoadTexture(file)).width, 2);
}

TEST_F(Textures, DeleteAllReleasesEachImageOnce)
{
    auto recording = record();
    std::string first = write("a.bmp", engine_test::bmpBytes(2, 2, 0));
    std::string second = write("b.bmp", engine_test::bmpBytes(3, 3, 0));
    int a = factory.LoadTexture(first);
    // A second texture of the same image: three textures are deleted below, but only two images
    // are released.
    factory.LoadTexture(first);
    int c = factory.LoadTexture(second);
    factory.DeleteAll(true);
    EXPECT_EQ(factory.GetTextureInfo(a).width, 0);
    EXPECT_EQ(factory.GetTextureInfo(c).width, 0);
    engine.EndFrame(); // the renderer forgets them once the frame is drawn
    EXPECT_EQ(recording->releasedImages.size(), 2u);
}

TEST_F(Textures, AFileWrittenAnewOrRemovedIsNotTakenFromAnEarlierLoad)
{
    std::string file = write("a.bmp", engine_test::bmpBytes(2, 2, 0));
    int before = factory.LoadTexture(file);
    // The new file is also longer, 102 bytes instead of 70, so the change can be seen even if both
    // writes get the same time. The earlier texture keeps the image it was loaded with.
    write("a.bmp", engine_test::bmpBytes(5, 3, 0));
    int after = factory.LoadTexture(file);
    EXPECT_EQ(factory.GetTextureInfo(after).width, 5);
    EXPECT_EQ(factory.GetTextureInfo(before).width, 2);

    std::filesystem::remove(file);
    // The texture loaded before is still there, but its image must not be handed out for a file
    // that is gone.
    EXPECT_EQ(factory.LoadTexture(file), 0);
    EXPECT_TRUE(logHas("Texture \"" + file + "\" FAILED"));
}

TEST_F(Textures, FilesDecodedAheadAreTakenByTheirLoadsAndFailuresReportedThere)
{
    std::string red = write("red.bmp", engine_test::bmpBytes(2, 2, 0xFF0000));
    std::string tall = write("tall.bmp", engine_test::bmpBytes(3, 5, 0x00FF00));
    std::string garbled = write("garbled.png", std::string(64, '\x7f'));
    // One list holds a file twice, a broken one and a missing one, so a bad entry must neither
    // stop the others nor be reported yet.
    factory.DecodeAhead({red, tall, red, garbled, (dir.path() / "missing.png").string()});
    EXPECT_FALSE(logHas("FAILED")) << "decoding ahead reports nothing";

    // The same bytes and time of change, other pixels: the image decoded ahead is the one taken.
    const auto changed = std::filesystem::last_write_time(red);
    write("red.bmp", engine_test::bmpBytes(2, 2, 0x0000FF));
    // Puts back the time read before the rewrite. With size and time both unchanged the file looks
    // the same, so blue pixels below would show that the load had decoded it again.
    std::filesystem::last_write_time(red, changed);
    int first = factory.LoadTexture(red);
    ASSERT_NE(imageOf(first), nullptr);
    EXPECT_EQ(imageOf(first)->rgba[0], 0xFF) << "red, as decoded ahead";
    EXPECT_EQ(imageOf(first)->rgba[2], 0x00);
    EXPECT_EQ(factory.GetTextureInfo(factory.LoadTexture(tall)).height, 5);

    // A file written anew after it was decoded ahead is decoded again.
    write("tall.bmp", engine_test::bmpBytes(4, 4, 0));
    // The width goes from 3 to 4 and the file from 114 bytes to 102, so the image decoded ahead no
    // longer fits the file.
    EXPECT_EQ(factory.GetTextureInfo(factory.LoadTexture(tall)).width, 4);
    EXPECT_EQ(factory.LoadTexture(garbled), 0);
    EXPECT_TRUE(logHas("Texture \"" + garbled + "\" FAILED"));
}

TEST_F(Textures, DrawTextureMakesARotatedQuadWithItsCoordinatesAndColours)
{
    auto recording = record();
    int texture = factory.LoadTexture(write("t.bmp", engine_test::bmpBytes(8, 8, 0)));
    CTVScreen2DImmediate screen;
    // Unturned, the corners run top left, top right, bottom left, bottom right: the last lies at
    // 100 + 20 = 120 and 50 + 10 = 60. The four colours and the texture coordinates follow the
    // same order.
    screen.DrawTexture(texture, 100, 50, 20, 10, 0.0f, 0, 0, 1, 2, 3, 4, 0.25f, 0.5f, 0.75f, 1.0f);
    // A quarter turn about its centre (10, 5 from its corner).
    screen.DrawTexture(texture, 100, 50, 20, 10, std::numbers::pi_v<float> / 2, 10, 5, 0xFFFFFFFFu,
                       0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 1, 1);
    screen.DrawTexture(999, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1); // unknown: nothing
    engine.EndFrame();
    const auto& draws = recording->frames.at(0).draws;
    ASSERT_EQ(draws.size(), 2u);
    const tv::core::Draw2D& plain = draws[0];
    EXPECT_EQ(plain.kind, tv::core::Draw2D::Kind::Texture);
    EXPECT_EQ(plain.image->width, 8);
    EXPECT_FLOAT_EQ(plain.corners[3].x, 120.0f);
    EXPECT_FLOAT_EQ(plain.corners[3].y, 60.0f);
    EXPECT_FLOAT_EQ(plain.uv[1].x, 0.75f);
    EXPECT_FLOAT_EQ(plain.uv[1].y, 0.5f);
    EXPECT_FLOAT_EQ(plain.uv[2].y, 1.0f);
    EXPECT_EQ(plain.colors[3], 4u);
    const tv::core::Draw2D& turned = draws[1];
    // The top-left corner swings about (110, 55) to the top right of the turned quad.
    EXPECT_NEAR(turned.corners[0].x, 115.0f, 1e-3f);
    // Seen from the centre, the corner at (-10, -5) turns to (5, -10), as y points down, which
    // gives 115 and 45. The opposite corner goes from (10, 5) to (-5, 10), hence 105 and 65.
    EXPECT_NEAR(turned.corners[0].y, 45.0f, 1e-3f);
    EXPECT_NEAR(turned.corners[3].x, 105.0f, 1e-3f);
    EXPECT_NEAR(turned.corners[3].y, 65.0f, 1e-3f);
}

TEST_F(Textures, TextureStaysDrawableWhenDeletedInTheSameFrame)
{
    auto recording = record();
    int texture = factory.LoadTexture(write("t.bmp", engine_test::bmpBytes(3, 3, 0)));
    CTVScreen2DImmediate screen;
    screen.DrawTexture(texture, 0, 0, 3, 3, 0, 0, 0, ~0u, ~0u, ~0u, ~0u, 0, 0, 1, 1);
    // The draw is only queued at this point and still needs the image, so the release has to wait
    // until the frame has been handed over.
    factory.DeleteTexture(texture);
    EXPECT_TRUE(recording->releasedImages.empty());
    engine.EndFrame();
    EXPECT_EQ(recording->frames.at(0).draws.at(0).image->width, 3);
    EXPECT_EQ(recording->releasedImages.size(), 1u);
}

TEST_F(EngineTest, FontOfAFaceThatIsNotInstalledFallsBackToDejaVuSans)
{
    CTVScreen2DText text;
    // Font indices start at 0, unlike those of textures, and a missing face still gives a usable
    // font.
    int font = text.CreateFont("", "Arial", 38, false, false, false);
    EXPECT_EQ(font, 0);
    // Checked before the bold font is made, because that font's name contains this one and would
    // satisfy the check by itself.
    EXPECT_TRUE(logHas("DejaVuSans"));
    EXPECT_EQ(text.CreateFont("", "NoSuchFace", 12, true, false, false), 1);
    EXPECT_TRUE(logHas("DejaVuSans-Bold"));
}

TEST_F(EngineTest, TextIsDrawnAsGlyphQuadsFromTheFontTexture)
{
    auto recording = record();
    CTVScreen2DText text;
    int font = text.CreateFont("", "DejaVu Sans", 20, false, false, false);
    ASSERT_EQ(font, 0);
    text.NormalFont_DrawText("Hi 1", 10, 20, 0xFFFF0000u, font);
    text.NormalFont_DrawText("ignored", 0, 0, 0xFFFFFFFFu, 5); // no such font
    engine.EndFrame();
    const auto& draws = recording->frames.at(0).draws;
    ASSERT_EQ(draws.size(), 3u); // the space has no quad
    for (const tv::core::Draw2D& glyph : draws) {
        EXPECT_EQ(glyph.kind, tv::core::Draw2D::Kind::Texture);
        EXPECT_EQ(glyph.colors[0], 0xFFFF0000u);
        EXPECT_EQ(glyph.image, draws[0].image);
        EXPECT_GE(glyph.corners[0].y, 20.0f); // below the top of the line
        // Leaves 25 pixels of room below the line's top for a font of size 20.
        EXPECT_LE(glyph.corners[3].y, 20.0f + 25.0f);
    }
    EXPECT_GE(draws[0].corners[0].x, 10.0f);
    // The slack of one pixel allows neighbouring quads to overlap slightly.
    EXPECT_GT(draws[1].corners[0].x, draws[0].corners[1].x - 1.0f); // left to right
    // The glyphs' texels hold coverage in alpha.
    const tv::core::Image& atlas = *draws[0].image;
    bool covered = false;
    // Starts at the fourth byte and steps by four, so it reads alpha only; one fully covered texel
    // is enough.
    for (size_t i = 3; i < atlas.rgba.size(); i += 4)
        covered = covered || atlas.rgba[i] == 255;
    EXPECT_TRUE(covered);
}

} // namespace
