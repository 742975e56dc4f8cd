// Actor animation clocks: play, pause, stop, loop, finish, ranges, key frames, duplicates.
#include "tests/platform/engine_test_models.h"
#include "tests/platform/engine_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using engine_test::EngineTest;

// A cube whose mesh node moves from x = 0 to x = 60 over each animation: animation 0 lasts
// 2 s (60 key frames), animation 1 lasts 1 s (30 key frames).
class ActorAnimation : public EngineTest {
protected:
    // Googletest's ASSERT macros cannot be used in a constructor, so a failed load is reported by
    // EXPECT_TRUE and the test body still runs, with an actor that has no animations.
    ActorAnimation()
    {
        engine_test::ModelOptions options;
        options.animationSeconds = {2.0f, 1.0f};
        // 60 units over the 60 key frames of animation 0 make one unit per key frame, so poseX()
        // there equals the key frame. Animation 1 covers the same 60 units in 30 key frames, two
        // units each.
        options.animatedOffset[0] = 60.0f;
        path = dir.write("Walker.tva", engine_test::modelBytes(options)).string();
        actor = scene.CreateActor();
        EXPECT_TRUE(actor->LoadTVA(path, true, true));
    }

    // Where the animation has moved the cube: its box centre in x.
    float poseX()
    {
        // Averaging the two sides cancels the cube's size, leaving only how far its node has
        // moved.
        TV_3DVECTOR min, max;
        actor->GetBoundingBox(min, max);
        return 0.5f * (min.x + max.x);
    }

    // Members are destroyed in reverse order, so the directory with the model file outlives the
    // scene and its actor. The actor pointer comes from the scene and is not deleted here.
    testing_support::TempDir dir;
    std::string path;
    CTVScene scene;
    CTVActor* actor = nullptr;
};

TEST_F(ActorAnimation, LoadedActorHasOneAnimationPerFileAnimation)
{
    EXPECT_EQ(actor->GetAnimationCount(), 2);
    EXPECT_EQ(actor->GetAnimationID(), 0);
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(0), 60.0f);
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(1), 30.0f);
    // Index 2 is one past the last animation: its length reads as 0 instead of failing.
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(2), 0.0f);
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 0.0f);
    EXPECT_FALSE(actor->IsAnimationFinished()); // never played
    advance(1000);
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 0.0f); // stopped until played
}

TEST_F(ActorAnimation, PlayRunsThirtyKeyFramesPerSecondTimesSpeed)
{
    actor->PlayAnimation(1.0f);
    // Half a second at 30 key frames per second gives 15. At speed 2 the next 250 ms add 0.25 * 30
    // * 2 = 15 more, which makes 30 only if the second PlayAnimation does not rewind.
    advance(500);
    EXPECT_NEAR(actor->GetKeyFrame(), 15.0f, 1e-3f);
    actor->PlayAnimation(2.0f); // from the current key frame
    advance(250);
    EXPECT_NEAR(actor->GetKeyFrame(), 30.0f, 1e-3f);
    EXPECT_NEAR(poseX(), 30.0f, 1e-3f);
}

TEST_F(ActorAnimation, LoopWrapsAndNeverFinishes)
{
    actor->PlayAnimation(1.0f);
    // 2.5 s are 75 key frames; less one full length of 60, that leaves 15.
    advance(2500);
    EXPECT_NEAR(actor->GetKeyFrame(), 15.0f, 1e-3f);
    EXPECT_FALSE(actor->IsAnimationFinished());
}

TEST_F(ActorAnimation, WithoutLoopItStopsAtTheLastFrameAndOnlyThenIsFinished)
{
    actor->SetAnimationLoop(false);
    actor->PlayAnimation(1.0f);
    // 1900 ms reach key frame 57, just short of the end. The next 200 ms would reach 63, so the
    // clock must clamp to 60 exactly and stay there.
    advance(1900);
    EXPECT_FALSE(actor->IsAnimationFinished());
    advance(200);
    EXPECT_TRUE(actor->IsAnimationFinished());
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 60.0f);
    advance(1000);
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 60.0f);
}

