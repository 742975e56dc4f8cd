// The tutorial on the built data tree with a loaded interface, a farm of nine bare crops and a
// town: the saved step, the hints' places, what each step waits for, its cue, and the endings.
#include "game/screens/interface/tutorial.h"

#include "framework/cfg_file.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "tests/screens/interface_fixture.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using game::CropType;
using game::Tutorial;
using screens_test::EffectId;
using screens_test::InterfaceTest;
using zelc::MouseButton;
using zelc::tv3du::TSprite;

namespace {

// The expected effect is compared with the whole set that played() returns, so equality also
// proves that no other effect sounded. Reading the set empties it, and that is how the tests tell
// a cue played once from one repeated every frame.
const EffectId cue{13, 0};

zelc::file::TCfgFile savedGame(const std::string& text)
{
    zelc::file::TCfgFile file;
    // The text is parsed straight into the sections, so no save file has to exist on disk.
    zelc::file::TCfgFile::parse(text, file.mSections);
    return file;
}

// The farm section stands first, so the tutorial has to find its own section by name and not by
// position.
std::string savedStep(int step)
{
    return "[Farm]\nCash=10\n\n[Tutorial]\nCurrent step=" + std::to_string(step) + "\n\n";
}

// Each test loads a step, drives it with clicks and frames, then reads the tutorial's step, flags
// and hint sprites. Conditions such as an order, a thirsty crop or a caught boar are written
// directly into the town and the crops, so no real game time has to pass before they arise.
class TutorialTest : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        // The crops are added in type order, which lets the tests use a crop's number as the index
        // of its icon, buy button and feed button. The farm gets plain pointers; the fixture keeps
        // ownership.
        for (int type = 0; type < game::cropCount; ++type) {
            auto kind = static_cast<game::CropKind>(game::cropKinds[static_cast<size_t>(type)]);
            mCrops[static_cast<size_t>(type)] =
                std::make_unique<game::Crop>(static_cast<CropType>(type), kind, nullptr);
            mFarm.mCrops[static_cast<size_t>(type)] = mCrops[static_cast<size_t>(type)].get();
            mInterface.addActiveCrop(type);
        }
    }
    // The farm's pointers are cleared while the crops still exist, so the farm is destroyed
    // without a pointer to objects that belong to the fixture.
    void TearDown() override { mFarm.mCrops = {}; }

    // Loads the tutorial at that step and lets its first frame pass.
    void loadAt(int step)
    {
        zelc::file::TCfgFile save = savedGame(savedStep(step));
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(mTutorial.load(save)) << mLog.text();
        // The pointer is parked away from the elements, so a plain click() after loading counts as
        // a click on nothing.
        pointAtNothing();
        mSounds.played();
    }
    // A release that the interface saw first, as the play state passes it on.
    void click()
    {
        zelc::Event release = screens_test::buttonUp(MouseButton::Left);
        mInterface.handleEvent(release);
        mTutorial.handleEvent(release);
    }
    void clickOn(TSprite* sprite)
    {
        pointAt(sprite);
        click();
    }
    void clickElsewhere() { clickOn(nullptr); }
    void pointAtNothing() { pointAt(50.0f, 60.0f); }
    void frames(float seconds, float dt = 0.02f)
    {
        // Adding a half before the cut rounds to the nearest count: 0.5 s at 0.02 s gives 25
        // frames even if the division lands just below 25.
        int count = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < count; ++i) {
            mInterface.update(dt);
            mTutorial.update(dt);
        }
    }
    TSprite* hint(int step) { return mTutorial.mSprites.getSprite(step); }
    game::Crop& crop(CropType type) { return *mCrops[static_cast<size_t>(+type)]; }
    // The farm and the interface each hold their own selected crop. Both are set, or the tutorial
    // and the buttons could disagree about which crop is meant.
    void select(CropType type)
    {
        mFarm.mSelectedCrop = +type;
        mInterface.mSelectedCrop = +type;
    }

    // Members are destroyed in reverse order, so the tutorial goes before the town and farm it
    // points to, and the farm before the crops. Keep this order when adding members.
    std::array<std::unique_ptr<game::Crop>, game::cropCount> mCrops;
    game::Farm mFarm;
    game::Town mTown{&mInterface};
    Tutorial mTutorial{&mInterface, &mFarm, &mTown, &mSounds.mPlayer};
};

