// The intro on a 1280 x 720 headless screen (screen scale 0.6): where the logos start, how they
// glide and fade through the four phases, and the change to the story after 9.5 seconds.
#include "game/screens/intro/intro_state.h"

#include "platform/engine/tv_texture_factory.h"
#include "tests/framework/recording_backend.h"
#include "tests/framework/recording_state.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

using game::IntroState;
using screens_test::ScreenTest;
using testing_support::RecordingState;
using zelc::MouseButton;
using zelc::tv3du::TSprite;

namespace {

constexpr float eps = 1e-3f;

class IntroStateTest : public ScreenTest {
protected:
    IntroStateTest() : ScreenTest(1280, 720) { image("Data/Images/Intro.png"); }
    // As shutdown does: the intro's own destructor releases nothing.
    ~IntroStateTest() override { mIntro.unload(); }

    // Loads the intro and makes it the current state, with a stand-in for the story.
    void start()
    {
        ASSERT_TRUE(mIntro.load());
        mIntro.addState(&mStory, "Story state");
        mIntro.addState(&mIntro, "Intro state");
        mIntro.changeState("Intro state");
    }
    // Frames of 100 ms, as the main loop hands them at 10 frames a second.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            mIntro.update(0.1f, 100);
    }
    zelc::TEventsListener* current() const { return zelc::gWindow.mStateManager.mCurrentState; }

    IntroState mIntro;
    RecordingState mStory{"story"};
};

void expectSource(const TSprite* logo, float x, float y, float width, float height, const char* name)
{
    ASSERT_NE(logo, nullptr) << name;
    EXPECT_NE(logo->mTexture, 0) << name;
    EXPECT_FLOAT_EQ(logo->mTextureX, x) << name;
    EXPECT_FLOAT_EQ(logo->mTextureY, y) << name;
    EXPECT_FLOAT_EQ(logo->mTextureWidth, width) << name;
    EXPECT_FLOAT_EQ(logo->mTextureHeight, height) << name;
}

void expectSlide(const IntroState::Slide& slide, float position, float target, const char* name)
{
    EXPECT_NEAR(slide.mPosition, position, eps) << name;
    EXPECT_NEAR(slide.mTarget, target, eps) << name;
    EXPECT_FLOAT_EQ(slide.mFactor, 8.0f) << name;
}

TEST_F(IntroStateTest, StartsWithTheGivenTimings)
{
    EXPECT_EQ(mIntro.mPublisherLogo, nullptr);
    EXPECT_FLOAT_EQ(mIntro.mApproach, 8.0f);
    EXPECT_EQ(mIntro.mPhaseTime, 3000);
    EXPECT_FLOAT_EQ(mIntro.mFadeInSpeed, 200.0f);
    EXPECT_FLOAT_EQ(mIntro.mFadeOutSpeed, 1000.0f);
    EXPECT_EQ(mIntro.mElapsed, 0);
    EXPECT_EQ(mIntro.mPhase, 0);
    EXPECT_EQ(mIntro.mSoundPlayer, nullptr);
}

TEST_F(IntroStateTest, LoadCutsTheThreeLogosAndPutsThemOnTheirMarks)
{
    ASSERT_TRUE(mIntro.load());
    expectSource(mIntro.mPublisherLogo, 446, 0, 1024, 768, "first");
    expectSource(mIntro.mProducerLogo, 1, 1, 446, 633, "second");
    expectSource(mIntro.mPublisherLogo2, 0, 772, 800, 400, "third");

    // The first logo nearly fills the screen, drawn without the screen scale.
    TSprite& first = *mIntro.mPublisherLogo;
    EXPECT_NEAR(first.mScaleX, 1.0f + 256.0f / 1280.0f - 0.02f, 1e-5f);
    EXPECT_NEAR(first.mScaleY, 1.0f - 48.0f / 720.0f - 0.02f, 1e-5f);
    EXPECT_NEAR(first.mX, 2.8f, eps); // 94.4 % wide
    EXPECT_NEAR(first.mY, 1.28889f, eps);
    EXPECT_TRUE(zelc::gScreen2D->mScaling);
    // The second waits centred just above the top edge (20.9 % x 52.75 %).
    EXPECT_NEAR(mIntro.mProducerLogo->mX, 39.546875f, eps);
    EXPECT_NEAR(mIntro.mProducerLogo->mY, -52.75f, eps);
    // The third waits left of the screen, centred vertically (37.5 % x 33.3 %).
    EXPECT_NEAR(mIntro.mPublisherLogo2->mX, -100.0f, eps);
    EXPECT_NEAR(mIntro.mPublisherLogo2->mY, 33.33333f, eps);

    expectSlide(mIntro.mSlides[0], 100.0f, 2.8f, "slide 0");
    expectSlide(mIntro.mSlides[1], -52.75f, 23.625f, "slide 1");
    expectSlide(mIntro.mSlides[2], -37.5f, 31.25f, "slide 2");

    // Only the first logo fades in at once; the second is set up for its fade-in.
    EXPECT_EQ(first.mFadeDirection, 1);
    EXPECT_FLOAT_EQ(first.mAlpha, 0.0f);
    EXPECT_FLOAT_EQ(first.mFadeSpeed, 200.0f);
    EXPECT_EQ(mIntro.mProducerLogo->mFadeDirection, 0);
    EXPECT_FLOAT_EQ(mIntro.mProducerLogo->mFadeSpeed, 200.0f);
    EXPECT_EQ(mIntro.mPublisherLogo2->mFadeDirection, 0);
    EXPECT_EQ(log().find("FAILED"), std::string::npos);
}

