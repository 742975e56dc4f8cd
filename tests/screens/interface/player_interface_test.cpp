// The in-level interface on the built data tree at 1920 x 1200: loading and its failures, the
// panel's layout, clicks on icons, cards, buttons and the menu button, the sounds, the money
// texts, the icons and buttons following the selection, the thirst gauges and boar raids.
#include "game/screens/interface/player_interface.h"

#include "tests/screens/interface_fixture.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

using game::PlayerInterface;
using screens_test::EffectId;
using screens_test::InterfaceTest;
using zelc::MouseButton;
using zelc::tv3du::TSprite;

namespace {

const EffectId click{10, 0};
const EffectId water{10, 3};
const EffectId fodder{10, 4};
const EffectId coins{10, 5};

// Starts each test with nine active crops, one order card (index 0, UID 7, product 4), the Apple
// buttons in place and no sounds pending.
class InterfaceInput : public InterfaceTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since everything below works on the interface and sounds of
        // that fixture.
        InterfaceTest::SetUp();
        for (int crop = 0; crop < 9; ++crop)
            mInterface.addActiveCrop(crop);
        mInterface.addOrder(order(7, 4));
        // The plus turns the enum value into its int. Apple is crop 0, so the tests below reach
        // its buttons as buyButton(0) and feedButton(0).
        select(+game::CropType::Apple);
        // Without this the new order's sound would show up in the first check of each test.
        mSounds.played();
    }
    // Selects the crop and runs until its buttons stand in place.
    void select(int crop)
    {
        // The selection is a plain field, and the buttons react to it only in later frames. The
        // old ones slide out before the new ones slide in, so the three seconds cover both ways.
        mInterface.mSelectedCrop = crop;
        run(3.0f);
    }
    TSprite* menuButton() { return mInterface.mBarSprites.getSprite(game::bar_sprite::menuButton); }
    TSprite* icon(int crop) { return mInterface.mCropSprites.getSprite(crop); }
    TSprite* buyButton(int crop) { return mInterface.mBuySprites.getSprite(crop); }
    TSprite* feedButton(int crop) { return mInterface.mFeedSprites.getSprite(crop); }
    // The two numbers rest at -1 rather than 0, because 0 is a valid crop and a valid UID.
    void expectNoClick()
    {
        EXPECT_EQ(mInterface.mClickedCrop, -1);
        EXPECT_EQ(mInterface.mClickedOrderUid, -1);
        EXPECT_FALSE(mInterface.mBuyClicked);
        EXPECT_FALSE(mInterface.mFeedClicked);
        EXPECT_FALSE(mInterface.mMenuClicked);
    }
};

TEST_F(InterfaceTest, LoadingLogsEveryScriptAndFontAndPlacesThePanelAndTheMenuButton)
{
    std::string log = mLog.text();
    const char* lines[] = {
        "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Bar sprites.dat\" SUCCESSFUL",
        "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Order sprites.dat\" SUCCESSFUL",
        "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Crop sprites.dat\" SUCCESSFUL",
        "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Indicator sprites.dat\" "
        "SUCCESSFUL",
        "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Buy sprites.dat\" SUCCESSFUL",
        "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Feed sprites.dat\" SUCCESSFUL",
        "<PlayerInterface: load()> Loading font \"Data\\Fonts\\Interface large.fnt\" SUCCESSFUL",
        "<PlayerInterface: load()> Loading font \"Data\\Fonts\\Interface medium.fnt\" SUCCESSFUL",
        "<PlayerInterface: load()> Loading font \"Data\\Fonts\\Interface small.fnt\" SUCCESSFUL",
    };
    // Each search starts at the previous hit, so the lines must come in this order, though other
    // lines may stand between them.
    size_t at = 0;
    for (const char* line : lines) {
        size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found;
    }
    EXPECT_EQ(log.find("Crop boar"), std::string::npos) << "the raid pictures load without a line";

    TSprite* panel = mInterface.mBarSprites.getSprite(game::bar_sprite::moneyPanel);
    // The panel sits flush in the bottom right corner; the menu button is flush with the right
    // edge and centred on the height.
    EXPECT_FLOAT_EQ(panel->mX + panel->getWidth(), 100.0f);
    EXPECT_FLOAT_EQ(panel->mY + panel->getHeight(), 100.0f);
    TSprite* menu = mInterface.mBarSprites.getSprite(game::bar_sprite::menuButton);
    EXPECT_FLOAT_EQ(menu->mX + menu->getWidth(), 100.0f);
    EXPECT_FLOAT_EQ(menu->mY + menu->getHeight() / 2.0f, 50.0f);
    // Every label carries the failure icon, the second-to-last order sprite.
    TSprite* failIcon = mInterface.mLabelSprites.mSprites[mInterface.mLabelSprites.mSprites.size() - 2];
    EXPECT_EQ(mInterface.mResultLabels[17].mFailIcon.mTexture, failIcon->mTexture);
}