TEST_F(TutorialTest, TheSavedSectionIsTheStepUnderItsName)
{
    loadAt(9);
    std::string text = "[Farm]\n\n";
    text += testing_support::savedBlock(mTutorial);
    EXPECT_EQ(text, "[Farm]\n\n[Tutorial]\nCurrent step=9\n\n");
}

TEST_F(TutorialTest, ASavedStepComesBackAndItsHintFadesIn)
{
    // A new tutorial for each step keeps fades from an earlier load out of the check. Steps 11 and
    // 13 are endings, so only their saved text and the common sprite state are checked.
    for (int step : {0, 4, 8, 11, 13}) {
        Tutorial tutorial(&mInterface, &mFarm, &mTown, &mSounds.mPlayer);
        zelc::file::TCfgFile save = savedGame(savedStep(step));
        ASSERT_TRUE(tutorial.load(save));
        std::string text = testing_support::savedBlock(tutorial);
        EXPECT_EQ(text, "[Tutorial]\nCurrent step=" + std::to_string(step) + "\n\n");
        if (step <= 10) {
            EXPECT_EQ(tutorial.mSprites.getSprite(step)->mFadeDirection, 1) << step;
        }
        for (TSprite* sprite : tutorial.mSprites.mSprites) {
            EXPECT_EQ(sprite->mAlpha, 0.0f);
            // The top byte of the colour is the alpha, so this is white and fully transparent. At
            // 800 alpha units a second a fade over 255 takes about 0.32 s, which is why the tests
            // wait 0.5 s for a hint to be fully in or out.
            EXPECT_EQ(sprite->mColor, 0x00FFFFFFu);
            EXPECT_EQ(sprite->mFadeSpeed, 800.0f);
        }
    }
}

TEST_F(TutorialTest, TheKeyOfTheStepIsNotRead)
{
    zelc::file::TCfgFile save = savedGame("[Tutorial]\nSomething else=4\n");
    ASSERT_TRUE(mTutorial.load(save));
    EXPECT_EQ(mTutorial.mStep, 4);
}

TEST_F(TutorialTest, ASavedGameWithoutTheSectionFailsTheLoad)
{
    // The third text has the section's header but no value in it, and that counts as missing too.
    for (const char* text : {"[Farm]\nCash=10\n", "", "[Tutorial]\n\n[Farm]\nCash=1\n"}) {
        zelc::file::TCfgFile save = savedGame(text);
        Tutorial tutorial(&mInterface, &mFarm, &mTown, &mSounds.mPlayer);
        EXPECT_FALSE(tutorial.load(save)) << text;
    }
    EXPECT_NE(mLog.text().find("<Tutorial: load()> Can't get tutorial section"), std::string::npos);
}

TEST_F(TutorialTest, WithoutItsHintsTheLoadFails)
{
    testing_support::TempDir empty;
    std::filesystem::path saved = std::filesystem::current_path();
    // Sprites are looked up relative to the working folder, so an empty one makes them fail while
    // the saved step itself is valid.
    std::filesystem::current_path(empty.path());
    zelc::file::TCfgFile save = savedGame(savedStep(2));
    Tutorial tutorial(&mInterface, &mFarm, &mTown, &mSounds.mPlayer);
    EXPECT_FALSE(tutorial.load(save));
    // The folder is restored before the temporary one is removed at the end of the test. The check
    // above is an EXPECT so that this line is reached even when it fails.
    std::filesystem::current_path(saved);
    EXPECT_NE(mLog.text().find("<Tutorial: load()> Loading sprites FAILED"), std::string::npos);
}