TEST_F(IntroStateTest, LoadFailsWhenTheImageCannotBeRead)
{
    struct Case {
        const char* name;
        bool truncated;
    };
    for (const Case& c : {Case{"missing", false}, Case{"cut short", true}}) {
        IntroState intro;
        remove("Data/Images/Intro.png");
        if (c.truncated)
            truncatedImage("Data/Images/Intro.png");
        EXPECT_FALSE(intro.load()) << c.name;
        EXPECT_NE(log().find("<IntroState: load()> Publisher logo loading FAILED\n"), std::string::npos)
            << c.name;
        // The logo made so far stays until unload; the others were never made.
        EXPECT_NE(intro.mPublisherLogo, nullptr) << c.name;
        EXPECT_EQ(intro.mPublisherLogo2, nullptr) << c.name;
        EXPECT_EQ(intro.mProducerLogo, nullptr) << c.name;
        intro.unload();
        EXPECT_EQ(intro.mPublisherLogo, nullptr) << c.name;
        // Nothing to draw or move: no crash.
        EXPECT_TRUE(intro.update(0.1f, 100));
        EXPECT_TRUE(intro.render());
    }
}

TEST_F(IntroStateTest, ASlideCoversFactorTimesStepOfTheRemainingWay)
{
    struct Case {
        IntroState::Slide slide;
        float dt;
        float expected;
    };
    const Case cases[] = {
        {{0.0f, 10.0f, 8.0f}, 0.1f, 8.0f},         // 80 % of the way at the longest frame step
        {{100.0f, 2.8f, 8.0f}, 0.1f, 22.24f},      // the first logo's first step
        {{-52.75f, 23.625f, 8.0f}, 0.05f, -22.2f}, // 40 % at half the step
        {{5.0f, 5.0f, 8.0f}, 0.1f, 5.0f},          // at its target it stays
        {{100.0f, 2.8f, 8.0f}, 0.0f, 100.0f},      // no time, no way
    };
    for (const Case& c : cases) {
        IntroState::Slide slide = c.slide;
        EXPECT_NEAR(slide.advance(c.dt), c.expected, eps) << c.slide.mPosition << " -> " << c.slide.mTarget;
        EXPECT_NEAR(slide.mPosition, c.expected, eps);
    }
}

TEST_F(IntroStateTest, TheFirstLogoGlidesInAndStopsExactlyCentred)
{
    struct Case {
        float dt;
        int steps;
        float expectedX;
    };
    const Case cases[] = {
        {0.1f, 1, 22.24f}, {0.1f, 2, 6.688f},
        {0.1f, 29, 2.8f},  // long before the phase ends it has arrived, exactly
        {0.125f, 1, 2.8f}, // a step that covers the whole way
        {0.2f, 1, 2.8f},   // a step that would pass the centre is put back on it
    };
    for (const Case& c : cases) {
        IntroState intro;
        ASSERT_TRUE(intro.load());
        float centre = intro.mPublisherLogo->mX; // where the layout put it
        for (int i = 0; i < c.steps; ++i)
            intro.update(c.dt, 10);
        EXPECT_NEAR(intro.mPublisherLogo->mX, c.expectedX, eps) << c.dt << " x " << c.steps;
        EXPECT_TRUE(zelc::gScreen2D->mScaling);
        if (c.expectedX == 2.8f) {
            EXPECT_EQ(intro.mPublisherLogo->mX, centre);
            intro.update(0.1f, 10);
            EXPECT_EQ(intro.mPublisherLogo->mX, centre) << "stays once centred";
        }
        EXPECT_EQ(intro.mPhase, 0);
        intro.unload();
    }
}