TEST_F(ActorAnimation, PauseKeepsTheFrameStopReturnsToZeroNeitherIsFinished)
{
    actor->SetAnimationLoop(false);
    actor->PlayAnimation(1.0f);
    advance(1000);
    actor->PauseAnimation();
    // Five seconds would carry an unpaused clock from 30 past the end at 60, so this shows both
    // that the frame holds and that a pause does not count as finished.
    advance(5000);
    EXPECT_NEAR(actor->GetKeyFrame(), 30.0f, 1e-3f);
    EXPECT_FALSE(actor->IsAnimationFinished());
    actor->PlayAnimation(1.0f); // resumes where it paused
    advance(500);
    EXPECT_NEAR(actor->GetKeyFrame(), 45.0f, 1e-3f);
    actor->StopAnimation();
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 0.0f);
    // The animation does not loop, so a clock still running after the stop would have finished by
    // now.
    advance(5000);
    EXPECT_FALSE(actor->IsAnimationFinished());
}

TEST_F(ActorAnimation, FinishedAnimationStopsBeingFinishedWhenStopped)
{
    actor->SetAnimationLoop(false);
    // Speed 4 runs 120 key frames per second, enough to pass the end at 60 within the second.
    actor->PlayAnimation(4.0f);
    advance(1000);
    ASSERT_TRUE(actor->IsAnimationFinished());
    actor->StopAnimation();
    EXPECT_FALSE(actor->IsAnimationFinished());
    // Playing again starts from the 0 that the stop left, so the finished state must not come back
    // from the earlier run.
    actor->PlayAnimation(1.0f);
    EXPECT_FALSE(actor->IsAnimationFinished());
}

TEST_F(ActorAnimation, SetAnimationIdSelectsAtFrameZeroStopped)
{
    actor->PlayAnimation(1.0f);
    advance(500);
    // The clock stands at 15 and is running here; selecting another animation must drop both the
    // frame and the playing state, so a new PlayAnimation is needed below.
    actor->SetAnimationID(1);
    EXPECT_EQ(actor->GetAnimationID(), 1);
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 0.0f);
    advance(500);
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 0.0f);
    actor->PlayAnimation(1.0f);
    advance(1500); // animation 1 is 30 frames long: loops to 15
    EXPECT_NEAR(actor->GetKeyFrame(), 15.0f, 1e-3f);
}

TEST_F(ActorAnimation, SelectingAMissingAnimationChangesNothing)
{
    actor->PlayAnimation(1.0f);
    advance(500);
    // One below the first index, one just past the last and one far past: each leaves the
    // selection and the current key frame as they were.
    for (int index : {-1, 2, 100}) {
        actor->SetAnimationID(index);
        EXPECT_EQ(actor->GetAnimationID(), 0);
        EXPECT_NEAR(actor->GetKeyFrame(), 15.0f, 1e-3f);
    }
}

TEST_F(ActorAnimation, RangeAppendsAnAnimationCountedFromItsStart)
{
    // The file's animations hold 0 and 1, so the range becomes 2. It covers key frames 10 to 40 of
    // animation 0 and is 30 long, counted from its own zero.
    int range = actor->AddAnimationRange(0, 10.0f, 40.0f, nullptr);
    EXPECT_EQ(range, 2);
    EXPECT_EQ(actor->GetAnimationCount(), 3);
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(range), 30.0f);
    actor->SetAnimationID(range);
    actor->SetKeyFrame(5.0f);
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 5.0f);
    actor->Update();
    EXPECT_NEAR(poseX(), 15.0f, 1e-3f); // frame 5 of the range is frame 15 of animation 0
    actor->SetAnimationLoop(false);
    actor->PlayAnimation(1.0f);
    // From key frame 5, two seconds would reach 65; without looping the clock stops at the range's
    // own end, 30, which is key frame 40 of the source and so x = 40.
    advance(2000);
    EXPECT_TRUE(actor->IsAnimationFinished());
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 30.0f);
    EXPECT_NEAR(poseX(), 40.0f, 1e-3f);
}