TEST_F(TutorialTest, SavedStepsThreeAndSevenRestoreTheMarkerAndTheTopHint)
{
    // Loading has to repeat what entering the step by a click would do: step 3 puts up the
    // carrot's marker, step 7 places its hint at the top.
    loadAt(3);
    EXPECT_TRUE(crop(CropType::Carrot).mShowIndicator);
    loadAt(7);
    EXPECT_FLOAT_EQ(hint(7)->mX, 50.0f - hint(7)->getWidth() / 2.0f);
    EXPECT_FLOAT_EQ(hint(7)->mY, 5.0f);
}

// Hints 6 and 10 are left out because they follow a product and a machine.
TEST_F(TutorialTest, TheFixedHintsStandByTheElementsTheyPointAt)
{
    loadAt(0);
    TSprite* menu = mInterface.mBarSprites.getSprite(game::bar_sprite::menuButton);
    TSprite* panel = mInterface.mBarSprites.getSprite(game::bar_sprite::moneyPanel);
    TSprite* appleIcon = mInterface.mCropSprites.getSprite(0);
    TSprite* appleBuy = mInterface.mBuySprites.getSprite(0);
    TSprite* cardBackground = mInterface.mLabelSprites.mSprites.back();
    auto at = [&](int step, float x, float y) {
        EXPECT_FLOAT_EQ(hint(step)->mX, x) << step;
        EXPECT_FLOAT_EQ(hint(step)->mY, y) << step;
    };
    float w = hint(0)->getWidth(), h = hint(0)->getHeight(); // every hint has one size here
    at(0, 50.0f - w / 2.0f, 50.0f - h / 2.0f);
    at(1, menu->mX - w, menu->mY);
    at(2, 2.0f, appleIcon->getHeight() + 1.0f);
    at(3, 2.0f, appleIcon->getHeight() + 1.0f);
    float hint4Y = panel->mY - 1.1f * h;
    // The hint stays left of the buy button with a gap of a twentieth of its own width: a button
    // 10 wide and a hint 20 wide give 100 - 10 - 21 = 69.
    at(4, 100.0f - appleBuy->getWidth() - 1.05f * w, hint4Y);
    at(5, 2.0f, 100.0f - cardBackground->getHeight() - 1.1f * h);
    at(8, 50.0f - w / 2.0f, 25.0f - h / 2.0f);
    // One hint height above hint 4, in the same column.
    at(9, 100.0f - appleBuy->getWidth() - 1.05f * w, hint4Y - h);
}

TEST_F(TutorialTest, TheFirstStepsAdvanceByClicksAndPlayTheirCueOnce)
{
    loadAt(0);
    frames(0.1f);
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{cue});
    frames(0.1f);
    EXPECT_TRUE(mSounds.played().empty());
    EXPECT_GT(hint(0)->mAlpha, 0.0f);

    pointAtNothing();
    click();
    EXPECT_EQ(mTutorial.mStep, 1);
    EXPECT_EQ(hint(0)->mFadeDirection, -1);
    frames(0.5f);
    EXPECT_EQ(hint(0)->mAlpha, 0.0f) << "the previous hint fades out";
    EXPECT_EQ(hint(1)->mAlpha, 255.0f);
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{cue});

    click();
    EXPECT_EQ(mTutorial.mStep, 2) << "a click beside the icons";
    click();
    EXPECT_EQ(mTutorial.mStep, 2) << "step 2 waits for a crop icon";
    // The marker goes up on the carrot whichever icon is clicked; the next test uses icon 1 with
    // the same result.
    clickOn(mInterface.mCropSprites.getSprite(4));
    EXPECT_EQ(mTutorial.mStep, 3);
    EXPECT_TRUE(crop(CropType::Carrot).mShowIndicator);
    pointAtNothing();
    click();
    EXPECT_EQ(mTutorial.mStep, 4);
    EXPECT_FALSE(crop(CropType::Carrot).mShowIndicator);
}

