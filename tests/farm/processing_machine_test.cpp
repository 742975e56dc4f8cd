/*
 * Takes a processing machine through loading, its start animation, queueing, processing, fading
 * output, hit tests and saving. Products sit in slots of mProducts, while mQueue and mOutput hold
 * slot numbers, so a product is reached through one of these lists and its slot can be reused
 * later. A machine is loaded, then started, and counts as installed only when its start animation
 * is over. Two clocks are driven separately: update moves the machine's own timing, and advance
 * moves the engine's animations.
 */
#include "game/farm/machines/processing_machine.h"
#include "game/farm/support/engine_values.h"
#include "tests/farm/farm_world.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

#include <sstream>

using game::ProcessingMachine;
using game::Product;
using zelc::file::TCfgFile;

namespace {

// The settings that tests vary; machineFile fixes all the others.
struct MachineLayout {
    // In seconds, so the default needs 3000 ms of updates for one product.
    int processingTime = 3;
    float startFrames[2] = {1.0f, 10.0f};
    float workFrames[2] = {10.0f, 30.0f};
    const char* visible = "yes";
};

class ProcessingMachineTest : public farm_test::FarmWorld {
protected:
    void SetUp() override
    {
        FarmWorld::SetUp();
        // The place in the data file is relative to this node: x 100 here and Px=5 in the file put
        // the machine at x 105.
        mNode->SetPosition(100.0f, 0.0f, 0.0f);
    }

    // Writes one section of 27 entries. The failure test at the end fills its section up to the
    // same number.
    std::wstring machineFile(const MachineLayout& layout)
    {
        std::string model = writeModel("machine.tva", {2.0f, 2.0f, 2.0f, 1.0f});
        std::string texture = writeTexture("processed.bmp");
        std::ostringstream text;
        text << "[Machine]\nModel=" << model << "\nTexture=" << texture << "\nX=0\nY=0\nW=32\nH=32\n"
             << "Px=5\nPy=0\nPz=0\nRx=0\nRy=0\nRz=0\nSx=1\nSy=1\nSz=1\nIx=0\nIy=1\nIz=0\n"
             << "Drop radius=4.5\nProcessing time=" << layout.processingTime
             << "\nStart first=" << layout.startFrames[0] << "\nStart last=" << layout.startFrames[1]
             << "\nWork first=" << layout.workFrames[0] << "\nWork last=" << layout.workFrames[1]
             << "\nStart speed=1\nWork speed=1\nVisible=" << layout.visible << "\n";
        return writeWideFile("Machine.dat", text.str());
    }

    void load(ProcessingMachine& machine, const MachineLayout& layout = MachineLayout{})
    {
        // The log is added to the message because load reports there why it failed.
        ASSERT_TRUE(machine.load(mScene, mNode, machineFile(layout))) << mLog.text();
    }

    // Installed and through its start animation.
    void install(ProcessingMachine& machine)
    {
        machine.start();
        // Without a start animation the machine is not in the starting state and there is nothing
        // to wait for. Otherwise the engine has to play the animation to its end first, and only
        // the next update notices that and completes the installation.
        if (machine.mStarting) {
            advance(1000.0f);
            machine.update(0.016f, 16);
        }
        ASSERT_FALSE(machine.mStarting);
    }

    // The raw product the tests feed in; it comes out as type 7.
    static Product raw() { return Product(6, 5, nullptr, 3, false); }

    // Updates of 100 ms until the output list has grown; how many updates that took.
    static int updatesUntilOutput(ProcessingMachine& machine)
    {
        // Comparing with the size at the call lets a test wait for a further product while earlier
        // ones still lie in the output. If nothing comes out, the loop gives up and returns 1000.
        size_t before = machine.mOutput.size();
        int updates = 0;
        while (machine.mOutput.size() == before && updates < 1000) {
            machine.update(0.1f, 100);
            ++updates;
        }
        return updates;
    }
};

} // namespace

TEST_F(ProcessingMachineTest, LoadsItsPlaceTimingAndAnimations)
{
    ProcessingMachine machine;
    load(machine);
    EXPECT_EQ(machine.getPosition(), glm::vec3(105.0f, 0.0f, 0.0f));
    EXPECT_EQ(machine.mInputPoint, glm::vec3(105.0f, 1.0f, 0.0f));
    EXPECT_EQ(machine.mDropRadius, 4.5f);
    EXPECT_EQ(machine.mProcessingTime, 3);
    // The start animation takes number 1 and the work animation 2. Without start frames the work
    // animation moves up to 1, as the next test shows.
    EXPECT_EQ(machine.mStartAnimation, 1);
    EXPECT_EQ(machine.mWorkAnimation, 2);
    EXPECT_TRUE(machine.mShown);
    // Loading does not install the machine; that needs start and, if there is one, the end of the
    // start animation.
    EXPECT_FALSE(machine.mInstalled);
    EXPECT_GT(machine.mProductSprite.mTexture, 0);
}