TEST_F(ActorAnimation, RangesOfAMissingSourceAreRefusedAndLongOnesClamped)
{
    EXPECT_EQ(actor->AddAnimationRange(5, 0.0f, 10.0f, nullptr), -1);
    EXPECT_TRUE(logHas("AddAnimationRange"));
    // Animation 1 ends at 30, so the end 99 is cut back to 30 and 30 - 20 = 10 key frames remain.
    int range = actor->AddAnimationRange(1, 20.0f, 99.0f, "rest");
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(range), 10.0f);
    // A range can itself be the source of another range; 4 - 2 = 2 key frames.
    int ofRange = actor->AddAnimationRange(range, 2.0f, 4.0f, nullptr);
    EXPECT_FLOAT_EQ(actor->GetAnimationLength(ofRange), 2.0f);
}

TEST_F(ActorAnimation, SetKeyFrameStaysInsideTheAnimation)
{
    actor->SetKeyFrame(100.0f);
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 60.0f);
    actor->SetKeyFrame(-3.0f);
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 0.0f);
}

TEST_F(ActorAnimation, HiddenActorsAnimateOn)
{
    actor->Enable(false);
    actor->PlayAnimation(1.0f);
    advance(1000);
    EXPECT_NEAR(actor->GetKeyFrame(), 30.0f, 1e-3f);
}

TEST_F(ActorAnimation, DuplicateKeepsTheAnimationsButNotParentOrPath)
{
    CTVNode* node = scene.CreateNode();
    node->SetPosition(100, 0, 0);
    actor->AttachTo(TV_NODETYPE_NODE, node->GetIndex(), -1, false, false);
    CTVPath path;
    path.AddNode({0, 0, 50});
    actor->SetPath(&path, true);
    // The actor gets a parent, a path and non-default settings before it is copied, so a setting
    // the copy fails to take over shows up as a default below.
    int range = actor->AddAnimationRange(0, 10.0f, 20.0f, nullptr);
    actor->SetAnimationID(range);
    actor->SetAnimationLoop(false);
    actor->SetColor(0x80FF0000u, false);
    actor->SetBlendingMode(1);
    actor->SetAlphaTest(true, 40, true);
    actor->SetScale(2, 3, 4);
    actor->Enable(false);

    CTVActor* copy = actor->Duplicate(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAnimationCount(), 3);
    EXPECT_EQ(copy->GetAnimationID(), range);
    EXPECT_FLOAT_EQ(copy->GetAnimationLength(range), 10.0f);
    const tv::core::SceneObject& a = actor->object();
    const tv::core::SceneObject& b = copy->object();
    // The pointers are compared, not the contents: both actors must refer to the same model.
    EXPECT_EQ(b.model(), a.model()); // shared geometry
    EXPECT_FALSE(b.animation.loop());
    EXPECT_EQ(b.color, 0x80FF0000u);
    EXPECT_FALSE(b.lighting);
    EXPECT_EQ(b.blendMode, 1);
    EXPECT_TRUE(b.alphaTest);
    EXPECT_EQ(b.alphaReference, 40);
    EXPECT_FALSE(b.enabled);
    EXPECT_FLOAT_EQ(copy->GetScale().z, 4.0f);
    EXPECT_EQ(b.parent, nullptr);
    EXPECT_FALSE(b.follower.attached());

    copy->SetAnimationLoop(true);
    copy->PlayAnimation(1.0f);
    // 100 ms are 3 key frames, well inside the range of 10, so the looping copy cannot have
    // wrapped back to 0 when it is checked.
    advance(100);
    EXPECT_FLOAT_EQ(actor->GetKeyFrame(), 0.0f); // each has its own clock
    EXPECT_GT(copy->GetKeyFrame(), 0.0f);
}

TEST_F(ActorAnimation, ActorWithoutModelHasNoAnimationAndIsSafe)
{
    CTVActor* empty = scene.CreateActor();
    EXPECT_EQ(empty->GetAnimationCount(), 0);
    // With no animations even index 0 is out of range; selecting, playing and updating must then
    // do nothing, and the frame and length read as 0.
    empty->SetAnimationID(0);
    empty->PlayAnimation(1.0f);
    advance(100);
    EXPECT_FLOAT_EQ(empty->GetKeyFrame(), 0.0f);
    EXPECT_FLOAT_EQ(empty->GetAnimationLength(0), 0.0f);
    empty->Update();
}

} // namespace