TEST_F(TutorialTest, AnIconClickedAtStepOneGoesStraightToTheMarker)
{
    loadAt(1);
    // Half a second brings hint 1 to full alpha and its fade direction back to 0, which the check
    // after the click relies on.
    frames(0.5f);
    clickOn(mInterface.mCropSprites.getSprite(1));
    EXPECT_EQ(mTutorial.mStep, 3);
    EXPECT_TRUE(crop(CropType::Carrot).mShowIndicator);
    EXPECT_EQ(hint(3)->mFadeDirection, 1);
    EXPECT_EQ(hint(1)->mFadeDirection, 0) << "hint 1 just stops being drawn";
    // Drops the cue of step 1, so the next check hears only that of step 3.
    mSounds.played();
    frames(0.1f);
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{cue});
}

TEST_F(TutorialTest, StepFourWaitsForTheBuyButton)
{
    loadAt(4);
    select(CropType::Carrot);
    frames(2.0f);
    pointAtNothing();
    click();
    EXPECT_EQ(mTutorial.mStep, 4);
    // The feed button of the selected crop is not enough; only its buy button moves the step on.
    clickOn(mInterface.mFeedSprites.getSprite(1));
    EXPECT_EQ(mTutorial.mStep, 4);
    clickOn(mInterface.mBuySprites.getSprite(1));
    EXPECT_EQ(mTutorial.mStep, 5);
}

TEST_F(TutorialTest, StepFiveShowsNothingUntilTheTownHasAnOrder)
{
    loadAt(5);
    frames(0.5f);
    EXPECT_EQ(hint(5)->mAlpha, 0.0f);
    EXPECT_TRUE(mSounds.played().empty());

    // The order goes straight into the town. Until then both the hint and its cue are held back,
    // so the cue sounds when the hint appears and not when the step begins.
    mTown.mOrders.push_back(order(1, 2));
    frames(0.5f);
    EXPECT_EQ(hint(5)->mAlpha, 255.0f);
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{cue});
    click();
    EXPECT_EQ(mTutorial.mStep, 6);
    // Step 6 begins with its hint marked hidden, and an update shows it once there is a product to
    // stand on.
    EXPECT_TRUE(mTutorial.mDragHintHidden);
    EXPECT_EQ(hint(5)->mFadeDirection, -1);
}

TEST_F(TutorialTest, StepSixStandsOnTheFirstProductAndHidesWithoutOne)
{
    loadAt(6);
    select(CropType::Apple);
    frames(0.2f);
    EXPECT_EQ(hint(6)->mAlpha, 0.0f);
    click();
    EXPECT_EQ(mTutorial.mStep, 6) << "nothing to drag: the click does nothing";

    game::Product& product = crop(CropType::Apple).mField.mProducts.emplace_back();
    product.mGone = false;
    product.mSprite.mX = 40.0f;
    product.mSprite.mY = 60.0f;
    frames(0.1f);
    EXPECT_FALSE(mTutorial.mDragHintHidden);
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{cue});
    EXPECT_GT(hint(6)->mAlpha, 0.0f);
    EXPECT_FLOAT_EQ(hint(6)->mX, 40.0f - hint(6)->getWidth() / 2.0f);
    // The hint's bottom edge rests on the product's position, centred across it.
    EXPECT_FLOAT_EQ(hint(6)->mY, 60.0f - hint(6)->getHeight());

    // The product stays in the list with only its flag changed, so the tutorial must skip gone
    // products and not just look for an empty list.
    product.mGone = true;
    frames(0.5f);
    EXPECT_TRUE(mTutorial.mDragHintHidden);
    EXPECT_EQ(hint(6)->mAlpha, 0.0f);

    product.mGone = false;
    frames(0.5f);
    click();
    EXPECT_EQ(mTutorial.mStep, 7);
    EXPECT_FLOAT_EQ(hint(7)->mY, 5.0f);
}

