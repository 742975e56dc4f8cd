// What the play screen hands the renderer on the headless engine: a standing board hides the
// interface, the lost level shows its board alone, and the pause menu tints everything.
#include "game/farm/farm.h"
#include "game/screens/play/pause_menu.h"
#include "tests/framework/recording_backend.h"
#include "tests/screens/play_world.h"

#include <gtest/gtest.h>

namespace {

using screens_test::PlayWorld;
using tv::core::Draw2D;

class PlayStateRenderTest : public PlayWorld {
protected:
    std::vector<Draw2D> drawn()
    {
        return testing_support::drawnIn(mScreen.engine(), [&] { mPlay.render(); });
    }
    static int count(const std::vector<Draw2D>& draws, Draw2D::Kind kind)
    {
        int n = 0;
        for (const Draw2D& draw : draws)
            n += draw.kind == kind ? 1 : 0;
        return n;
    }
    // The first texture quad's top-left corner in pixels.
    static glm::vec2 firstQuadCorner(const std::vector<Draw2D>& draws)
    {
        for (const Draw2D& draw : draws) {
            if (draw.kind == Draw2D::Kind::Texture)
                return draw.corners[0];
        }
        return {-1.0f, -1.0f};
    }
};

TEST_F(PlayStateRenderTest, StandingBoardHidesTheInterfaceAndLeavingOneDoesNot)
{
    loadDefault();
    frames(30);
    std::vector<Draw2D> board = drawn();
    zelc::tv3du::TSprite* goal = mPlay.mBoardSprites.getSprite(game::board::goal);
    // The board comes first, its text after it; nothing of the interface.
    EXPECT_NEAR(firstQuadCorner(board).x, goal->mX * 19.2f, 1.0f);
    EXPECT_NEAR(firstQuadCorner(board).y, goal->mY * 12.0f, 1.0f);
    EXPECT_EQ(count(board, Draw2D::Kind::FilledBox), 0);

    startPlaying();
    std::vector<Draw2D> play = drawn();
    EXPECT_GT(play.size(), 3u) << "the interface is drawn in play";
    EXPECT_NE(firstQuadCorner(play), firstQuadCorner(board));
}

TEST_F(PlayStateRenderTest, LostLevelShowsItsBoardAlone)
{
    startPlaying();
    mPlay.mFarm->mCash = 0;
    frames(20);
    ASSERT_TRUE(mPlay.mLevelLost);
    std::vector<Draw2D> lost = drawn();
    ASSERT_EQ(lost.size(), 1u);
    zelc::tv3du::TSprite* board = mPlay.mBoardSprites.getSprite(game::board::lost);
    EXPECT_NEAR(lost[0].corners[0].x, board->mX * 19.2f, 1.0f);
}

TEST_F(PlayStateRenderTest, PauseMenuTintsTheScreenOverItsButtonsOnly)
{
    startPlaying();
    send(screens_test::keyUp(0x1B));
    frames(40);
    std::vector<Draw2D> menu = drawn();
    // The tint over the whole screen, then the three buttons; the interface waits.
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].kind, Draw2D::Kind::FilledBox);
    EXPECT_EQ(menu[0].colors[0], 0x99F6DD0Du);
    EXPECT_FLOAT_EQ(menu[0].corners[3].x, 1920.0f);
    EXPECT_FLOAT_EQ(menu[0].corners[3].y, 1200.0f);
    EXPECT_EQ(count(menu, Draw2D::Kind::Texture), 3);
}

} // namespace
