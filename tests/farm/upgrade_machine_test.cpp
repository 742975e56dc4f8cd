/*
 * Checks two kinds of purchasable machine, from loading a file to their effect on a field. Both
 * read the same file layout, but one takes its value as whole seconds off the field's production
 * range, and the other as a fraction off its thirst speed. A machine loads unbought with its actor
 * hidden; setBought() then shows or hides the actor and applies or reverts the value.
 */
#include "game/farm/field/field.h"
#include "game/farm/machines/production_machine.h"
#include "game/farm/machines/resource_machine.h"
#include "game/farm/support/engine_values.h"
#include "platform/engine/core/scene_object.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

using game::ProductionMachine;
using game::ResourceMachine;

namespace {

class UpgradeMachineTest : public farm_test::FarmWorld {
protected:
    // Every call rewrites the same Upgrade.dat, so a machine has to be loaded before the file for
    // the next one is made.
    std::wstring machineFile(const std::string& model, const char* value)
    {
        return writeWideFile("Upgrade.dat", "[Machine]\nModel=" + model +
                                                "\nPx=1\nPy=2\nPz=3\nRx=0\nRy=1.5\nRz=0\nSx=2\nSy=2\nSz=2\n"
                                                "Speed=0.5\nValue=" +
                                                value + "\n");
    }
};

} // namespace

TEST_F(UpgradeMachineTest, ProductionMachineReadsAWholeNumberOfSeconds)
{
    ProductionMachine machine;
    std::string model = writeModel("mill.tva", {1.0f, 1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(machine.load(mScene, mNode, machineFile(model, "2")));
    EXPECT_EQ(machine.mValue, 2);
    EXPECT_EQ(machine.mAnimationSpeed, 0.5f);
    EXPECT_FALSE(machine.mBought);
    // ASSERT ends the test here on a null actor, since the lines below dereference it.
    ASSERT_NE(machine.mActor, nullptr);
    EXPECT_EQ(game::actorPosition(machine.mActor), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(game::actorRotation(machine.mActor).y, 1.5f);
    EXPECT_EQ(game::actorScale(machine.mActor), glm::vec3(2.0f));
    // Hidden until bought, but already moving.
    advance(200.0f);
    EXPECT_GT(machine.mActor->GetKeyFrame(), 0.0f);
}

TEST_F(UpgradeMachineTest, ResourceMachineReadsAFraction)
{
    ResourceMachine machine;
    std::string model = writeModel("pump.tva", {1.0f, 1.0f, 1.0f, 1.0f});
    // Half would become 0 if this value were read as a whole number.
    ASSERT_TRUE(machine.load(mScene, mNode, machineFile(model, "0.5")));
    EXPECT_EQ(machine.mValue, 0.5f);
    EXPECT_FALSE(machine.mBought);
}

TEST_F(UpgradeMachineTest, FailuresNameTheMachineAndThePath)
{
    ProductionMachine missing;
    EXPECT_FALSE(missing.load(mScene, mNode, L"/nowhere/Mill.dat"));
    EXPECT_NE(mLog.text().find("<ProductionMachine: load()> Loading \"/nowhere/Mill.dat\" file FAILED"),
              std::string::npos);

    ResourceMachine noModel;
    // The machine's own file is complete here and only the model is absent, so the message has to
    // name the model's path and not the file's.
    EXPECT_FALSE(noModel.load(mScene, mNode, machineFile("/nowhere/pump.tva", "1")));
    EXPECT_NE(mLog.text().find("<ResourceMachine: load()> Loading \"/nowhere/pump.tva\" model FAILED"),
              std::string::npos);

    ResourceMachine empty;
    EXPECT_FALSE(empty.load(mScene, mNode, writeWideFile("Empty.dat", "")));
    ProductionMachine shortFile;
    // The file breaks off inside the position, after Px, so the load must fail even though its
    // first entries are readable.
    EXPECT_FALSE(shortFile.load(mScene, mNode, writeWideFile("Short.dat", "[M]\nModel=x.tva\nPx=1\n")));
}

TEST_F(UpgradeMachineTest, BuyingTakesTheValueOffOnceAndSellingGivesItBack)
{
    ProductionMachine increase;
    ASSERT_TRUE(
        increase.load(mScene, mNode, machineFile(writeModel("mill.tva", {1.0f, 1.0f, 1.0f, 1.0f}), "2")));
    ResourceMachine reducing;
    ASSERT_TRUE(
        reducing.load(mScene, mNode, machineFile(writeModel("pump.tva", {1.0f, 1.0f, 1.0f, 1.0f}), "0.25")));
    game::Field field;
    // Buying with values 2 and 0.25 turns 10 to 20 into 8 to 18 and a thirst speed of 1.0 into
    // 0.75; selling restores both.
    field.setProductionRange(10, 20);
    field.mThirstSpeed = 1.0f;

    struct Step {
        bool bought;
        int min, max;
        float thirstSpeed;
    };
    // A second purchase of a bought machine, or a sale of one not bought, changes nothing.
    for (Step step : {Step{true, 8, 18, 0.75f}, Step{true, 8, 18, 0.75f}, Step{false, 10, 20, 1.0f},
                      Step{false, 10, 20, 1.0f}}) {
        // Each step runs twice in a row, because the value must be applied on a change only: a
        // repeated purchase would otherwise lower the range to 6 to 16.
        increase.setBought(step.bought, field);
        reducing.setBought(step.bought, field);
        EXPECT_EQ(increase.mBought, step.bought);
        EXPECT_EQ(reducing.mBought, step.bought);
        EXPECT_EQ(field.mProductionMin, step.min);
        EXPECT_EQ(field.mProductionMax, step.max);
        EXPECT_FLOAT_EQ(field.mThirstSpeed, step.thirstSpeed);
        EXPECT_EQ(increase.mActor->object().enabled, step.bought);
        EXPECT_EQ(reducing.mActor->object().enabled, step.bought);
    }
}