TEST_F(ProcessingMachineTest, WithoutStartFramesTheWorkAnimationWaitsForTheFirstProduct)
{
    ProcessingMachine machine;
    MachineLayout layout;
    // A first frame of 0 is enough to leave out the start animation, although the last frame is
    // still 10.
    layout.startFrames[0] = 0.0f;
    layout.visible = "no";
    load(machine, layout);
    EXPECT_EQ(machine.mStartAnimation, -1);
    EXPECT_EQ(machine.mWorkAnimation, 1);
    EXPECT_FALSE(machine.mShown);
    machine.start();
    EXPECT_FALSE(machine.mStarting);
    EXPECT_EQ(machine.mActor->GetAnimationID(), 1);
    advance(500.0f);
    // The work animation is already selected, but half a second passes without moving its key
    // frame. It begins to play when a product arrives.
    EXPECT_EQ(machine.mActor->GetKeyFrame(), 0.0f);
    ASSERT_TRUE(machine.addProduct(raw()));
    advance(100.0f);
    EXPECT_GT(machine.mActor->GetKeyFrame(), 0.0f);
}

TEST_F(ProcessingMachineTest, QueuesAtMostFiveProducts)
{
    ProcessingMachine machine;
    load(machine);
    install(machine);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(machine.addProduct(raw())) << i;
    // A full queue refuses the sixth product and stays at five.
    EXPECT_FALSE(machine.addProduct(raw()));
    EXPECT_EQ(machine.mQueue.size(), 5u);
    EXPECT_TRUE(machine.mWorking);
    // While queued, a product has cell number -1 and its sprite does not bob. Bobbing is on again
    // when the product comes out, as the next test checks.
    const Product& queued = machine.mProducts[0];
    EXPECT_EQ(queued.mLifetime, 6);
    EXPECT_EQ(queued.mCellNumber, -1);
    EXPECT_FALSE(queued.mSprite.mBobbing);
}

TEST_F(ProcessingMachineTest, ProcessesOneProductPerProcessingTime)
{
    ProcessingMachine machine;
    load(machine);
    install(machine);
    ASSERT_TRUE(machine.addProduct(raw()));
    ASSERT_TRUE(machine.addProduct(raw()));
    // 3000 ms of updates, then the first update after them.
    EXPECT_EQ(updatesUntilOutput(machine), 31);
    // The output list gives the slot, and the slot gives the product.
    const Product& first = machine.mProducts[static_cast<size_t>(machine.mOutput[0])];
    EXPECT_EQ(first.mType, 7);
    EXPECT_TRUE(first.mProcessed);
    EXPECT_EQ(first.mSprite.mFadeDirection, 1);
    EXPECT_TRUE(first.mSprite.mBobbing);
    EXPECT_TRUE(machine.mWorking);
    // The second product is still queued, so the work animation has to go on.
    EXPECT_FALSE(machine.mActor->IsAnimationFinished()) << "still looping";

    // Again 31 updates, so the count starts from 0 for the second product and takes nothing over
    // from the first.
    EXPECT_EQ(updatesUntilOutput(machine), 31);
    EXPECT_FALSE(machine.mWorking);
    // The queue is empty, but the animation is not cut off: it plays to its end, for which this
    // second is enough.
    advance(1000.0f);
    EXPECT_TRUE(machine.mActor->IsAnimationFinished()) << "the work animation ran out once";
}

