// Start-up's five screens on the built data tree: each screen's data missing in turn stops the
// start at that screen with its one box, and the shutdown then releases exactly what was made.
#include "game/app/game_states.h"

#include "framework/sprite.h"
#include "framework/state_manager.h"
#include "game/screens/intro/intro_state.h"
#include "game/screens/intro/story_state.h"
#include "game/screens/menu/menu_state.h"
#include "game/screens/play/play_state.h"
#include "game/screens/shop/shop_state.h"
#include "game/services/profiles_list.h"
#include "platform/engine/core/engine_core.h"
#include "platform/paths/paths.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/support/game_tree.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using game::GameStates;
using game::ProfilesList;
using testing::HasSubstr;
using testing_support::HeadlessScreen;
using testing_support::linkDataTree;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// The intro's logos, which its unload gives back; the other screens' images stay with the engine
// until it goes.
std::vector<int> introTextures(const GameStates& states)
{
    // The ids are copied out as plain numbers, so they can still be looked up once the sprites are
    // gone. It has to run before releaseStates: with mIntro null the list is empty, and a logo
    // that was not made is skipped.
    std::vector<int> textures;
    if (states.mIntro)
        for (const zelc::tv3du::TSprite* logo :
             {states.mIntro->mPublisherLogo, states.mIntro->mPublisherLogo2, states.mIntro->mProducerLogo})
            if (logo)
                textures.push_back(logo->mTexture);
    return textures;
}

bool textureHeld(int texture)
{
    return tv::core::EngineCore::current()->textures.find(texture) != nullptr;
}

// A headless screen, the linked data tree as the working folder, a new player's folder for the
// profiles and the menu's settings, and a state manager of the test's own.
class StartUpStates : public testing::Test {
protected:
    StartUpStates()
        : mScreen(800, 600), mOldCwd(fs::current_path()), mSavedStates(zelc::gWindow.mStateManager)
    {
        // The manager is a global, so the test starts from an empty one; the checks on its lists
        // then see only what the test itself registered.
        zelc::gWindow.mStateManager = zelc::TStateManager();
        ProfilesList& profiles = ProfilesList::instance();
        mSavedFolder = profiles.mFolder;
        mSavedPath = profiles.mPath;
        // The slash matters because the next line joins the file name on by plain concatenation.
        profiles.mFolder = platform::widen(mUser.path().string() + "/");
        profiles.mPath = profiles.mFolder + L"Profiles.dat";
        // The list is a singleton shared by the whole process, so the sections and both indices
        // are reset together, here and again in the destructor.
        profiles.mFile.mSections.clear();
        profiles.mCurrent = profiles.mLastUsed = -1;
        mUser.write("Profiles.dat", "");
        mUser.write("Config.dat",
                    "[Video mode]\nResolution width=800\nResolution height=600\nColors depth=32\n"
                    "Fullscreen=1\nVSync=1\nAntialiasing=0\nTexture filter=1\nGamma=1.0\n\n"
                    "[Audio]\nMusic=0.8\nEffect=0.8\n");
    }
    ~StartUpStates() override
    {
        // This also covers a test that an ASSERT ended early. After a full run it is the second
        // release, so releaseStates must accept screens already released. It runs while mScreen,
        // the first member and so the last destroyed, still exists.
        game::releaseStates(mStates);
        ProfilesList& profiles = ProfilesList::instance();
        profiles.mFolder = mSavedFolder;
        profiles.mPath = mSavedPath;
        profiles.mFile.mSections.clear();
        profiles.mCurrent = profiles.mLastUsed = -1;
        zelc::gWindow.mStateManager = mSavedStates;
        // Done in the body, before the members go, so the process no longer stands in one of
        // mGames' folders when they are destroyed.
        fs::current_path(mOldCwd);
    }

    void startIn(const std::string& leftOut)
    {
        // Each call gets a folder of its own, so a file left out for one row cannot affect the
        // next. A list never relocates its elements, so earlier folders stay put as more are
        // added.
        TempDir& game = mGames.emplace_back();
        linkDataTree(game.path(), leftOut);
        fs::current_path(game.path());
    }