TEST_F(TutorialTest, StepSevensClickSendsTheBoarAndStepEightWaitsForIt)
{
    loadAt(7);
    select(CropType::Tomato);
    game::Boar& boar = crop(CropType::Tomato).mBoar;
    boar.mAttackInterval = 45;
    click();
    EXPECT_EQ(mTutorial.mStep, 8);
    // The click sets the timer to the full interval, turned from seconds into milliseconds: 45 x
    // 1000.
    EXPECT_EQ(boar.mAttackTimer, 45000);

    frames(0.5f);
    EXPECT_EQ(hint(8)->mAlpha, 0.0f);
    EXPECT_TRUE(mSounds.played().empty());
    boar.mEating = true;
    frames(0.5f);
    EXPECT_EQ(hint(8)->mAlpha, 255.0f);
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{cue});

    click();
    EXPECT_EQ(mTutorial.mStep, 8) << "the boar is not caught yet";
    // An eating boar only brings the hint up; the click counts once a boar waits for the truck.
    boar.mWaitingForTruck = true;
    click();
    EXPECT_EQ(mTutorial.mStep, 9);
}

// The boar a player catches may raid another crop than the selected one: the hint has done
// its work all the same, and leaves.
TEST_F(TutorialTest, StepEightEndsWithAnyBoarCaught)
{
    loadAt(8);
    select(CropType::Tomato);
    // This boar was never set eating, so the step can also end before its hint has been shown.
    crop(CropType::Wheat).mBoar.mWaitingForTruck = true;
    click();
    EXPECT_EQ(mTutorial.mStep, 9);
}

TEST_F(TutorialTest, AFeedClickBeforeAnyThirstEndsTheTutorialAtOnce)
{
    loadAt(9);
    select(CropType::Apple);
    frames(2.0f);
    EXPECT_FALSE(mTutorial.mFeedHintShown);
    clickOn(mInterface.mFeedSprites.getSprite(0));
    // No hint is on screen to fade out, so the step jumps from 9 to 11 within the click itself.
    EXPECT_EQ(mTutorial.mStep, 11);
    EXPECT_EQ(mTutorial.mPreviousStep, 9);
}

TEST_F(TutorialTest, AfterTheFeedHintHasShownTheTutorialEndsWhenItHasFaded)
{
    loadAt(9);
    select(CropType::Apple);
    frames(2.0f);
    EXPECT_EQ(hint(9)->mAlpha, 0.0f) << "no thirsty crop yet";
    // The thirsty crop is not the selected one: thirst on another crop is enough to show the hint.
    crop(CropType::Wheat).mField.mThirst = 85.0f;
    frames(0.5f);
    EXPECT_TRUE(mTutorial.mFeedHintShown);
    EXPECT_EQ(hint(9)->mAlpha, 255.0f);

    pointAtNothing();
    click();
    EXPECT_EQ(mTutorial.mStep, 9) << "only the feed button counts";
    clickOn(mInterface.mFeedSprites.getSprite(0));
    // With the hint visible, the click only starts its departure. The step stays at 9 until an
    // update finds the fade finished.
    EXPECT_TRUE(mTutorial.mFeedHintLeaving);
    EXPECT_EQ(mTutorial.mStep, 9);
    crop(CropType::Wheat).mField.mThirst = 0.0f;
    frames(0.5f);
    EXPECT_EQ(mTutorial.mStep, 11);
    EXPECT_FALSE(mTutorial.mFeedHintLeaving);
}