TEST_F(ProcessingMachineTest, OutputProductsLineUpAlongZ)
{
    ProcessingMachine machine;
    MachineLayout layout;
    // With no processing time each update finishes one product, so four updates empty a queue of
    // four.
    layout.processingTime = 0;
    load(machine, layout);
    install(machine);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(machine.addProduct(raw()));
    for (int i = 0; i < 4; ++i)
        machine.update(0.016f, 16);
    ASSERT_EQ(machine.mOutput.size(), 4u);
    // Each product lies as many units beyond the one before as its own index, so the gaps are 1, 2
    // and 3 and the offsets 0, 1, 1 + 2 = 3 and 3 + 3 = 6.
    const float steps[] = {0.0f, 1.0f, 3.0f, 6.0f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(machine.mProducts[static_cast<size_t>(machine.mOutput[i])].mPosition,
                  glm::vec3(105.0f, 0.0f, steps[i]))
            << i;
}

TEST_F(ProcessingMachineTest, UncollectedOutputFadesAndItsSlotIsReused)
{
    ProcessingMachine machine;
    MachineLayout layout;
    layout.processingTime = 1;
    load(machine, layout);
    install(machine);
    ASSERT_TRUE(machine.addProduct(raw()));
    updatesUntilOutput(machine);
    ASSERT_EQ(machine.mOutput.size(), 1u);
    int updates = 0;
    while (!machine.mOutput.empty() && updates < 100) {
        machine.update(0.1f, 100);
        ++updates;
    }
    EXPECT_TRUE(machine.mOutput.empty());
    // Fading in, two seconds of life, fading out.
    EXPECT_GE(updates, 20);
    // At 100 ms an update the bounds are 2 and 3 seconds: two seconds of life, with up to one more
    // for both fades.
    EXPECT_LE(updates, 30);
    ASSERT_TRUE(machine.addProduct(raw()));
    // The faded product's slot 0 is taken again, so the storage does not grow.
    EXPECT_EQ(machine.mProducts.size(), 1u);
    EXPECT_EQ(machine.mQueue.front(), 0);
}

TEST_F(ProcessingMachineTest, HitTestPicksTheNewestOutputUnderThePoint)
{
    ProcessingMachine machine;
    MachineLayout layout;
    layout.processingTime = 0;
    load(machine, layout);
    install(machine);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(machine.addProduct(raw()));
    machine.update(0.016f, 16);
    machine.update(0.016f, 16);
    ASSERT_EQ(machine.mOutput.size(), 2u);
    // Puts both sprites on the same point of the screen, so the hit test has to choose between
    // them.
    for (int slot : machine.mOutput) {
        machine.mProducts[static_cast<size_t>(slot)].mSprite.mX = 40.0f;
        machine.mProducts[static_cast<size_t>(slot)].mSprite.mY = 30.0f;
    }
    float width = machine.mProductSprite.getWidth();
    EXPECT_EQ(machine.hitTest({40.0f, 30.0f}), 1);
    EXPECT_EQ(machine.hitTest({40.0f + width, 30.0f}), 1) << "edges count";
    // The sprite reaches exactly one width to the right of its x; 0.01 further is a miss.
    EXPECT_EQ(machine.hitTest({40.0f + width + 0.01f, 30.0f}), -1);
    machine.mProducts[static_cast<size_t>(machine.mOutput[1])].mFading = true;
    // The older product under the point is not fading, yet the answer is -1 and not 0: the search
    // does not go on below the newest hit.
    EXPECT_EQ(machine.hitTest({40.0f, 30.0f}), -1) << "the newest decides, even while it fades";

    // Only the first product leaves; the other keeps its slot, so the number held in mOutput stays
    // valid.
    machine.removeProduct(0);
    ASSERT_EQ(machine.mOutput.size(), 1u);
    ASSERT_TRUE(machine.addProduct(raw()));
    EXPECT_EQ(machine.mQueue.back(), 0) << "the collected product's slot is reused";
}

TEST_F(ProcessingMachineTest, SavedQueueAndOutputComeBack)
{
    ProcessingMachine machine;
    MachineLayout layout;
    layout.processingTime = 0;
    load(machine, layout);
    install(machine);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(machine.addProduct(raw()));
    for (int i = 0; i < 3; ++i)
        machine.update(0.016f, 16);
    // The three finished products came out at time 0. With 3 seconds from here on, the two added
    // next stay queued and can be saved as such.
    machine.mProcessingTime = 3;
    ASSERT_TRUE(machine.addProduct(raw()));
    ASSERT_TRUE(machine.addProduct(raw()));
    machine.update(0.25f, 250);
    ASSERT_EQ(machine.mElapsed, 250);

    std::string text = testing_support::savedBlock(machine);
    // The key frame depends on the engine's animation, so the expected text takes it from the
    // actor instead of a fixed number.
    std::ostringstream frame;
    frame << machine.mActor->GetKeyFrame();
    EXPECT_EQ(text, "Processing time elapsed=250\nAnim frame=" + frame.str() +
                        "\nProduct type=7\nProducts in queue=2\nProducts processed=3\n"
                        "Processed product elapsed=0\nProcessed product elapsed=0\nProcessed product elapsed=0\n");

    std::vector<TCfgFile::Section> sections;
    TCfgFile::parse("[Cow]\nAvailable=yes\n" + text, sections);
    ProcessingMachine restored;
    load(restored, layout);
    restored.start();
    // Reading begins at entry 1, behind "Available=yes". The block has eight entries, five fixed
    // ones and one for each of the three outputs, so the next unread entry is 1 + 8 = 9.
    EXPECT_EQ(restored.loadState(sections[0], 1), 9);
    EXPECT_EQ(restored.mElapsed, 250);
    EXPECT_TRUE(restored.mWorking);
    ASSERT_EQ(restored.mQueue.size(), 2u);
    ASSERT_EQ(restored.mOutput.size(), 3u);
    // Slots are dealt out anew on loading: the two queued products take 0 and 1, and the outputs
    // follow from 2.
    EXPECT_EQ(restored.mOutput, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(restored.mProducts[2].mType, 7);
    EXPECT_TRUE(restored.mProducts[2].mProcessed);
    EXPECT_EQ(restored.mProducts[2].mLifetime, 0);
    // The restored queue is not empty, so the machine goes on with the work animation although
    // start was called just before.
    EXPECT_EQ(restored.mActor->GetAnimationID(), restored.mWorkAnimation);
}

TEST_F(ProcessingMachineTest, ShortSavedBlockChangesNothing)
{
    std::vector<TCfgFile::Section> sections;
    TCfgFile::parse("[Cow]\nAvailable=yes\nProcessing time elapsed=10\nAnim frame=0\nProduct type=6\n",
                    sections);
    ProcessingMachine machine;
    load(machine);
    // The block ends before the product counts. The answer is -1 instead of a next entry, and the
    // elapsed time of 10, which could be read, is not kept.
    EXPECT_EQ(machine.loadState(sections[0], 1), -1);
    EXPECT_EQ(machine.mElapsed, 0);
    EXPECT_TRUE(machine.mQueue.empty());
}

TEST_F(ProcessingMachineTest, MachineTakenOutOfOperationStaysOut)
{
    ProcessingMachine machine;
    MachineLayout layout;
    layout.processingTime = 0;
    load(machine, layout);
    install(machine);
    ASSERT_TRUE(machine.addProduct(raw()));
    machine.update(0.016f, 16);
    ASSERT_EQ(machine.mOutput.size(), 1u);
    advance(1000.0f);
    // The finished animation matters here: for a starting machine it is the sign that installation
    // is complete, and the updates below must not take it for that.
    ASSERT_TRUE(machine.mActor->IsAnimationFinished());

    // The crop clears the flag when it takes the machine out of operation.
    machine.mInstalled = false;
    int elapsed = machine.mProducts[0].mElapsed;
    for (int i = 0; i < 3; ++i)
        machine.update(0.1f, 100);
    EXPECT_FALSE(machine.mInstalled) << "a finished animation does not install the machine";
    EXPECT_FALSE(machine.mActor->IsAnimationFinished()) << "the run-out animation is stopped";
    EXPECT_EQ(machine.mProducts[0].mElapsed, elapsed) << "nothing else happens";
    // A machine out of operation still accepts products but does not process them. Even with a
    // processing time of 0 this one stays in the queue.
    ASSERT_TRUE(machine.addProduct(raw()));
    machine.update(0.1f, 100);
    EXPECT_EQ(machine.mQueue.size(), 1u);
}

TEST_F(ProcessingMachineTest, LoadFailuresAreLogged)
{
    ProcessingMachine missing;
    EXPECT_FALSE(missing.load(mScene, mNode, L"/nowhere/Machine.dat"));
    EXPECT_NE(
        mLog.text().find("<ProcessingMachine: load()> Loading config file \"/nowhere/Machine.dat\" FAILED"),
        std::string::npos);

    ProcessingMachine empty;
    // An empty file can be opened but has no section, so this fails one step later than the
    // missing file.
    EXPECT_FALSE(empty.load(mScene, mNode, writeWideFile("Empty.dat", "")));
    EXPECT_NE(mLog.text().find("<ProcessingMachine: load()> Unable to get section 0"), std::string::npos);

    std::string text = "[Machine]\nModel=/nowhere/machine.tva\n";
    // The model and 26 fillers make the full 27 entries, so the load fails on the model and not on
    // a short section.
    for (int i = 1; i < 27; ++i)
        text += "E=1\n";
    ProcessingMachine noModel;
    EXPECT_FALSE(noModel.load(mScene, mNode, writeWideFile("NoModel.dat", text)));
    EXPECT_NE(mLog.text().find("<ProcessingMachine: load()> Loading model \"/nowhere/machine.tva\" FAILED"),
              std::string::npos);

    ProcessingMachine shortFile;
    // A single entry is too few; only the refusal is checked here, not a message.
    EXPECT_FALSE(shortFile.load(mScene, mNode, writeWideFile("Short.dat", "[Machine]\nModel=x.tva\n")));
}
