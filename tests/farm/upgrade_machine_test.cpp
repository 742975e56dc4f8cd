#include "game/farm/machines/production_machine.h"
#include "game/farm/machines/resource_machine.h"
#include "game/farm/support/engine_values.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

using game::ProductionMachine;
using game::ResourceMachine;

namespace {

class UpgradeMachineTest : public farm_test::FarmWorld {
protected:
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
    EXPECT_FALSE(noModel.load(mScene, mNode, machineFile("/nowhere/pump.tva", "1")));
    EXPECT_NE(mLog.text().find("<ResourceMachine: load()> Loading \"/nowhere/pump.tva\" model FAILED"),
              std::string::npos);

    ResourceMachine empty;
    EXPECT_FALSE(empty.load(mScene, mNode, writeWideFile("Empty.dat", "")));
    ProductionMachine shortFile;
    EXPECT_FALSE(shortFile.load(mScene, mNode, writeWideFile("Short.dat", "[M]\nModel=x.tva\nPx=1\n")));
}