    HeadlessScreen mScreen;
    LogCapture mLog;
    TempDir mUser;
    std::list<TempDir> mGames;
    GameStates mStates;

private:
    fs::path mOldCwd;
    zelc::TStateManager mSavedStates;
    std::wstring mSavedFolder;
    std::wstring mSavedPath;
};

// The box is compared whole, so its spelling and capitals must match exactly, while logLine need
// only occur somewhere in the log.
struct MissingDataCase {
    const char* leftOut;
    const wchar_t* box;
    const char* logLine;
    // Which screens exist when the start stops: intro, story, play, menu, shop.
    bool made[5];
};

TEST_F(StartUpStates, EachScreensMissingDataStopsTheStartThereAndTheShutdownReleasesWhatWasMade)
{
    // The screen that fails counts as made, since its object exists before its data loads: without
    // Story.dat the intro and story are there and the other three are null.
    const MissingDataCase cases[] = {
        {"Data/Images/Intro.png",
         L"<Game: WindMain()> Loading intro data failed",
         "<IntroState: load()> Publisher logo loading FAILED",
         {true, false, false, false, false}},
        {"Data/Scripts/Story.dat",
         L"<Game: WindMain()> Loading story data failed",
         "<StoryState: resume()> Unable to load script",
         {true, true, false, false, false}},
        {"Data/Scripts/Menu/Sprites.dat",
         L"<Game: WinMain()> Loading menu data FAILED",
         "<MenuState: load()> Loading scripts FAILED",
         {true, true, true, true, false}},
        {"Data/Scripts/Shop.dat",
         L"<Game: WindMain()> Loading shop data failed",
         "<ShopState: load()> Loading config file FAILED",
         {true, true, true, true, true}},
    };
    // All rows share one mStates, so each depends on the release at the end of the row before.
    for (const MissingDataCase& c : cases) {
        SCOPED_TRACE(c.leftOut);
        startIn(c.leftOut);
        const wchar_t* box = game::createStates(mStates);
        // Null means that every screen loaded; the row must stop here then, as building a wstring
        // from null is undefined.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(std::wstring(box), c.box);
        // The log is not cleared between rows, but the four lines differ, so an earlier row cannot
        // satisfy a later one.
        EXPECT_THAT(mLog.text(), HasSubstr(c.logLine));
        const bool made[5] = {mStates.mIntro != nullptr, mStates.mStory != nullptr, mStates.mPlay != nullptr,
                              mStates.mMenu != nullptr, mStates.mShop != nullptr};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(made[i], c.made[i]) << "screen " << i;
        // Taken before the release, which sets mIntro to null.
        const std::vector<int> logos = introTextures(mStates);

        game::releaseStates(mStates);
        EXPECT_EQ(mStates.mIntro, nullptr);
        EXPECT_EQ(mStates.mShop, nullptr);
        for (int texture : logos)
            EXPECT_FALSE(textureHeld(texture)) << "the intro is unloaded";
        EXPECT_TRUE(zelc::gWindow.mStateManager.mStates.empty())
            << "nothing is registered after a failed start";
    }
}

TEST_F(StartUpStates, AllFiveLoadAreRegisteredUnderTheirNamesAndAreReleasedAgain)
{
    startIn("");
    ASSERT_EQ(game::createStates(mStates), nullptr) << mLog.text();
    game::registerStates(zelc::gWindow.mStateManager, mStates);
    const zelc::TStateManager& manager = zelc::gWindow.mStateManager;
    // Names and listeners are parallel lists in order of registration, not of creation: index 3 is
    // "Intro state" in one and mIntro in the other.
    EXPECT_EQ(manager.mStateNames, (std::vector<std::string>{"Menu state", "Play state", "Shop state",
                                                             "Intro state", "Story state"}));
    EXPECT_EQ(manager.mStates,
              (std::vector<zelc::TEventsListener*>{mStates.mMenu, mStates.mPlay, mStates.mShop,
                                                   mStates.mIntro, mStates.mStory}));

    const std::vector<int> logos = introTextures(mStates);
    // Without this count an empty list would let the loop below pass having checked nothing.
    EXPECT_EQ(logos.size(), 3u);
    game::releaseStates(mStates);
    for (int texture : logos)
        EXPECT_FALSE(textureHeld(texture));
    // Drops any pointers to the released screens before the fixture is torn down.
    zelc::gWindow.mStateManager = zelc::TStateManager();
}

} // namespace