// A copy of the data tree's scripts and fonts with one file missing; the pictures are shared.
using FileAndLine = std::pair<std::string, std::string>;

// Each case works on a temporary copy of the data, so deleting a file leaves the built tree whole
// for the other tests.
class InterfaceLoadFailure : public testing::TestWithParam<FileAndLine> {
protected:
    // The working folder is saved before the body changes it, and the destructor needs it to go
    // back.
    InterfaceLoadFailure() : mSaved(std::filesystem::current_path())
    {
        namespace fs = std::filesystem;
        fs::path game = SORVANE_GAME_DIR;
        // The parent folder has to exist first, as the recursive copy creates its target but not
        // the folders above it.
        fs::create_directories(mRoot.path() / "Data");
        fs::copy(game / "Data/Scripts", mRoot.path() / "Data/Scripts", fs::copy_options::recursive);
        fs::copy(game / "Data/Fonts", mRoot.path() / "Data/Fonts", fs::copy_options::recursive);
        fs::copy(game / "Data/Textures", mRoot.path() / "Data/Textures", fs::copy_options::recursive);
        // The interface opens its files by paths relative to the working folder, so this is what
        // makes it read the copy.
        fs::current_path(mRoot.path());
    }
    // A destructor's body runs before its members are destroyed, so the process has left the
    // temporary folder by the time mRoot goes. Later tests also rely on the old working folder.
    ~InterfaceLoadFailure() override { std::filesystem::current_path(mSaved); }

    testing_support::TempDir mRoot;
    std::filesystem::path mSaved;
    testing_support::HeadlessScreen mScreen{1920, 1200};
    testing_support::LogCapture mLog;
};

TEST_P(InterfaceLoadFailure, StopsAtTheMissingFileWithItsLine)
{
    auto [file, line] = GetParam();
    // Done after the copy and before the load, so exactly one file is missing.
    std::filesystem::remove(mRoot.path() / file);
    PlayerInterface ui;
    EXPECT_FALSE(ui.load(nullptr));
    std::string log = mLog.text();
    // An empty line marks the file whose loading writes nothing to the log; for that case only the
    // return value and the check below count.
    if (!line.empty()) {
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
    // Nothing after the failure was tried.
    EXPECT_EQ(log.find("Interface small.fnt\" SUCCESSFUL"), std::string::npos) << log;
}

// Each pair holds the file to delete, with forward slashes for the file system, and the log line
// expected for it, with the backslashes the interface writes.
INSTANTIATE_TEST_SUITE_P(
    EachFile, InterfaceLoadFailure,
    testing::Values(
        FileAndLine{
            "Data/Scripts/Interface/Bar sprites.dat",
            "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Bar sprites.dat\" FAILED"},
        FileAndLine{
            "Data/Scripts/Interface/Order sprites.dat",
            "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Order sprites.dat\" "
            "FAILED"},
        FileAndLine{
            "Data/Scripts/Interface/Crop sprites.dat",
            "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Crop sprites.dat\" FAILED"},
        FileAndLine{"Data/Scripts/Interface/Crop boar sprites.dat", ""},
        FileAndLine{
            "Data/Scripts/Interface/Indicator sprites.dat",
            "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Indicator sprites.dat\" "
            "FAILED"},
        FileAndLine{
            "Data/Scripts/Interface/Buy sprites.dat",
            "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Buy sprites.dat\" FAILED"},
        FileAndLine{
            "Data/Scripts/Interface/Feed sprites.dat",
            "<PlayerInterface: load()> Loading script \"Data\\Scripts\\Interface\\Feed sprites.dat\" FAILED"},
        FileAndLine{"Data/Fonts/Interface large.fnt",
                    "<PlayerInterface: load()> Loading font \"Data\\Fonts\\Interface large.fnt\" FAILED"},
        FileAndLine{"Data/Fonts/Interface medium.fnt",
                    "<PlayerInterface: load()> Loading font \"Data\\Fonts\\Interface medium.fnt\" FAILED"},
        FileAndLine{"Data/Fonts/Interface small.fnt",
                    "<PlayerInterface: load()> Loading font \"Data\\Fonts\\Interface small.fnt\" FAILED"}),
    // Named by the missing file: its letters and digits only.
    [](const auto& info) {
        // The stem drops folder and extension, and the filter drops spaces, so "Bar sprites.dat"
        // becomes Barsprites. GoogleTest does not accept spaces in a test name.
        std::string name = std::filesystem::path(info.param.first).stem().string();
        // The cast is needed because isalnum is undefined for negative char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST_F(InterfaceInput, ReleasesSetTheFlagOfTheElementUnderTheCursorAndClick)
{
    pointAt(menuButton());
    // The return value says whether the interface took the event; without an argument the left
    // button is meant.
    EXPECT_TRUE(release());
    EXPECT_TRUE(mInterface.mMenuClicked);
    EXPECT_EQ(mInterface.mClickedCrop, -1);
    EXPECT_TRUE(mSounds.played().empty()) << "the menu button makes no sound";

    pointAt(icon(4));
    EXPECT_TRUE(release());
    EXPECT_EQ(mInterface.mClickedCrop, 4);
    // No frame runs between the two releases, so it is the event itself that resets the flags.
    EXPECT_FALSE(mInterface.mMenuClicked) << "each event clears the last one's results";
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{click});

    pointAt(&card(0).mCardSprite);
    EXPECT_TRUE(release());
    EXPECT_EQ(mInterface.mClickedOrderUid, 7);
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{click});

    pointAt(buyButton(0));
    EXPECT_TRUE(release());
    EXPECT_TRUE(mInterface.mBuyClicked);
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{click});

    // Over nothing of the interface.
    pointAt(50.0f, 50.0f);
    // An event over empty ground is not taken, yet it still clears the buy flag set just before.
    EXPECT_FALSE(release());
    expectNoClick();
    EXPECT_TRUE(mSounds.played().empty());
}

