// Drawing the play screen: the scene, the crops' products, the interface and the tutorial, the
// board that stands with its texts, and the pause menu over everything.
#include "game/screens/play/play_state.h"

#include "framework/screen2d.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/road.h"
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"
#include "platform/engine/tv_scene.h"
#include "platform/engine/tv_screen2d_immediate.h"

using zelc::gScreen2D;
using zelc::tv3du::TSprite;

namespace game {

namespace {

// Draws back to front: the 3D scene, then one 2D batch with crops, interface and tutorial, then
// the board, the pause menu and the notice. The play state's flags choose which layers appear, and
// renderBoard draws at most one board with its texts. The batch opened by beginFrame has to be
// closed by endBatch on each path that opened it.
constexpr uint32_t white = 0xFFFFFFFFu;

void endBatch()
{
    if (gScreen2D && gScreen2D->mScreen2D)
        gScreen2D->mScreen2D->End();
}

} // namespace

bool PlayState::render()
{
    if (!mScene)
        return true;
    mScene->RenderAll(true, true);
    if (!gScreen2D)
        return true;
    if (mLevelLost) {
        // Only the board: no interface, texts or pause menu.
        gScreen2D->beginFrame();
        if (TSprite* board = mBoardSprites.getSprite(board::lost))
            board->draw();
        // This early return skips the common ending, so it closes the batch itself.
        endBatch();
        return true;
    }
    gScreen2D->beginFrame();
    // The leaving flags are left out on purpose of this test: they bring the interface back while
    // the board is still on its way.
    bool boardUp = mGoalBoardShown || mFinishedBoardEntering || mFinishedBoardWaiting || mLevelCompleteShown;
    if (!boardUp && mFarm && mPlayerInterface && mTutorial && !(mPauseMenu && mPauseMenu->mVisible)) {
        for (Crop* crop : mFarm->mCrops) {
            if (crop && crop->isAvailable()) {
                crop->draw();
                if (mEditorMode)
                    crop->drawDebug();
            }
        }
        // The interface stays while a board slides out.
        mPlayerInterface->render();
        for (int i = 0; i < cropCount; ++i) {
            Crop* crop = mFarm->mCrops[static_cast<size_t>(i)];
            if (crop && crop->mShowIndicator)
                mPlayerInterface->renderCropMarker(i);
        }
        mTutorial->render();
    }
    if (mEditorMode && mFarm)
        renderEditor();
    // Texts queued so far are put out before the board, so that it covers them.
    gScreen2D->flushTexts();
    renderBoard();
    if (mPauseMenu)
        mPauseMenu->render();
    mNotice.draw(mBoardFont, noticeTop);
    endBatch();
    return true;
}

void PlayState::renderBoard()
{
    // Leaving counts as well as shown, so the board stays visible until its exit ends.
    if (mLevelCompleteShown || mLevelCompleteLeaving) {
        TSprite* board = mBoardSprites.getSprite(board::levelComplete);
        if (!board)
            return;
        board->draw();
        float w = board->getWidth();
        float h = board->getHeight();
        // Columns scale with the board's width: at x 100 and 500 wide, the text starts at 100 +
        // 380 = 480. The row steps below are fixed distances and do not scale.
        float x = board->mX + 0.76f * w;
        float y = board->mY + 0.41f * h;
        mBoardFont.draw(x, y, mLevelTimeText, white, 1.0f);
        mBoardFont.draw(x, y + 4.5f, mOrdersCompletedText, white, 1.0f);
        mBoardFont.draw(x, y + 9.2f, mOrdersFailedText, white, 1.0f);
        mBoardFont.draw(board->mX + 0.70f * w, y + 13.7f, mBonusText, white, 1.0f);
    } else if (mGoalBoardShown || mGoalBoardLeaving) {
        TSprite* board = mBoardSprites.getSprite(board::goal);
        if (!board)
            return;
        board->draw();
        std::wstring goal = mGoalText;
        // Centres the text, then shifts it 2 to the left: a board at 100, 400 wide, with text 120
        // wide gives 100 + 200 - 60 - 2 = 238.
        float x = board->mX + board->getWidth() / 2.0f - mBoardFont.getWidth(goal, 1.0f) / 2.0f - 2.0f;
        mBoardFont.draw(x, board->mY + board->getHeight() / 2.0f, goal, white, 1.0f);
    } else if (mFinishedBoardEntering || mFinishedBoardLeaving || mFinishedBoardWaiting) {
        TSprite* board = mBoardSprites.getSprite(board::finished);
        if (!board)
            return;
        board->draw();
        // Centred in the same way but without the shift, so those numbers give 240.
        float x = board->mX + board->getWidth() / 2.0f - mBoardFont.getWidth(mLevelTimeText, 1.0f) / 2.0f;
        mBoardFont.draw(x, board->mY + board->getHeight() / 2.0f, mLevelTimeText, white, 1.0f);
    }
}

} // namespace game