TEST_F(IntroStateTest, PhasesRunForwardEveryThreeSecondsThenTheStoryBegins)
{
    start();
    struct Checkpoint {
        int frames; // total 100 ms frames so far
        int phase;
        int elapsed;
    };
    const Checkpoint checkpoints[] = {
        {1, 0, 100}, {29, 0, 2900}, {30, 3, 0}, {31, 3, 100}, {59, 3, 2900},
        {60, 6, 0},  {89, 6, 2900}, {90, 8, 0}, {94, 8, 400},
    };
    int done = 0;
    for (const Checkpoint& c : checkpoints) {
        frames(c.frames - done);
        done = c.frames;
        EXPECT_EQ(mIntro.mPhase, c.phase) << "after " << c.frames * 100 << " ms";
        EXPECT_EQ(mIntro.mElapsed, c.elapsed) << "after " << c.frames * 100 << " ms";
        EXPECT_EQ(current(), &mIntro) << "after " << c.frames * 100 << " ms";
    }
    frames(1);
    EXPECT_EQ(current(), &mStory) << "after 9500 ms";
    EXPECT_EQ(mStory.journal().back(), "story.enter(?)");
    // Leaving released the logos; the intro is never entered again, but nothing breaks if drawn.
    EXPECT_EQ(mIntro.mPublisherLogo, nullptr);
    EXPECT_EQ(mIntro.mProducerLogo, nullptr);
    EXPECT_EQ(mIntro.mPublisherLogo2, nullptr);
    EXPECT_TRUE(mIntro.update(0.1f, 100));
    EXPECT_TRUE(mIntro.render());
}

TEST_F(IntroStateTest, TheSecondLogoWaitsForTheWholeFirstPhase)
{
    start();
    frames(29);
    EXPECT_NEAR(mIntro.mPublisherLogo->mX, 2.8f, eps);
    EXPECT_NEAR(mIntro.mProducerLogo->mY, -52.75f, eps);
    EXPECT_EQ(mIntro.mProducerLogo->mFadeDirection, 0);
    frames(1);
    EXPECT_EQ(mIntro.mProducerLogo->mFadeDirection, 1);
    EXPECT_NEAR(mIntro.mProducerLogo->mY, -52.75f, eps);
    frames(1);
    EXPECT_NEAR(mIntro.mProducerLogo->mY, 8.35f, eps);
}

TEST_F(IntroStateTest, EachPhaseMovesItsOwnLogos)
{
    start();
    frames(31); // first step of phase 3
    EXPECT_NEAR(mIntro.mProducerLogo->mY, 8.35f, eps) << "second comes down";
    EXPECT_NEAR(mIntro.mPublisherLogo->mY, 1.28889f + 0.8f * (100.0f - 1.28889f), eps) << "first drops";
    EXPECT_NEAR(mIntro.mPublisherLogo->mX, 2.8f, eps);
    EXPECT_NEAR(mIntro.mProducerLogo->mX, 39.546875f, eps);
    EXPECT_NEAR(mIntro.mPublisherLogo2->mX, -100.0f, eps) << "third still waits";

    frames(29); // to the end of phase 3
    EXPECT_NEAR(mIntro.mProducerLogo->mY, 23.625f, eps) << "second centred";
    EXPECT_NEAR(mIntro.mPublisherLogo->mY, 100.0f, eps) << "first below the screen";

    frames(1); // first step of phase 6
    EXPECT_NEAR(mIntro.mPublisherLogo2->mX, -37.5f + 0.8f * 68.75f, eps) << "third glides in";
    EXPECT_NEAR(mIntro.mProducerLogo->mX, 39.546875f + 0.8f * (100.0f - 39.546875f), eps) << "second leaves";
    EXPECT_NEAR(mIntro.mProducerLogo->mY, 23.625f, eps);

    frames(29);
    EXPECT_NEAR(mIntro.mPublisherLogo2->mX, 31.25f, eps) << "third centred";
    EXPECT_NEAR(mIntro.mProducerLogo->mX, 100.0f, eps) << "second right of the screen";

    frames(1); // first step of phase 8
    EXPECT_NEAR(mIntro.mPublisherLogo2->mY, 33.33333f + 0.8f * 66.66667f, eps) << "third drops";
    EXPECT_NEAR(mIntro.mPublisherLogo2->mX, 31.25f, eps);
}

