// The order row at 1920 x 1200: cards rising into their slots, sliding left when a card before
// them leaves, dropping out when finished, their time bars, reuse of free cards, the reward and
// failure labels, the sounds, and the calls the farm and the town make on the cards.
#include "game/screens/interface/player_interface.h"

#include "tests/screens/interface_fixture.h"

#include <gtest/gtest.h>

#include <set>

using game::card_state::leaving;
using game::card_state::shown;
using screens_test::EffectId;
using screens_test::InterfaceTest;
using zelc::tv3du::TSprite;

namespace {

// Free gets a name of its own here, because a using declaration for it could clash with the C
// library's free function.
constexpr int freeState = game::card_state::free;
// Group first, then the effect within the group. Group 10 is one of those the recorder watches.
const EffectId finishedOrder{10, 1};
const EffectId newOrder{10, 2};

using OrderRow = InterfaceTest;

// A gap of 0.2 stands before the first card and between neighbours: with cards 10 wide, slot 2
// starts at 0.2 + 2 * 10.2 = 20.6.
float slotX(float cardWidth, int slot)
{
    return 0.2f + static_cast<float>(slot) * (cardWidth + 0.2f);
}

TEST_F(OrderRow, NewCardsTakeTheNextSlotsAndRiseFromBelowTheScreen)
{
    mInterface.addOrder(order(3, 2));
    // The arguments are UID, product and amount to collect, as the checks on card 1 below read
    // them back.
    mInterface.addOrder(order(5, 9, 4));
    // Two orders leave one entry, because a set merges repeated plays; how often the sound was
    // played is not tested here.
    EXPECT_EQ(mSounds.played(), std::set<EffectId>{newOrder});
    ASSERT_EQ(mInterface.mVisibleCards, (std::vector<int>{0, 1}));
    EXPECT_EQ(card(1).mOrderUid, 5);
    EXPECT_EQ(card(1).mState, shown);
    EXPECT_EQ(card(1).mProductType, 9);
    EXPECT_EQ(card(1).mToCollect, 4);
    EXPECT_EQ(card(1).mAvailable, 0);
    EXPECT_EQ(card(1).mElapsedMs, 0);
    // The top of the card lies on the bottom edge of the screen, so nothing of it shows before the
    // first frame.
    EXPECT_FLOAT_EQ(card(1).mCardSprite.mY, 100.0f);

    // In a tenth of a second the card climbs 8 of the 100 percent, while its horizontal place is
    // set without any sliding.
    mInterface.update(0.1f);
    float width = card(0).mCardSprite.getWidth();
    EXPECT_FLOAT_EQ(card(0).mCardSprite.mX, slotX(width, 0)) << "a new card takes its slot at once";
    EXPECT_FLOAT_EQ(card(1).mCardSprite.mX, slotX(width, 1));
    EXPECT_NEAR(card(1).mCardSprite.mY, 92.0f, 1e-4f) << "rising at 80 percent per second";

    run(1.0f);
    TSprite& sprite = card(1).mCardSprite;
    // The rise stops exactly when the card's bottom meets the screen's, without overshooting by
    // part of a frame.
    EXPECT_FLOAT_EQ(sprite.mY, 100.0f - sprite.getHeight());
    // The picture is centred on the card, its bottom 0.5 above the card's; the bar lies on it.
    TSprite& icon = card(1).mProductIcon;
    EXPECT_FLOAT_EQ(icon.mX, sprite.mX + sprite.getWidth() / 2.0f - icon.getWidth() / 2.0f);
    EXPECT_FLOAT_EQ(icon.mY, sprite.mY + sprite.getHeight() - icon.getHeight() - 0.5f);
    EXPECT_FLOAT_EQ(card(1).mTimeBar.mX, icon.mX);
    EXPECT_FLOAT_EQ(card(1).mTimeBar.mY, icon.mY);
    EXPECT_EQ(card(1).mText, L"0/4");
}

TEST_F(OrderRow, TheTimeBarIsCutAwayFromTheTopAsTimeRunsOut)
{
    mInterface.addOrder(order(1, 4));
    run(1.0f);
    // The order sprites come in pairs, the picture of product p at 2p and its bar at 2p + 1. So 9
    // is the bar of product 4, and 22 further down is the picture of product 11.
    TSprite* source = mInterface.mOrderSprites.getSprite(9);
    game::OrderCard& shownCard = card(0);
    for (float progress : {0.0f, 25.0f, 100.0f}) {
        // Progress is written by hand; the next update derives the bar from it and from the
        // untouched source sprite.
        shownCard.mProgress = progress;
        mInterface.update(0.02f);
        // The texture window moves down and keeps its height. With a window of 96 texture pixels,
        // progress 25 shifts it by 24, which is 24 / 12 = 2 percent on the screen.
        float shift = progress / 100.0f * source->mTextureHeight;
        EXPECT_FLOAT_EQ(shownCard.mTimeBar.mTextureY, source->mTextureY + shift) << progress;
        EXPECT_FLOAT_EQ(shownCard.mTimeBar.mTextureHeight, source->mTextureHeight) << progress;
        // What is left keeps its place on the screen: 12 texture pixels a percent at this size.
        EXPECT_NEAR(shownCard.mTimeBar.mY, shownCard.mProductIcon.mY + shift / 12.0f, 1e-4f) << progress;
    }
}

TEST_F(OrderRow, WhenTheLeftCardLeavesTheRightOneSlidesIntoItsSlot)
{
    mInterface.addOrder(order(3, 2));
    mInterface.addOrder(order(5, 6));
    run(1.5f);
    float width = card(0).mCardSprite.getWidth();
    // The second argument is the reward; a positive one plays the finished sound and starts the
    // rising money text.
    mInterface.finishOrder(3, 30);
    EXPECT_EQ(mSounds.played(), (std::set<EffectId>{newOrder, finishedOrder}));
    EXPECT_EQ(card(0).mState, leaving);
    EXPECT_EQ(mInterface.findOrderCard(3), -1) << "a leaving card is not found";

    // The frame limit keeps a card that never gets free from hanging the test; the ASSERT after
    // the loop then reports it.
    int frames = 0;
    while (card(0).mState != freeState && frames++ < 200)
        mInterface.update(0.02f);
    ASSERT_EQ(card(0).mState, freeState);
    // The list holds card indexes in row order. Card 0 leaves this list but stays in the card
    // array, free for reuse.
    EXPECT_EQ(mInterface.mVisibleCards, std::vector<int>{1});
    float before = card(1).mCardSprite.mX;
    EXPECT_FLOAT_EQ(before, slotX(width, 1)) << "it waited for the next frame";
    mInterface.update(0.02f);
    // One frame of 0.02 s at 80 percent per second is 1.6.
    EXPECT_NEAR(card(1).mCardSprite.mX, before - 1.6f, 1e-4f);
    run(1.0f);
    EXPECT_FLOAT_EQ(card(1).mCardSprite.mX, slotX(width, 0));
}

TEST_F(OrderRow, ACardFinishedWhileRisingDropsFromWhereItIs)
{
    mInterface.addOrder(order(3, 2));
    mInterface.update(0.05f);
    // About 96 after 0.05 s, far from the resting place. The next frame has to add 1.6 to this
    // value, so the card neither finishes its rise nor jumps first.
    float y = card(0).mCardSprite.mY;
    mInterface.finishOrder(3, 10);
    mInterface.update(0.02f);
    EXPECT_NEAR(card(0).mCardSprite.mY, y + 1.6f, 1e-4f);
}

TEST_F(OrderRow, ARewardRisesAndFadesCentredOnItsCard)
{
    mInterface.addOrder(order(3, 2));
    run(1.5f);
    TSprite& sprite = card(0).mCardSprite;
    mInterface.finishOrder(3, 30);
    // A label has the same index as the card it came from. The reference stays bound through the
    // updates below, so each check reads the current state.
    const game::OrderResultLabel& label = mInterface.mResultLabels[0];
    EXPECT_EQ(std::wstring(label.mText), L"+30$");
    EXPECT_FALSE(label.mFailed);
    float textWidth = mInterface.mLargeFont.getWidth(L"+30$", 0.6f);
    EXPECT_FLOAT_EQ(label.mTextX, sprite.mX + sprite.getWidth() / 2.0f - textWidth / 2.0f);
    float startY = label.mTextY;
    EXPECT_FLOAT_EQ(label.mTextAlpha, 255.0f);

    // Half a second lifts the text by 2, or 4 percent per second, and takes 50 from an alpha of
    // 255, or 100 per second.
    mInterface.update(0.5f);
    EXPECT_NEAR(label.mTextY, startY - 2.0f, 1e-4f);
    EXPECT_NEAR(label.mTextAlpha, 205.0f, 1e-3f);
    // Now 2.45 s have passed and about 10 of the alpha is left; the next 0.1 s uses it up. The
    // checks cast to int, so a remainder below 1 counts as faded.
    run(1.95f, 0.05f);
    EXPECT_GT(static_cast<int>(label.mTextAlpha), 0) << "still there after 2.5 s minus a frame";
    run(0.1f, 0.05f);
    EXPECT_EQ(static_cast<int>(label.mTextAlpha), 0);
    float stopped = label.mTextY;
    mInterface.update(0.5f);
    EXPECT_FLOAT_EQ(label.mTextY, stopped) << "a faded label stands still";
}

TEST_F(OrderRow, AnExpiredOrderLeavesTheFailureIconFadingAtAHundredASecond)
{
    mInterface.addOrder(order(3, 2));
    mInterface.addOrder(order(4, 3));
    run(1.5f);
    TSprite& sprite = card(1).mCardSprite;
    // A reward of 0 marks the order as failed, and the label then shows the icon instead of a
    // money text.
    mInterface.finishOrder(4, 0);
    game::OrderResultLabel& label = mInterface.mResultLabels[1];
    EXPECT_TRUE(label.mFailed);
    EXPECT_FLOAT_EQ(label.mFailIcon.mX,
                    sprite.mX + sprite.getWidth() / 2.0f - label.mFailIcon.getWidth() / 2.0f);
    EXPECT_FLOAT_EQ(label.mFailIcon.mY, sprite.mY);
    // Minus 1 means fading out; the direction returns to 0 once the fade has ended.
    EXPECT_EQ(label.mFailIcon.mFadeDirection, -1);
    float startY = label.mFailIcon.mY;
    mInterface.update(0.5f);
    EXPECT_NEAR(label.mFailIcon.mAlpha, 205.0f, 1e-3f);
    EXPECT_NEAR(label.mFailIcon.mY, startY - 2.0f, 1e-4f);
    run(3.0f, 0.05f);
    EXPECT_EQ(label.mFailIcon.mFadeDirection, 0) << "faded out: no longer drawn";
}

TEST_F(OrderRow, FreeCardsAreReusedAndKeepTheirPicturesOnlyForTheSameProduct)
{
    mInterface.addOrder(order(3, 2));
    mInterface.addOrder(order(4, 5));
    run(1.5f);
    mInterface.finishOrder(3, 10);
    mInterface.finishOrder(4, 10);
    run(2.0f);
    ASSERT_EQ(card(0).mState, freeState);
    ASSERT_EQ(card(1).mState, freeState);
    // A mark that only survives if the pictures are left alone; rebuilding them would overwrite
    // it.
    card(0).mProductIcon.mX = 33.0f; // where it waits below the screen

    // Card 0 showed product 2 before, so it is taken again with its pictures as they are.
    mInterface.addOrder(order(8, 2));
    EXPECT_EQ(mInterface.mVisibleCards, std::vector<int>{0});
    EXPECT_FLOAT_EQ(card(0).mProductIcon.mX, 33.0f) << "same product: pictures kept";
    // Card 1 showed product 5, so its picture has to be replaced by that of product 11.
    mInterface.addOrder(order(9, 11));
    EXPECT_EQ(mInterface.mVisibleCards, (std::vector<int>{0, 1}));
    EXPECT_EQ(card(1).mProductIcon.mTexture, mInterface.mOrderSprites.getSprite(22)->mTexture);
    EXPECT_FLOAT_EQ(card(1).mProductIcon.mTextureX, mInterface.mOrderSprites.getSprite(22)->mTextureX);
    EXPECT_FLOAT_EQ(card(1).mCardSprite.mY, 100.0f);
    // Both orders went into free cards; a new card is not appended while one is free.
    EXPECT_EQ(mInterface.mOrderCards.size(), 2u);
}

TEST_F(OrderRow, ClearingRemovesEveryCardAndTheNextOrderStartsAgainAtCardZero)
{
    mInterface.addOrder(order(3, 2));
    mInterface.addOrder(order(4, 5));
    run(1.5f);
    // Starts a label on card 1 just before the cards go, to show that labels do not depend on
    // them.
    mInterface.finishOrder(4, 20);
    // References to cards taken before this call must not be used after it, as the array is
    // emptied.
    mInterface.clearOrders();
    EXPECT_TRUE(mInterface.mOrderCards.empty());
    EXPECT_TRUE(mInterface.mVisibleCards.empty());
    EXPECT_GT(mInterface.mResultLabels[1].mTextAlpha, 0.0f) << "labels in flight go on";
    // A frame over an empty row has to run without touching a card.
    mInterface.update(0.1f);
    mInterface.addOrder(order(6, 1));
    EXPECT_EQ(mInterface.findOrderCard(6), 0);
}

TEST_F(OrderRow, FinishingAnOrderWithoutACardChangesNothing)
{
    mInterface.addOrder(order(3, 2));
    // Throws away the new order's sound, so that the check below covers finishOrder alone.
    mSounds.played();
    mInterface.finishOrder(99, 10);
    EXPECT_EQ(card(0).mState, shown);
    EXPECT_TRUE(mSounds.played().empty());
    EXPECT_EQ(mInterface.mResultLabels[0].mTextAlpha, 0.0f);
}

TEST_F(OrderRow, TheFarmAndTheTownWriteTheFirstCardOfTheUidThatIsNotLeaving)
{
    mInterface.addOrder(order(3, 2));
    mInterface.finishOrder(3, 10);
    // The town gave the freed UID to a new order while the old card still drops.
    mInterface.addOrder(order(3, 4));
    EXPECT_EQ(mInterface.findOrderCard(3), 1);
    // The count includes the card that is still dropping, although findOrderCard passes over it.
    EXPECT_EQ(mInterface.visibleCardCount(), 2);
    // Both calls replace the progress but add to the elapsed time: 50 is what remains, and 16 + 20
    // = 36.
    mInterface.advanceVisibleCard(3, 40.0f, 16);
    mInterface.advanceFoundCard(3, 50.0f, 20);
    mInterface.setVisibleCardAvailable(3, 2);
    EXPECT_FLOAT_EQ(card(1).mProgress, 50.0f);
    EXPECT_EQ(card(1).mElapsedMs, 36);
    EXPECT_EQ(card(1).mAvailable, 2);
    EXPECT_FLOAT_EQ(card(0).mProgress, 0.0f);
    EXPECT_EQ(card(0).mAvailable, 0);
    mInterface.setVisibleCardAvailable(77, 5); // no card: nothing written
}

TEST_F(OrderRow, ACardThatReachedTheBottomFreesItsOwnSlotEvenWhenItsUidCameBack)
{
    // Card 0 (UID 3) drops slowly from the top of the row; card 1 takes UID 3 again and is
    // finished while still low: it reaches the bottom first.
    mInterface.addOrder(order(3, 2));
    run(1.5f);
    mInterface.finishOrder(3, 10);
    // Card 0 is leaving, not free, so the returning UID gets card 1 and two cards now carry UID 3.
    mInterface.addOrder(order(3, 4));
    // Card 1 rises by only 0.8, so it has almost no way back down while card 0 still has its whole
    // height to fall.
    mInterface.update(0.01f);
    mInterface.finishOrder(3, 10);
    int frames = 0;
    while (card(1).mState != freeState && frames++ < 200)
        mInterface.update(0.01f);
    EXPECT_EQ(card(1).mState, freeState);
    EXPECT_EQ(card(0).mState, leaving);
    // Index 0 has to be the one that stays. Removing a slot by UID would take out the first card
    // with UID 3, which is still on the screen.
    EXPECT_EQ(mInterface.mVisibleCards, std::vector<int>{0});
    run(1.0f);
    EXPECT_TRUE(mInterface.mVisibleCards.empty());
}

TEST_F(OrderRow, AnOrderForAnUnknownProductShowsABareCard)
{
    // A hand-edited saved game can name any product.
    for (int product : {-3, 18, 2147483647}) {
        // The values lie below the first product, just past the last, and at the top of int, where
        // 2 * product no longer fits. The range therefore has to be checked before a sprite index
        // is computed.
        mInterface.addOrder(order(product, product));
        run(0.1f);
    }
    // Drawing has to cope with cards that have no picture.
    mInterface.render();
    EXPECT_EQ(mInterface.mVisibleCards.size(), 3u);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(card(index).mProductIcon.mTexture, 0) << index;
    // Only the product picture is missing; the card itself keeps its texture.
    EXPECT_NE(card(2).mCardSprite.mTexture, 0);
}

TEST_F(OrderRow, LoadingThreeOrdersPlaysTheNewOrderSoundForEach)
{
    for (int uid = 0; uid < 3; ++uid) {
        mInterface.addOrder(order(uid, uid));
        // Asked after each order, because one look at the end would merge the three plays into
        // one.
        EXPECT_EQ(mSounds.played(), std::set<EffectId>{newOrder}) << uid;
    }
}

} // namespace