TEST_F(InterfaceInput, OnlyTheLeftButtonsReleaseCounts)
{
    pointAt(icon(2));
    // The cursor is on an active icon, so the button alone is the reason for the refusal.
    EXPECT_FALSE(release(MouseButton::Right));
    expectNoClick();
    EXPECT_FALSE(release(MouseButton::Middle));
    expectNoClick();
    EXPECT_TRUE(mSounds.played().empty());
}

TEST_F(InterfaceInput, PressesAreTakenOverIconsCardsAndButtonsButNotOverTheMenuButton)
{
    // Pairs each element with whether a press over it is taken. The menu button is the exception:
    // it answers to its release only.
    struct Case {
        const char* what;
        TSprite* sprite;
        bool taken;
    };
    const Case cases[] = {
        {"crop icon", icon(8), true},         {"order card", &card(0).mCardSprite, true},
        {"buy button", buyButton(0), true},   {"feed button", feedButton(0), true},
        {"menu button", menuButton(), false},
    };
    for (const Case& c : cases) {
        pointAt(c.sprite);
        // The right button is used to show that a press, unlike a release, is not limited to the
        // left one. Taking a press sets no result and plays nothing.
        EXPECT_EQ(press(MouseButton::Right), c.taken) << c.what;
        expectNoClick();
    }
    pointAt(50.0f, 50.0f);
    EXPECT_FALSE(press());
    EXPECT_TRUE(mSounds.played().empty());
}

TEST_F(InterfaceInput, AnIconOnlyCountsWhileItsCropIsActive)
{
    // Replaces the nine crops by two without moving a sprite, so the hit test has to go by this
    // list and not by what lies under the cursor.
    mInterface.mActiveCrops = {0, 1};
    run(0.1f);
    // Icon 5 is not updated any more, but lies where its last frame put it.
    pointAt(icon(5));
    EXPECT_FALSE(press());
    EXPECT_FALSE(release());
}

TEST_F(InterfaceInput, WithoutASelectedCropTheButtonsAreNotThere)
{
    TSprite* buy = buyButton(0);
    // No frame follows, so the buy button still stands under the cursor. The refusal has to come
    // from the missing selection, not from the button's place.
    mInterface.mSelectedCrop = -1;
    pointAt(buy);
    EXPECT_FALSE(press());
    EXPECT_FALSE(release());
    EXPECT_FALSE(mInterface.mBuyClicked);
}