TEST_F(TutorialTest, DrawingTheFeedHintDoesNotMarkItShown)
{
    loadAt(9);
    select(CropType::Apple);
    crop(CropType::Wheat).mField.mThirst = 85.0f;
    // Render runs here before any update, with a thirsty crop already present, so a flag set while
    // drawing would be caught.
    mTutorial.render();
    EXPECT_FALSE(mTutorial.mFeedHintShown) << "only a frame's update shows it";
    frames(0.1f);
    EXPECT_TRUE(mTutorial.mFeedHintShown);
}

TEST_F(TutorialTest, AMachineCropAtStepNineOpensTheMachineHintAboveTheMachine)
{
    loadAt(9);
    crop(CropType::Cow).mProcessingMachine.mInstalled = true;
    select(CropType::Cow);
    frames(0.5f);
    EXPECT_EQ(mTutorial.mStep, 10);
    EXPECT_EQ(mTutorial.mPreviousStep, 9);
    EXPECT_TRUE(mTutorial.mMachineHintShown);
    EXPECT_EQ(hint(10)->mAlpha, 255.0f);
    glm::vec2 input = crop(CropType::Cow).mProcessingMachine.mInputScreenPosition;
    EXPECT_FLOAT_EQ(hint(10)->mX, input.x - hint(10)->getWidth() / 2.0f);
    // The hint is centred on the machine's input and then raised by 20 percent of the screen.
    EXPECT_FLOAT_EQ(hint(10)->mY, input.y - hint(10)->getHeight() / 2.0f - 20.0f);

    click();
    EXPECT_TRUE(mTutorial.mMachineHintLeaving);
    frames(0.5f);
    EXPECT_EQ(mTutorial.mStep, 9) << "back to the feed step";
    EXPECT_EQ(mTutorial.mPreviousStep, 10);
    // The cow and its machine are still selected, so only the shown flag keeps step 10 from
    // opening again.
    frames(0.5f);
    EXPECT_EQ(mTutorial.mStep, 9) << "the machine hint opens once";

    clickOn(mInterface.mFeedSprites.getSprite(+CropType::Cow));
    EXPECT_EQ(mTutorial.mStep, 11);
    // With the machine hint already used, the previous step becomes 11 as well; it stays 9 when
    // the tutorial ends before that hint was shown.
    EXPECT_EQ(mTutorial.mPreviousStep, 11);
}

TEST_F(TutorialTest, AfterTheEndTheMachineHintStillOpensOnceAndEndsAtThirteen)
{
    loadAt(9);
    select(CropType::Apple);
    frames(0.1f);
    clickOn(mInterface.mFeedSprites.getSprite(0));
    ASSERT_EQ(mTutorial.mStep, 11);
    // The machine appears only after step 11 is reached, so the hint has to open from the finished
    // state. Its click then leads to 13, not back to 9 or 11.
    crop(CropType::Sheep).mProcessingMachine.mInstalled = true;
    select(CropType::Sheep);
    frames(0.5f);
    EXPECT_EQ(mTutorial.mStep, 10);
    click();
    frames(0.5f);
    EXPECT_EQ(mTutorial.mStep, 13);
    mTutorial.render(); // nothing above 11
}

TEST_F(TutorialTest, AReloadedFinishedTutorialNoLongerOpensTheMachineHint)
{
    // The save holds the current step alone, so the previous step that a running game still
    // remembers at 11 is lost on reloading.
    loadAt(11);
    crop(CropType::Sheep).mProcessingMachine.mInstalled = true;
    select(CropType::Sheep);
    frames(0.5f);
    EXPECT_EQ(mTutorial.mStep, 11);
}

TEST_F(TutorialTest, OutOfRangeSavedStepsDoNothing)
{
    // The load accepts these values and keeps them unchanged. Since the step also serves as a
    // sprite index, -4 and 40 check that updating, clicking and drawing leave the hints alone, and
    // 12 is the unused number between the two endings.
    for (int step : {-4, 12, 40}) {
        loadAt(step);
        frames(0.2f);
        click();
        mTutorial.render();
        EXPECT_EQ(mTutorial.mStep, step);
    }
}

} // namespace