TEST_F(IntroStateTest, FadesFollowThePhases)
{
    start();
    TSprite& first = *mIntro.mPublisherLogo;
    TSprite& second = *mIntro.mProducerLogo;
    TSprite& third = *mIntro.mPublisherLogo2;
    struct Checkpoint {
        int frames;
        TSprite* logo;
        float alpha;
        int direction;
        float speed;
    };
    const Checkpoint checkpoints[] = {
        {1, &first, 20.0f, 1, 200.0f},                                      // 200 alpha units a second
        {12, &first, 240.0f, 1, 200.0f},   {13, &first, 255.0f, 0, 200.0f}, // fully in after 1.3 s
        {30, &first, 255.0f, -1, 1000.0f}, // the phase ends: out five times as fast
        {30, &second, 0.0f, 1, 200.0f},    {31, &first, 155.0f, -1, 1000.0f},  {33, &first, 0.0f, 0, 1000.0f},
        {33, &second, 60.0f, 1, 200.0f},   {60, &second, 255.0f, -1, 1000.0f}, {60, &third, 0.0f, 1, 200.0f},
        {63, &second, 0.0f, 0, 1000.0f},   {90, &third, 255.0f, -1, 1000.0f},  {93, &third, 0.0f, 0, 1000.0f},
    };
    int done = 0;
    for (const Checkpoint& c : checkpoints) {
        frames(c.frames - done);
        done = c.frames;
        const char* name = c.logo == &first ? "first" : c.logo == &second ? "second" : "third";
        EXPECT_NEAR(c.logo->mAlpha, c.alpha, 0.01f) << name << " after " << c.frames * 100 << " ms";
        EXPECT_EQ(c.logo->mFadeDirection, c.direction) << name << " after " << c.frames * 100 << " ms";
        EXPECT_FLOAT_EQ(c.logo->mFadeSpeed, c.speed) << name << " after " << c.frames * 100 << " ms";
        // The colour follows at the next update; a phase's last update starts the next fades.
        if (c.frames % 30 != 0) {
            EXPECT_EQ(c.logo->mColor >> 24, static_cast<uint32_t>(c.logo->mAlpha)) << name;
        }
    }
}

TEST_F(IntroStateTest, KeysAndClicksDoNotSkipIt)
{
    start();
    frames(10);
    const zelc::Event events[] = {
        screens_test::keyDown(0x1B),
        screens_test::keyUp(0x1B),
        screens_test::keyDown(0x20),
        screens_test::keyUp(0x0D),
        screens_test::charEvent(' '),
        screens_test::buttonDown(MouseButton::Left),
        screens_test::buttonUp(MouseButton::Left),
        screens_test::buttonUp(MouseButton::Right),
        screens_test::buttonUp(MouseButton::Middle),
        screens_test::wheel(-1),
        screens_test::mouseMove(50, 50),
    };
    for (const zelc::Event& event : events)
        EXPECT_TRUE(mIntro.handleEvent(event)) << static_cast<int>(event.mType);
    EXPECT_EQ(mIntro.mPhase, 0);
    EXPECT_EQ(mIntro.mElapsed, 1000);
    EXPECT_EQ(current(), &mIntro);
    frames(85);
    EXPECT_EQ(current(), &mStory) << "the full 9.5 seconds";
}

TEST_F(IntroStateTest, RendersTheFirstLogoWithoutTheScreenScaleAndTheOthersWithIt)
{
    ASSERT_TRUE(mIntro.load());
    mIntro.update(0.1f, 100);
    auto drawn = testing_support::drawnIn(mScreen.engine(), [&] { EXPECT_TRUE(mIntro.render()); });
    ASSERT_EQ(drawn.size(), 3u);
    auto width = [](const tv::core::Draw2D& d) { return d.corners[1].x - d.corners[0].x; };
    EXPECT_NEAR(width(drawn[0]), 1024.0f * 1.18f, 0.1f) << "first, sprite scale only";
    EXPECT_NEAR(drawn[0].corners[0].x, 22.24f * 12.8f, 0.1f);
    EXPECT_NEAR(width(drawn[1]), 446.0f * 0.6f, 0.1f) << "second, screen scale";
    EXPECT_NEAR(width(drawn[2]), 800.0f * 0.6f, 0.1f) << "third, screen scale";
    EXPECT_TRUE(zelc::gScreen2D->mScaling);
}

TEST_F(IntroStateTest, UnloadReleasesTheLogosAndTheirTextures)
{
    ASSERT_TRUE(mIntro.load());
    int textures[] = {mIntro.mPublisherLogo->mTexture, mIntro.mProducerLogo->mTexture,
                      mIntro.mPublisherLogo2->mTexture};
    CTVTextureFactory factory;
    for (int texture : textures)
        EXPECT_GT(factory.GetTextureInfo(texture).width, 0);
    mIntro.onLeave(nullptr);
    for (int texture : textures)
        EXPECT_EQ(factory.GetTextureInfo(texture).width, 0) << texture;
    EXPECT_EQ(mIntro.mPublisherLogo, nullptr);
    EXPECT_EQ(mIntro.mProducerLogo, nullptr);
    EXPECT_EQ(mIntro.mPublisherLogo2, nullptr);
    mIntro.unload(); // twice is harmless
}

} // namespace
