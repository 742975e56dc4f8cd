// The built tree through the game's own loaders on the headless engine, run from the game's
// folder as the game runs: every sprite script, font and model loads, the scripts' animation
// ranges fit the models, and the crops' death effects load as model sections.
#include "tests/data/data_reader.h"

#include "framework/cfg_file.h"
#include "framework/model.h"
#include "framework/sprite.h"
#include "framework/sprite_factory.h"
#include "framework/text.h"
#include "platform/paths/paths.h"
#include "tests/framework/headless_screen.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace {

const char* const kCrops[9] = {"Apple", "Carrot", "Chicken", "Cow",  "Currant",
                               "Fish",  "Sheep",  "Tomato",  "Wheat"};

// Runs in the game's folder, where "Data\..." paths resolve as they do for the game.
class InGameFolder {
public:
    // The working directory belongs to the whole process, so the old one is saved in the
    // initializer, before the body changes it, and the destructor puts it back for the tests that
    // follow.
    InGameFolder() : mSaved(std::filesystem::current_path()) { std::filesystem::current_path(gameDir()); }
    ~InGameFolder() { std::filesystem::current_path(mSaved); }
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

private:
    std::filesystem::path mSaved;
};

// Members are built in order and destroyed in reverse: the folder is set before the screen comes
// up and is restored only after the screen is gone.
class DataLoaders : public testing::Test {
protected:
    InGameFolder mFolder;
    testing_support::HeadlessScreen mScreen{1920, 1200};
};

// Reads by position in the first section and ignores the key, so an entry inserted into a script
// shifts the indexes after it. A script that is too short makes at() throw, which fails the test
// instead of reading past the end.
std::string value(const Script& s, size_t i)
{
    return s.sections.at(0).entries.at(i).value;
}

// Cuts key frames first to last out of the file's first animation as a new range and checks that
// its length comes out right: 286 to 329 must measure 43. The ASSERTs return from this helper
// alone, so the caller goes on with its next model.
void expectActorRange(CTVScene& scene, const std::string& model, float first, float last)
{
    CTVActor* actor = scene.CreateActor();
    ASSERT_TRUE(actor->LoadTVA(model, true, true)) << model;
    ASSERT_GE(actor->GetAnimationCount(), 1) << model;
    EXPECT_LE(last, actor->GetAnimationLength(0) + 0.01f)
        << model << ": key frames " << first << " to " << last << " lie beyond its first animation";
    const int index = actor->AddAnimationRange(0, first, last);
    EXPECT_GE(index, 1) << model;
    EXPECT_NEAR(actor->GetAnimationLength(index), last - first, 0.01f) << model;
}

} // namespace

TEST_F(DataLoaders, EverySpriteScriptLoadsThroughTheSpriteFactory)
{
    for (const SpriteScriptCount& s : kSpriteScripts) {
        // A fresh factory per script, so mSprites counts that script's sprites alone.
        zelc::tv3du::TSpriteFactory factory;
        EXPECT_TRUE(factory.loadFromScript(platform::widen(s.path))) << s.path;
        EXPECT_EQ(factory.mSprites.size(), s.count) << s.path;
    }
}

TEST(DataLoadersScreens, NineCropIconsFitTheTopRowOfEverySupportedScreen)
{
    // A plain TEST, because the fixture would bring its own 1920 x 1200 screen; the folder is
    // therefore set by hand.
    InGameFolder folder;
    // Icon i stands at i x (width + 0.2): nine of them and the gaps stay on the screen.
    const int sizes[][2] = {{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}, {1920, 1200}};
    for (const auto& size : sizes) {
        testing_support::HeadlessScreen screen(size[0], size[1]);
        zelc::tv3du::TSpriteFactory icons;
        ASSERT_TRUE(icons.loadFromScript(L"Data\\Scripts\\Interface\\Crop sprites.dat"));
        // The ninth icon starts at 8 x (width + 0.2) and ends one width later, so 9 x width + 1.6
        // must stay within 100: an icon may be about 10.9 percent wide at most.
        EXPECT_LE(8 * (icons.getSprite(0)->getWidth() + 0.2f) + icons.getSprite(0)->getWidth(), 100.0f)
            << size[0] << " x " << size[1];
    }
}

TEST_F(DataLoaders, PauseButtonsAndIntroLogosLoadAsSprites)
{
    const auto pause = load("Data\\Scripts\\Pause Menu.dat");
    ASSERT_TRUE(pause.has_value());
    // Five entries make a button, the texture path and four integers, so the second button starts
    // at entry 5 and the third at entry 10.
    for (size_t i = 0; i < 3; ++i) {
        zelc::tv3du::TSprite button;
        EXPECT_TRUE(button.loadTexture(value(*pause, 5 * i), toInt(value(*pause, 5 * i + 1)),
                                       toInt(value(*pause, 5 * i + 2)), toInt(value(*pause, 5 * i + 3)),
                                       toInt(value(*pause, 5 * i + 4))));
    }
    const int rects[3][4] = {{446, 0, 1024, 768}, {0, 772, 800, 400}, {1, 1, 446, 633}};
    for (const auto& r : rects) {
        zelc::tv3du::TSprite logo;
        EXPECT_TRUE(logo.loadTexture("Data\\Images\\Intro.png", r[0], r[1], r[2], r[3]));
    }
}