// Covers two plants and two animals, each with the second sound expected next to the click.
TEST_F(InterfaceInput, FeedingPlaysTheClickThenWaterForPlantsOrFodderForAnimals)
{
    struct Case {
        game::CropType crop;
        EffectId second;
    };
    for (Case c : {Case{game::CropType::Apple, water}, Case{game::CropType::Chicken, fodder},
                   Case{game::CropType::Wheat, water}, Case{game::CropType::Sheep, fodder}}) {
        // Only the selected crop's buttons stand on the screen, so the selection must settle
        // before the cursor is put on one.
        select(+c.crop);
        mSounds.played();
        pointAt(feedButton(+c.crop));
        EXPECT_TRUE(release());
        EXPECT_TRUE(mInterface.mFeedClicked);
        // A set shows that both effects were played, not which came first.
        EXPECT_EQ(mSounds.played(), (std::set<EffectId>{click, c.second})) << +c.crop;
    }
}

TEST_F(InterfaceInput, TheSameEventGoesToTheFirstElementThatHoldsTheCursor)
{
    // An order card laid over a crop icon: the icon comes first.
    card(0).mCardSprite.mX = icon(3)->mX;
    card(0).mCardSprite.mY = icon(3)->mY;
    // Half a percent inside the shared corner lies within both sprites. No frame runs before the
    // release, so the card is still where it was put.
    pointAt(icon(3)->mX + 0.5f, icon(3)->mY + 0.5f);
    EXPECT_TRUE(release());
    EXPECT_EQ(mInterface.mClickedCrop, 3);
    EXPECT_EQ(mInterface.mClickedOrderUid, -1);
}

TEST_F(InterfaceInput, EdgesOfASpriteAreInside)
{
    TSprite* target = icon(1);
    // The corners themselves count as hits. Icon 1 is not selected, so its top lies above the
    // screen and the cursor is even accepted at a negative height.
    pointAt(target->mX, target->mY);
    EXPECT_TRUE(press());
    pointAt(target->mX + target->getWidth(), target->mY + target->getHeight());
    EXPECT_TRUE(press());
    // Icons stand 0.2 apart, so 0.01 to the left falls into the gap between icons 0 and 1 and hits
    // neither.
    pointAt(target->mX - 0.01f, target->mY + 1.0f);
    EXPECT_FALSE(press()) << "left of the first icon";
}

TEST_F(InterfaceTest, RisingCashPlaysTheCoinsOnce)
{
    // Sets a known amount to start from; any sound this makes is dropped on the next line.
    mInterface.setCash(100);
    mSounds.played();
    mInterface.setCash(150);
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{coins});
    mInterface.setCash(150);
    EXPECT_TRUE(mSounds.played().empty());
    // Only a rise plays the coins. A lower or equal amount stays silent, but the shown cash still
    // follows it.
    mInterface.setCash(120);
    EXPECT_TRUE(mSounds.played().empty());
    EXPECT_EQ(mInterface.mShownCash, 120);
}

