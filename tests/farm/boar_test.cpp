// The boar of a crop: when it comes, how it walks and eats, how a click catches it, and its
// block of the saved game.
#include "game/farm/boar/boar.h"
#include "game/farm/crops/crop.h"
#include "game/farm/saved/entry_writer.h"
#include "game/farm/support/engine_values.h"
#include "platform/engine/core/scene_object.h"
#include "tests/farm/crop_world.h"
#include "tests/farm/effect_probe.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

using farm_test::EffectProbe;
using farm_test::PenLayout;
using farm_test::SavedCrop;
using game::Boar;
using game::Crop;
using game::CropType;
using game::EntryWriter;

namespace {

constexpr int boarGroup = 12;

bool shown(CTVMesh* mesh)
{
    return mesh && mesh->object().enabled;
}

bool shown(CTVActor* actor)
{
    return actor && actor->object().enabled;
}

class BoarTest : public farm_test::CropWorld {
protected:
    // A bought tomato crop with three grown seedlings, not looked at.
    void load(const PenLayout& layout = PenLayout{}, int probedEffect = 0, const std::string& save = "")
    {
        mProbe = std::make_unique<EffectProbe>(boarGroup, probedEffect);
        writePen(CropType::Tomato, layout);
        mCrop = makeCrop(CropType::Tomato);
        ASSERT_TRUE(loadCrop(*mCrop, save.empty() ? sectionText(CropType::Tomato) : save, &mProbe->mPlayer))
            << mLog.text();
        ASSERT_TRUE(mCrop->plantSeedlings());
        // Grown in and counted.
        for (int i = 0; i < 5; ++i)
            mCrop->mField.update(0.1f, 100);
        mCrop->setSelected(false);
    }

    Boar& boar() { return mCrop->mBoar; }

    void attack()
    {
        boar().mAttackTimer = boar().mAttackInterval * 1000;
        boar().update(0);
        ASSERT_TRUE(boar().mAttacking);
    }

    void startEating()
    {
        boar().mEatTimer = boar().mEatDelay * 1000;
        boar().update(0);
        ASSERT_TRUE(boar().mEating);
    }

    // Engine time and boar updates in steps of 100 ms until the meal is over.
    void finishMeal()
    {
        for (int step = 0; step < 400 && boar().mEating; ++step) {
            advance(100.0f);
            boar().update(100);
        }
        ASSERT_FALSE(boar().mEating);
    }

    int livingSeedlings()
    {
        int living = 0;
        for (auto& grid : mCrop->mField.mGrids)
            for (auto& row : grid->mCells)
                for (auto& cell : row)
                    living += cell.mSeedling->getState() == game::SeedlingState::Alive ? 1 : 0;
        return living;
    }

    std::unique_ptr<EffectProbe> mProbe;
    std::unique_ptr<Crop> mCrop;
};

} // namespace

TEST_F(BoarTest, ComesAfterItsIntervalOfUnwatchedTimeWithSeedlings)
{
    load();
    ASSERT_GE(boar().mAttackInterval, 30);
    ASSERT_LT(boar().mAttackInterval, 60);

    // While the crop is looked at, or its field is empty, the time does not count.
    mCrop->setSelected(true);
    boar().update(100000);
    EXPECT_EQ(boar().mAttackTimer, 0);
    mCrop->setSelected(false);
    for (auto& grid : mCrop->mField.mGrids)
        grid->mEmptyCount = grid->cellCount();
    boar().update(100000);
    EXPECT_EQ(boar().mAttackTimer, 0);
    mCrop->mField.update(0.0f, 0);

    int seconds = 0;
    while (!boar().mAttacking && seconds < 100) {
        boar().update(1000);
        ++seconds;
    }
    // The update after the timer has reached the interval starts the raid.
    EXPECT_GE(seconds - 1, 30);
    EXPECT_LT(seconds - 1, 60);
    EXPECT_EQ(boar().mAttackTimer, 0);
    EXPECT_GE(boar().mAttackInterval, 30);
    EXPECT_LT(boar().mAttackInterval, 60);
    EXPECT_TRUE(shown(boar().mActor));
    EXPECT_TRUE(mProbe->played());
    CTVActor* actor = boar().mActor;
    float node = actor->GetPathPosition();
    EXPECT_EQ(node, std::floor(node));
    EXPECT_GE(node, 0.0f);
    EXPECT_LT(node, 4.0f);
    EXPECT_EQ(actor->GetAnimationID(), boar().mWalkAnimation);
    EXPECT_TRUE(actor->object().animation.loop());
    EXPECT_EQ(actor->object().follower.speed, boar().mWalkSpeed);
}

