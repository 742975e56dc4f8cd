// The in-level interface laid out at every size the menu offers, with nine crops, a full order
// row and the buttons in place: every element lies on the screen and none covers another.
#include "game/screens/interface/player_interface.h"
#include "game/screens/interface/tutorial.h"

#include "framework/cfg_file.h"

#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/screens/interface_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zelc::tv3du::TSprite;

namespace {

// The edges of a sprite in percent of the screen, with a name that a failing check prints so that
// the sprite at fault is known among all those measured.
struct Box {
    std::string name;
    float left, top, right, bottom;
};

Box boxOf(const std::string& name, TSprite* sprite)
{
    // Position and size share one unit, so the far edge is plain addition: a sprite at 20 with
    // width 8 ends at 28. The box is a copy, so changing it does not move the sprite.
    return {name, sprite->mX, sprite->mY, sprite->mX + sprite->getWidth(), sprite->mY + sprite->getHeight()};
}

bool overlap(const Box& a, const Box& b)
{
    // All four comparisons are strict, so elements that only touch do not overlap: one ending at
    // 10 beside one starting at 10 gives 10 < 10, which is false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class InterfaceLayout : public testing::TestWithParam<std::pair<int, int>> {
protected:
    // The screen takes the size before the interface loads, since members are built in their order
    // of declaration.
    InterfaceLayout() : mScreen(GetParam().first, GetParam().second) {}

    screens_test::InGameFolder mFolder;
    testing_support::HeadlessScreen mScreen;
    testing_support::LogCapture mLog;
    game::PlayerInterface mInterface;
};

TEST_P(InterfaceLayout, NothingLeavesTheScreenOrCoversAnotherElement)
{
    ASSERT_TRUE(mInterface.load(nullptr)) << mLog.text();
    for (int crop = 0; crop < 9; ++crop)
        mInterface.addActiveCrop(crop);
    // As many cards as the town shows with nine crops.
    for (int uid = 0; uid < 9; ++uid) {
        game::Order order;
        order.mUid = uid;
        // Gives the odd products 1 to 17, a different one on each card and none past the last that
        // has a picture.
        order.mProductType = 2 * uid + 1;
        order.mProductsToCollect = 5;
        mInterface.addOrder(order);
    }
    // Crop 8 is the one whose buttons slide in, which is why sprite 8 of the buy and feed sets is
    // measured below.
    mInterface.mSelectedCrop = 8;
    // Four seconds of frames let cards and buttons come to rest; measured earlier, they would
    // still stick out past the edge they enter by.
    for (int frame = 0; frame < 200; ++frame)
        mInterface.update(0.02f);

    std::vector<Box> boxes;
    for (int crop = 0; crop < 9; ++crop) {
        TSprite* icon = mInterface.mCropSprites.getSprite(crop);
        Box box = boxOf("icon " + std::to_string(crop), icon);
        // Unselected icons hang a tenth above the edge on purpose.
        box.top = std::max(box.top, 0.0f);
        boxes.push_back(box);
    }
    for (int index : mInterface.mVisibleCards)
        boxes.push_back(boxOf("card " + std::to_string(index),
                              &mInterface.mOrderCards[static_cast<size_t>(index)].mCardSprite));
    boxes.push_back(boxOf("menu button", mInterface.mBarSprites.getSprite(game::bar_sprite::menuButton)));
    boxes.push_back(boxOf("money panel", mInterface.mBarSprites.getSprite(game::bar_sprite::moneyPanel)));
    boxes.push_back(boxOf("buy button", mInterface.mBuySprites.getSprite(8)));
    boxes.push_back(boxOf("feed button", mInterface.mFeedSprites.getSprite(8)));

    // Forgives float rounding, since an element set flush at 100 minus its width can end a hair
    // past 100 when the width is added again.
    const float edge = 1e-3f;
    for (const Box& box : boxes) {
        EXPECT_GE(box.left, -edge) << box.name;
        EXPECT_GE(box.top, -edge) << box.name;
        EXPECT_LE(box.right, 100.0f + edge) << box.name;
        EXPECT_LE(box.bottom, 100.0f + edge) << box.name;
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i].name << " and " << boxes[j].name;
}

TEST_P(InterfaceLayout, TheFixedTutorialHintsStandOnTheScreen)
{
    ASSERT_TRUE(mInterface.load(nullptr)) << mLog.text();
    game::Tutorial tutorial(&mInterface, nullptr, nullptr, nullptr);
    zelc::file::TCfgFile save;
    // The save is parsed from text straight into its sections, so no file is needed.
    zelc::file::TCfgFile::parse("[Tutorial]\nCurrent step=0\n", save.mSections);
    ASSERT_TRUE(tutorial.load(save)) << mLog.text();
    // Steps 6 and 7 are not in the list, so nothing here holds their hints to a place.
    for (int step : {0, 1, 2, 3, 4, 5, 8, 9}) {
        Box box = boxOf("hint " + std::to_string(step), tutorial.mSprites.getSprite(step));
        EXPECT_GE(box.left, 0.0f) << box.name;
        EXPECT_GE(box.top, 0.0f) << box.name;
        EXPECT_LE(box.right, 100.0f) << box.name;
        EXPECT_LE(box.bottom, 100.0f) << box.name;
    }
    // The feed hint stands on the buy hint without covering it.
    EXPECT_FALSE(
        overlap(boxOf("4", tutorial.mSprites.getSprite(4)), boxOf("9", tutorial.mSprites.getSprite(9))));
}

// The video modes of the menu's list.
INSTANTIATE_TEST_SUITE_P(EveryMode, InterfaceLayout,
                         testing::Values(std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 720},
                                         std::pair{1280, 768}, std::pair{1280, 800}, std::pair{1366, 768},
                                         std::pair{1440, 900}, std::pair{1600, 1200}, std::pair{1680, 1050},
                                         std::pair{1920, 1080}, std::pair{1920, 1200}),
                         [](const auto& info) {
                             // Gives names such as 1920x1080; GoogleTest accepts only letters,
                             // digits and underscores here, and each name must be unique.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