TEST(MoneyTexts, GroupInThreesFromAThousandUp)
{
    struct Case {
        int amount;
        const wchar_t* grouped;
        const wchar_t* plain;
    };
    // Groups are cut from the right: 1234567 becomes 1 234 567 and 10000000 becomes 10 000 000.
    // Grouping starts at 1000, so 999 and negative amounts look the same in both columns, and the
    // largest int has to come through whole.
    const Case cases[] = {
        {0, L"$ 0", L"$ 0"},
        {999, L"$ 999", L"$ 999"},
        {1000, L"$ 1 000", L"$ 1000"},
        {1234, L"$ 1 234", L"$ 1234"},
        {1500, L"$ 1 500", L"$ 1500"},
        {100000, L"$ 100 000", L"$ 100000"},
        {1234567, L"$ 1 234 567", L"$ 1234567"},
        {10000000, L"$ 10 000 000", L"$ 10000000"},
        {2147483647, L"$ 2 147 483 647", L"$ 2147483647"},
        {-5000, L"$ -5000", L"$ -5000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::groupedMoneyText(c.amount), c.grouped) << c.amount;
        EXPECT_EQ(game::plainMoneyText(c.amount), c.plain) << c.amount;
    }
}

TEST_F(InterfaceInput, TheFrameWritesTheMoneyTextsAndTheCardCounts)
{
    // Cash goes through its setter while the others are plain fields; the texts of all of them are
    // read after frames have run.
    mInterface.setCash(1234567);
    mInterface.mGoal = 5000;
    mInterface.mBuyPrice = 1500;
    mInterface.mFeedPrice = 20;
    card(0).mAvailable = 2;
    run(0.1f);
    EXPECT_EQ(mInterface.mCashText, L"$ 1 234 567");
    // Cash and goal are grouped by thousands but the button prices are not, so 5000 has a space
    // where 1500 has none.
    EXPECT_EQ(mInterface.mGoalText, L"$ 5 000");
    EXPECT_EQ(mInterface.mBuyText, L"$ 1500");
    EXPECT_EQ(mInterface.mFeedText, L"$ 20");
    // Two available out of the three the fixture's order asks for.
    EXPECT_EQ(card(0).mText, L"2/3");
}

TEST_F(InterfaceInput, IconsStandInARowWithTheSelectedOneLoweredIntoView)
{
    select(2);
    float width = icon(0)->getWidth();
    for (int crop = 0; crop < 9; ++crop) {
        // There is no gap before the first icon, unlike the order row: with icons 8 wide, crop 3
        // starts at 3 * 8.2 = 24.6.
        EXPECT_FLOAT_EQ(icon(crop)->mX, static_cast<float>(crop) * (width + 0.2f)) << crop;
        // The hang is a tenth of the icon's own height, so an icon 12 high rests at -1.2 and comes
        // down to 0 when selected.
        float expectedY = crop == 2 ? 0.0f : -0.1f * icon(crop)->getHeight();
        EXPECT_FLOAT_EQ(icon(crop)->mY, expectedY) << crop;
    }
    // The next selection moves at 20 percent of the screen per second.
    mInterface.mSelectedCrop = 5;
    // In 0.05 s each icon moves by 1, the new one down from its hang and the old one up from 0.
    // The frame is short so that neither reaches its end.
    mInterface.update(0.05f);
    EXPECT_NEAR(icon(5)->mY, -0.1f * icon(5)->getHeight() + 1.0f, 1e-4f);
    EXPECT_NEAR(icon(2)->mY, -1.0f, 1e-4f);
}

TEST_F(InterfaceInput, ButtonsStandAboveThePanelAndFollowTheSelectedPrices)
{
    TSprite* panel = mInterface.mBarSprites.getSprite(game::bar_sprite::moneyPanel);
    TSprite* buy = buyButton(0);
    TSprite* feed = feedButton(0);
    EXPECT_FLOAT_EQ(buy->mX, 100.0f - buy->getWidth());
    EXPECT_FLOAT_EQ(feed->mX, 100.0f - feed->getWidth());
    // The column is stacked upwards from the panel with gaps of 0.2, buy first and feed on top, so
    // a change in the panel's height moves both.
    EXPECT_FLOAT_EQ(buy->mY, panel->mY - (buy->getHeight() + 0.2f));
    EXPECT_FLOAT_EQ(feed->mY, buy->mY - (feed->getHeight() + 0.2f));
    // Tells whose buttons are out at the moment, which can differ from the selected crop while
    // they change over.
    EXPECT_EQ(mInterface.mButtonsCrop, 0);
    mInterface.mBuyPrice = 40;
    mInterface.update(0.02f);
    EXPECT_EQ(mInterface.mShownBuyPrice, 40) << "standing buttons follow the price every frame";
}

TEST_F(InterfaceInput, AnotherSelectionKeepsTheOldPricesUntilTheOldButtonsHaveLeft)
{
    mInterface.mBuyPrice = 10;
    mInterface.mFeedPrice = 5;
    // Frames have to run so that the shown prices take over 10 and 5 before the selection changes.
    run(0.1f);
    ASSERT_EQ(mInterface.mShownBuyPrice, 10);

    mInterface.mSelectedCrop = 3;
    // Prices and selection change together here; the shown prices must lag behind, or the leaving
    // Apple buttons would carry crop 3's prices.
    mInterface.mBuyPrice = 300;
    mInterface.mFeedPrice = 30;
    float startX = buyButton(0)->mX;
    // Moving right by 80 * 0.1 = 8 percent.
    mInterface.update(0.1f);
    EXPECT_NEAR(buyButton(0)->mX, startX + 8.0f, 1e-4f) << "leaving at 80 percent per second";
    EXPECT_EQ(mInterface.mButtonsCrop, 0);
    EXPECT_EQ(mInterface.mShownBuyPrice, 10);
    EXPECT_EQ(mInterface.mShownFeedPrice, 5);

    // At most two seconds of frames, so buttons that never change over fail the check below
    // instead of looping for good.
    int frames = 0;
    while (mInterface.mButtonsCrop == 0 && frames++ < 100)
        mInterface.update(0.02f);
    EXPECT_EQ(mInterface.mButtonsCrop, 3);
    // The old buttons stop with their left edge exactly on the screen's right one, just out of
    // sight.
    EXPECT_FLOAT_EQ(buyButton(0)->mX, 100.0f);
    EXPECT_FLOAT_EQ(feedButton(0)->mX, 100.0f);
    // The new prices appear in the same frame as the new crop, before its buttons have come into
    // view.
    EXPECT_EQ(mInterface.mShownBuyPrice, 300);
    EXPECT_EQ(mInterface.mShownFeedPrice, 30);

    run(2.0f);
    EXPECT_FLOAT_EQ(buyButton(3)->mX, 100.0f - buyButton(3)->getWidth());
}

TEST_F(InterfaceInput, NoSelectionSendsTheButtonsAway)
{
    mInterface.mSelectedCrop = -1;
    run(2.0f);
    // With no crop to follow, the buttons leave and none replace them.
    EXPECT_EQ(mInterface.mButtonsCrop, -1);
    EXPECT_FLOAT_EQ(buyButton(0)->mX, 100.0f);
}

TEST_F(InterfaceInput, TheThirstGaugeSlidesItsWindowDownAndStaysAtTheIconsLowerRight)
{
    // The template keeps the unshifted texture window, and the gauge is worked out from it. Were
    // the gauge moved from its own last state, the shifts of repeated calls would add up.
    TSprite* templ = mInterface.mIndicatorTemplates.getSprite(4);
    TSprite* gauge = mInterface.mIndicatorSprites.getSprite(4);
    TSprite* crop = icon(4);
    struct Case {
        float value;
        float sourceShift; // texture pixels
    };
    for (Case c : {Case{0.0f, 0.0f}, Case{50.0f, 0.5f}, Case{100.0f, 1.0f}}) {
        // No frame is run, so the call itself has to place the gauge.
        mInterface.setCropIndicator(4, c.value);
        // The shift is a share of the window's height. With a window of 60 texture pixels, a value
        // of 50 moves it by 30, which is 30 / 12 = 2.5 percent on the screen.
        float shift = c.sourceShift * templ->mTextureHeight;
        EXPECT_FLOAT_EQ(gauge->mTextureX, templ->mTextureX) << c.value;
        EXPECT_FLOAT_EQ(gauge->mTextureY, templ->mTextureY + shift) << c.value;
        EXPECT_FLOAT_EQ(gauge->mTextureHeight, templ->mTextureHeight) << c.value;
        // The gauge starts 80.5 percent across the icon.
        EXPECT_FLOAT_EQ(gauge->mX, crop->mX + crop->getWidth() - 0.195f * crop->getWidth()) << c.value;
        // At 1920 x 1200 a texture pixel is 1/12 percent of the height.
        EXPECT_NEAR(gauge->mY, crop->mY + 0.74f * crop->getHeight() + shift / 12.0f - gauge->getHeight(),
                    1e-4f)
            << c.value;
    }
}

TEST_F(InterfaceInput, ARaidedCropsIconCarriesTheBoarPicture)
{
    TSprite* boar = mInterface.mCropBoarSprites.getSprite(6);
    // Parked off the screen by hand, so that finding it on the icon proves rendering put it there.
    boar->mX = boar->mY = -50.0f;
    mInterface.setBoarRaid(6, true);
    mInterface.render();
    EXPECT_FLOAT_EQ(boar->mX, icon(6)->mX);
    EXPECT_FLOAT_EQ(boar->mY, icon(6)->mY);
    mInterface.setBoarRaid(6, false);
    mInterface.setBoarRaid(12, true); // out of the list: ignored
    // With the raid over, rendering must leave the picture alone, so the parked value has to
    // survive.
    boar->mX = -50.0f;
    mInterface.render();
    EXPECT_FLOAT_EQ(boar->mX, -50.0f);
}

TEST_F(InterfaceInput, TheMarkerStandsOnItsCropsIcon)
{
    // The marker is placed by the drawing call itself, from wherever the icon stands, so no frame
    // is needed in between.
    mInterface.renderCropMarker(3);
    TSprite* marker = mInterface.mBarSprites.getSprite(game::bar_sprite::newCropMarker);
    EXPECT_FLOAT_EQ(marker->mX, icon(3)->mX + 0.15f * icon(3)->getWidth());
    EXPECT_FLOAT_EQ(marker->mY, icon(3)->mY + 0.25f * icon(3)->getHeight());
    mInterface.renderCropMarker(40); // no such icon: nothing
}

} // namespace
