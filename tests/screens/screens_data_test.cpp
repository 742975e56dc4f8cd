// The intro, the story and the pause menu loading the built data tree from the game's folder,
// as the game does at 800 x 600: every picture they cut lies inside its image.
#include "game/screens/intro/intro_state.h"
#include "game/screens/intro/story_state.h"
#include "game/screens/play/pause_menu.h"

#include "platform/engine/tv_texture_factory.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

using zelc::tv3du::TSprite;

namespace {

// The menu takes a pointer to its owner; an empty type is enough for a test that only loads it.
struct NoOwner {};

class ScreensOnTheDataTree : public testing::Test {
protected:
    // The old folder is stored before the switch to the game's folder, where the relative data
    // paths resolve.
    ScreensOnTheDataTree() : mSaved(std::filesystem::current_path())
    {
        std::filesystem::current_path(SORVANE_GAME_DIR);
    }
    ~ScreensOnTheDataTree() override { std::filesystem::current_path(mSaved); }

    // A cut may end exactly on the image's edge: x 784 with width 16 passes in an image 800 wide,
    // x 785 does not. A null sprite ends this helper only, and the calling test goes on to its
    // next picture.
    static void expectInsideItsImage(const TSprite* sprite, const char* name)
    {
        ASSERT_NE(sprite, nullptr) << name;
        TV_TEXTURE_INFO info = CTVTextureFactory().GetTextureInfo(sprite->mTexture);
        EXPECT_LE(sprite->mTextureX + sprite->mTextureWidth, static_cast<float>(info.width)) << name;
        EXPECT_LE(sprite->mTextureY + sprite->mTextureHeight, static_cast<float>(info.height)) << name;
    }

    std::filesystem::path mSaved;
    testing_support::HeadlessScreen mScreen{800, 600};
    testing_support::LogCapture mLog;
};

TEST_F(ScreensOnTheDataTree, TheIntroCutsItsThreeLogos)
{
    game::IntroState intro;
    ASSERT_TRUE(intro.load()) << mLog.text();
    expectInsideItsImage(intro.mPublisherLogo, "first logo");
    expectInsideItsImage(intro.mProducerLogo, "second logo");
    expectInsideItsImage(intro.mPublisherLogo2, "third logo");
    intro.unload();
}

TEST_F(ScreensOnTheDataTree, TheStoryHasItsThreePagesOfOneSize)
{
    game::StoryState story;
    // Resuming is enough to fill mPages; no separate load call comes before it.
    ASSERT_TRUE(story.resume()) << mLog.text();
    // Checked before the loop so that pages 0 to 2 exist when they are fetched; further sprites
    // are allowed.
    ASSERT_GE(story.mPages.mSprites.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        TSprite* sprite = story.mPages.getSprite(page);
        expectInsideItsImage(sprite, "page");
        // Page 0 is the yardstick: pages 1 and 2 must match its loaded size, and the first pass
        // compares it with itself.
        EXPECT_FLOAT_EQ(sprite->mLoadedWidth, story.mPages.getSprite(0)->mLoadedWidth) << page;
        EXPECT_FLOAT_EQ(sprite->mLoadedHeight, story.mPages.getSprite(0)->mLoadedHeight) << page;
    }
}

TEST_F(ScreensOnTheDataTree, ThePauseMenuHasItsThreeButtons)
{
    // Declared before the menu, so it outlives the pointer the menu is given.
    NoOwner owner;
    game::PauseMenuOf<NoOwner> menu(&owner);
    ASSERT_TRUE(menu.load()) << mLog.text();
    // The count is exact here, unlike the story's minimum, so a fourth button in the data fails
    // the test.
    ASSERT_EQ(menu.mPanel.mSprites.size(), 3u);
    for (const TSprite& button : menu.mPanel.mSprites)
        expectInsideItsImage(&button, "button");
}

} // namespace