TEST_F(DataLoaders, EveryFontLoadsAndMeasuresMoney)
{
    for (const char* name : {"Board Font", "Interface large", "Interface medium", "Interface small",
                             "Menu font", "Shop paper"}) {
        zelc::TText font;
        ASSERT_TRUE(font.loadFont(std::string("Data\\Fonts\\") + name + ".fnt")) << name;
        // The lower bound catches a font that loads but measures next to nothing.
        EXPECT_GT(font.getWidth(L"$ 1 234", 1.0f), 1.0f) << name;
        EXPECT_LT(font.getWidth(L"$ 1 234 567", 1.0f), 20.0f)
            << name << " writes the cash within a fifth of the screen";
    }
}

TEST_F(DataLoaders, ModelsLoadAndTheirAnimationRangesFit)
{
    CTVScene scene;
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(kCrops[c]);
        const std::string dir = std::string("Data\\Scripts\\Pens\\") + kCrops[c] + "\\";
        const auto pen = load(dir + "Pen " + kCrops[c] + ".dat");
        ASSERT_TRUE(pen.has_value());
        for (size_t mesh : {12u, 22u, 24u, 75u})
            EXPECT_TRUE(scene.CreateMesh()->LoadTVM(value(*pen, mesh), true, true)) << value(*pen, mesh);
        // Both ranges are cut from one actor file, whose first animation must therefore reach
        // frame 329.
        expectActorRange(scene, value(*pen, 74), 1, 285);
        expectActorRange(scene, value(*pen, 74), 286, 329);
        for (size_t box : {23u, 25u}) {
            CTVActor* actor = scene.CreateActor();
            ASSERT_TRUE(actor->LoadTVA(value(*pen, box), true, true));
            EXPECT_GE(actor->GetAnimationLength(0), 1.0f) << "a box shows itself filled at its last frame";
        }
        const auto field = load(dir + "Field.dat");
        ASSERT_TRUE(field.has_value());
        // Field.dat gives the number of models, then a record for each: path, three entries not
        // read here, number of ranges, and a first and last frame per range. A record at 1 with
        // two ranges has its frames at 6, 7 and 8, 9, and the next record starts at 10.
        size_t at = 1;
        for (int m = toInt(value(*field, 0)); m > 0; --m) {
            const int ranges = toInt(value(*field, at + 4));
            for (int r = 0; r < ranges; ++r)
                expectActorRange(scene, value(*field, at), toFloat(value(*field, at + 5 + 2 * size_t(r))),
                                 toFloat(value(*field, at + 6 + 2 * size_t(r))));
            if (ranges == 0) {
                CTVActor* actor = scene.CreateActor();
                EXPECT_TRUE(actor->LoadTVA(value(*field, at), true, true));
                EXPECT_GE(actor->GetAnimationLength(0), 1.0f) << "a plant grows through its first animation";
            }
            at += 5 + 2 * size_t(ranges);
        }
        const auto machine = load(dir + "Processing machine.dat");
        ASSERT_TRUE(machine.has_value());
        expectActorRange(scene, value(*machine, 0), toFloat(value(*machine, 20)),
                         toFloat(value(*machine, 21)));
        expectActorRange(scene, value(*machine, 0), toFloat(value(*machine, 22)),
                         toFloat(value(*machine, 23)));
        // The death effect of an animal is a model section read by TModel.
        zelc::file::TCfgFile seedling;
        // TModel takes a TCfgFile section, so the script is read directly here and not through
        // load(), which copies entries into the test's own structs.
        ASSERT_TRUE(seedling.load(platform::widen(dir + "Seedling.dat"), false, ""));
        if (seedling.mSections.size() > 1) {
            zelc::tv3du::TModel effect;
            effect.mScene = &scene;
            EXPECT_TRUE(effect.load(seedling.mSections[1]));
            EXPECT_TRUE(effect.mIsActor);
        }
    }
    const auto truck = load("Data\\Scripts\\Truck.dat");
    ASSERT_TRUE(truck.has_value());
    // The five model paths stand three entries apart, at 1, 4, 7, 10 and 13.
    for (size_t i = 0; i < 5; ++i) {
        CTVActor* actor = scene.CreateActor();
        EXPECT_TRUE(actor->LoadTVA(value(*truck, 1 + 3 * i), true, true));
        EXPECT_GE(actor->GetAnimationLength(0), 1.0f) << "the truck drives through its animation";
    }
    scene.DestroyAllActors();
    scene.DestroyAllMeshes();
}