TEST_F(BoarTest, WalksAlongItsPath)
{
    load();
    attack();
    CTVActor* actor = boar().mActor;
    // The engine puts a follower on its path as frames advance: the walk starts at its node.
    float node = actor->GetPathPosition();
    glm::vec3 start = game::toVec3(boar().mPath->GetPosition(node));
    advance(2000.0f);
    glm::vec3 later = game::actorPosition(actor);
    // One world unit a second along the curve.
    EXPECT_GT(actor->GetPathPosition(), node);
    EXPECT_NEAR(glm::length(later - start), 2.0f, 0.3f);
    EXPECT_EQ(later, game::toVec3(boar().mPath->GetPosition(actor->GetPathPosition())));
}

TEST_F(BoarTest, EachMealEatsOneSeedling)
{
    load();
    attack();
    mProbe->played();
    int before = livingSeedlings();
    ASSERT_EQ(before, 3);

    // The eat delay runs while it walks; then it stands still and eats.
    int delay = boar().mEatDelay;
    for (int i = 0; i < delay; ++i)
        boar().update(1000);
    EXPECT_FALSE(boar().mEating);
    boar().update(16);
    ASSERT_TRUE(boar().mEating);
    EXPECT_EQ(boar().mEatTimer, 0);
    EXPECT_TRUE(mProbe->played());
    CTVActor* actor = boar().mActor;
    EXPECT_EQ(actor->GetAnimationID(), boar().mEatAnimation);
    EXPECT_FALSE(actor->object().animation.loop());
    EXPECT_EQ(actor->object().follower.speed, 0.0f);

    finishMeal();
    EXPECT_TRUE(boar().mAttacking);
    EXPECT_EQ(livingSeedlings(), before - 1);
    EXPECT_EQ(actor->GetAnimationID(), boar().mWalkAnimation);
    EXPECT_EQ(actor->object().follower.speed, boar().mWalkSpeed);
}

TEST_F(BoarTest, LeavesAfterAMealThatFindsTheFieldEmpty)
{
    load();
    attack();
    // The field last counted no living seedling: the meal takes nothing and the boar goes.
    for (auto& grid : mCrop->mField.mGrids)
        grid->mEmptyCount = grid->cellCount();
    startEating();
    finishMeal();
    EXPECT_EQ(livingSeedlings(), 3);
    EXPECT_FALSE(boar().mAttacking);
    EXPECT_EQ(boar().mAttackTimer, 0);
    EXPECT_FALSE(shown(boar().mActor));
}

TEST_F(BoarTest, AClickWithinFivePercentCatchesIt)
{
    struct Case {
        float distance;
        bool caught;
    };
    for (Case c : {Case{4.9f, true}, Case{5.1f, false}}) {
        load(PenLayout{}, 1);
        attack();
        mProbe->played();
        glm::vec2 at = boar().getScreenPosition();
        glm::vec3 where = game::actorPosition(boar().mActor);
        EXPECT_EQ(boar().hitTest(at.x + c.distance * 0.6f, at.y - c.distance * 0.8f), c.caught) << c.distance;
        EXPECT_EQ(boar().mWaitingForTruck, c.caught);
        EXPECT_EQ(mProbe->played(), c.caught);
        if (!c.caught)
            continue;
        EXPECT_FALSE(boar().mAttacking);
        EXPECT_FALSE(boar().mCaught);
        glm::vec3 catchPoint = mLayout.catchPoint + mLayout.position;
        EXPECT_EQ(game::actorPosition(boar().mActor), catchPoint);
        EXPECT_EQ(game::toVec3(boar().mBox->GetPosition()), catchPoint);
        EXPECT_TRUE(shown(boar().mBox));
        EXPECT_TRUE(shown(boar().mActor));
        // It stays in its box: no path, no walking, no more raids.
        advance(1000.0f);
        EXPECT_EQ(game::actorPosition(boar().mActor), catchPoint);
        EXPECT_NE(where, catchPoint);
        boar().update(100000);
        EXPECT_FALSE(boar().mAttacking);
    }
}

TEST_F(BoarTest, AClickOnABoarThatIsAwayOrBoxedDoesNothing)
{
    load(PenLayout{}, 1);
    glm::vec2 at = boar().getScreenPosition();
    EXPECT_FALSE(boar().hitTest(at.x, at.y));
    EXPECT_FALSE(boar().mWaitingForTruck);
    attack();
    at = boar().getScreenPosition();
    ASSERT_TRUE(boar().hitTest(at.x, at.y));
    mProbe->played();
    at = boar().getScreenPosition();
    EXPECT_FALSE(boar().hitTest(at.x, at.y));
    EXPECT_FALSE(mProbe->played());
}

TEST_F(BoarTest, LeavingWithTheTruckPutsItBackOnItsPathHidden)
{
    load();
    attack();
    boar().mEatTimer = 400;
    glm::vec2 at = boar().getScreenPosition();
    ASSERT_TRUE(boar().hitTest(at.x, at.y));
    ASSERT_TRUE(boar().mWaitingForTruck);
    boar().leaveWithTruck();
    EXPECT_FALSE(boar().mWaitingForTruck);
    EXPECT_FALSE(boar().isRaiding());
    EXPECT_FALSE(shown(boar().mActor));
    EXPECT_FALSE(shown(boar().mBox));
    EXPECT_EQ(boar().mAttackTimer, 0);
    EXPECT_EQ(boar().mEatTimer, 0);
    // Back on its path: the next raid walks it in from there.
    attack();
    advance(500.0f);
    EXPECT_GT(boar().mActor->GetPathPosition(), 0.0f);

    // A boar that is not waiting is left alone.
    boar().mAttackTimer = 50;
    boar().leaveWithTruck();
    EXPECT_TRUE(boar().mAttacking);
    EXPECT_EQ(boar().mAttackTimer, 50);
}

TEST_F(BoarTest, EatSpeedsComeInTenthsFromTheLowerBound)
{
    Boar boar;
    std::set<int> tenths;
    for (unsigned seed = 1; seed < 200; ++seed) {
        std::srand(seed);
        boar.randomEatDuration(0.5f, 1.0f);
        tenths.insert(static_cast<int>(std::lround(boar.mEatSpeed * 10.0f)));
    }
    EXPECT_EQ(tenths, (std::set<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(boar.mEatSpeedMin, 0.5f);
    EXPECT_EQ(boar.mEatSpeedMax, 1.0f);

    // Bounds less than a tenth apart give the lower bound and draw nothing.
    std::srand(7);
    int next = std::rand();
    std::srand(7);
    boar.randomEatDuration(2.0f, 2.05f);
    EXPECT_FLOAT_EQ(boar.mEatSpeed, 2.0f);
    EXPECT_EQ(std::rand(), next);
}

TEST_F(BoarTest, SavesItsTimersFlagsAndPlace)
{
    load();
    attack();
    boar().update(1500);
    boar().mActor->SetPathPosition(2.5f);
    std::string text = testing_support::savedBlock(boar());
    EXPECT_EQ(text, "Attack time elapsed=0\nEat time elapsed=1500\nIs attacking=yes\nIs catched=no\n"
                    "Is waiting for truck=no\nCurrent node=2.5\nAttack interval=" +
                        std::to_string(boar().mAttackInterval) + "\nEat delay=" + std::to_string(boar().mEatDelay) +
                        "\nEat speed=" + EntryWriter::exactFloatText(boar().mEatSpeed) + "\nIs eating=no\n");

    // A meal in progress is saved as a delay that has run out, and with its speed and key frame.
    startEating();
    advance(500.0f);
    text.clear();
    text += testing_support::savedBlock(boar());
    EXPECT_NE(text.find("Eat time elapsed=" + std::to_string(boar().mEatDelay * 1000) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nIs eating=yes\nMeal speed=" + EntryWriter::exactFloatText(boar().mMealSpeed) +
                        "\nMeal key frame=" + EntryWriter::exactFloatText(boar().mActor->GetKeyFrame()) + "\n"),
              std::string::npos)
        << text;
    EXPECT_GT(boar().mActor->GetKeyFrame(), 0.0f);
}

// The raid and the meal come when they would have come: the intervals drawn for them are kept,
// not drawn again by the load. A block without them (an older save) keeps the drawn ones.
TEST_F(BoarTest, AReloadKeepsWhenTheNextRaidAndMealCome)
{
    load();
    boar().mAttackMin = 1;
    boar().mAttackMax = 500;
    boar().mAttackInterval = 59;
    boar().mAttackTimer = 58000;
    boar().mEatDelay = 7;
    std::string first = testing_support::savedBlock(*mCrop);
    ASSERT_NE(first.find("Attack interval=59\nEat delay=7\n"), std::string::npos) << first;

    std::srand(3);
    load(PenLayout{}, 0, first);
    EXPECT_EQ(boar().mAttackInterval, 59);
    EXPECT_EQ(boar().mEatDelay, 7);
    boar().update(999);
    EXPECT_FALSE(boar().mAttacking) << "the raid came early";
    boar().update(1);
    boar().update(0);
    EXPECT_TRUE(boar().mAttacking) << "the raid came late";

    std::string older = first;
    older.erase(older.find("Attack interval="), std::string("Attack interval=59\nEat delay=7\n").size());
    load(PenLayout{}, 0, older);
    EXPECT_FALSE(boar().mAttacking);
    EXPECT_GE(boar().mAttackInterval, boar().mAttackMin);
}

// Saved and loaded in the middle of a meal, the boar eats on as it would have: the same meal
// at its speed from where it stood, then the next meal at the speed drawn for it.
TEST_F(BoarTest, AMealInProgressGoesOnAfterAReloadAsItWould)
{
    load();
    attack();
    startEating();
    for (int i = 0; i < 7; ++i) {
        advance(100.0f);
        boar().update(100);
    }
    ASSERT_TRUE(boar().mEating);
    ASSERT_GT(boar().mActor->GetKeyFrame(), 0.0f);
    EffectProbe reloadProbe(boarGroup, 0);
    auto again = makeCrop(CropType::Tomato);
    ASSERT_TRUE(loadCrop(*again, testing_support::savedBlock(*mCrop), &reloadProbe.mPlayer)) << mLog.text();
    // Its seedlings grow in again as the first load's did.
    for (int i = 0; i < 5; ++i)
        again->mField.update(0.1f, 100);
    again->setSelected(false);
    reloadProbe.played();
    mProbe->played();

    auto state = [](Crop& crop) {
        const Boar& b = crop.mBoar;
        std::string living;
        for (auto& grid : crop.mField.mGrids)
            for (auto& row : grid->mCells)
                for (auto& cell : row)
                    living += cell.mSeedling && cell.mSeedling->getState() == game::SeedlingState::Alive ? '1' : '0';
        return std::to_string(b.mAttacking) + " eating " + std::to_string(b.mEating) + " timer " +
               std::to_string(b.mEatTimer) + " delay " + std::to_string(b.mEatDelay) + " speeds " +
               std::to_string(b.mMealSpeed) + "/" + std::to_string(b.mEatSpeed) + " frame " +
               std::to_string(b.mActor->GetKeyFrame()) + " animation " +
               std::to_string(b.mActor->GetAnimationID()) + " living " + living;
    };
    ASSERT_EQ(state(*again), state(*mCrop));
    int meals = 0;
    for (int step = 0; step < 300 && meals < 2; ++step) {
        bool eating = boar().mEating;
        advance(100.0f);
        std::srand(static_cast<unsigned>(step));
        boar().update(100);
        std::srand(static_cast<unsigned>(step));
        again->mBoar.update(100);
        meals += eating && !boar().mEating ? 1 : 0;
        ASSERT_EQ(state(*again), state(*mCrop)) << "after " << (step + 1) * 100 << " ms";
        ASSERT_EQ(reloadProbe.played(), mProbe->played()) << "a meal's sound after " << (step + 1) * 100 << " ms";
    }
    EXPECT_EQ(meals, 2);
}

TEST_F(BoarTest, ABoxedBoarComesBackInItsBoxWithItsSound)
{
    load();
    attack();
    glm::vec2 at = boar().getScreenPosition();
    ASSERT_TRUE(boar().hitTest(at.x, at.y));
    std::string first = testing_support::savedBlock(*mCrop);
    ASSERT_NE(first.find("Is waiting for truck=yes\n"), std::string::npos);

    load(PenLayout{}, 1, first);
    glm::vec3 catchPoint = mLayout.catchPoint + mLayout.position;
    EXPECT_TRUE(boar().mWaitingForTruck);
    EXPECT_FALSE(boar().mAttacking);
    EXPECT_EQ(game::actorPosition(boar().mActor), catchPoint);
    EXPECT_EQ(game::toVec3(boar().mBox->GetPosition()), catchPoint);
    EXPECT_TRUE(shown(boar().mBox));
    EXPECT_TRUE(mProbe->played());
}

TEST_F(BoarTest, ARestoredRaidWalksOnFromItsPlace)
{
    load();
    zelc::file::TCfgFile file =
        saveFile("[Boar]\nA=500\nE=2000\nAttacking=yes\nCaught=no\nWaiting=no\nNode=1.75\nAfter=1\n");
    const zelc::file::TCfgFile::Section& section = file.mSections[0];
    EXPECT_EQ(boar().load(section, 0), 6);
    EXPECT_EQ(boar().mAttackTimer, 500);
    EXPECT_EQ(boar().mEatTimer, 2000);
    EXPECT_TRUE(boar().mAttacking);
    EXPECT_FALSE(boar().mWaitingForTruck);
    EXPECT_FLOAT_EQ(boar().mActor->GetPathPosition(), 1.75f);
    EXPECT_TRUE(shown(boar().mActor));

    // A block that ends early changes nothing.
    Boar fresh;
    EXPECT_EQ(fresh.load(section, 2), -1);
    EXPECT_EQ(fresh.load(section, -1), -1);
    EXPECT_EQ(fresh.mAttackTimer, 0);
    EXPECT_FALSE(fresh.mAttacking);
}
