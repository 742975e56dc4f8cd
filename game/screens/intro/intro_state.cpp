/*
 * Plays a timed sequence on three sprites cut from one image. load() makes the sprites, sizes the
 * first through layout() and fills the slides; update() then runs the sprites' fades and calls
 * updatePhase(), which steps the slides, copies them into the sprite positions and counts
 * milliseconds up to the next phase. A slide is refilled for its logo's exit once the entry is
 * over, so mSlides, mPhase and mElapsed must change together. The first logo is drawn with the
 * screen scale off, the other two with it on. unload() nulls the pointers, which leaves update()
 * and render() nothing to do.
 */
#include "game/screens/intro/intro_state.h"

#include "framework/debug_log.h"
#include "framework/screen2d.h"
#include "game/screens/common/state_names.h"
#include "game/services/sound_player.h"
#include "platform/engine/tv_texture_factory.h"

#include <new>

using zelc::gScreen2D;
using zelc::tv3du::TSprite;

namespace game {

namespace {

const char* const introImage = "Data\\Images\\Intro.png";

} // namespace

// The step shrinks with the way left, so a glide starts fast and slows down: from 100 towards 50
// at factor 8 and 0.02 s a frame, it goes to 92, then 85.28. While factor x dt stays below 1 the
// target is approached but not passed; at factor 8 a frame over 0.125 s passes it.
float IntroState::Slide::advance(float dt)
{
    mPosition += (mTarget - mPosition) * mFactor * dt;
    return mPosition;
}

bool IntroState::loadLogo(TSprite*& logo, int x, int y, int width, int height, const char* failure)
{
    // Stored in the member before the texture is tried, so that after a failed load unload() still
    // finds the sprite and frees it.
    logo = new (std::nothrow) TSprite;
    if (!logo || !logo->loadTexture(introImage, x, y, width, height)) {
        zelc::TDebugLog::instance()->write("%s", failure);
        return false;
    }
    return true;
}

bool IntroState::load()
{
    // The chain stops at the first failure and leaves the later logos null. Past it all three
    // pointers are set, which layout() needs.
    if (!loadLogo(mPublisherLogo, 446, 0, 1024, 768, "<IntroState: load()> Publisher logo loading FAILED") ||
        !loadLogo(mPublisherLogo2, 0, 772, 800, 400,
                  "<IntroState: load()> Publisher logo 2 loading FAILED") ||
        !loadLogo(mProducerLogo, 1, 1, 446, 633, "<IntroState: load()> Producer logo loading FAILED"))
        return false;

    // The second logo waits centred just above the top edge.
    mProducerLogo->mX = 50.0f - 0.5f * mProducerLogo->getWidth();
    mProducerLogo->mY = 0.0f - mProducerLogo->getHeight();
    layout();
    mPublisherLogo->mFadeSpeed = mFadeInSpeed;
    mPublisherLogo->fadeIn();
    // Measured after layout(), which leaves the screen scale on, the state in which the second and
    // third logos are drawn.
    float secondHeight = mProducerLogo->getHeight();
    // Starts outside the screen by the logo's own size and ends centred: a height of 40 gives a
    // slide from -40 to 30, whose middle is 50.
    mSlides[1] = {0.0f - secondHeight, 50.0f - 0.5f * secondHeight, mApproach};
    float thirdWidth = mPublisherLogo2->getWidth();
    mSlides[2] = {0.0f - thirdWidth, 50.0f - 0.5f * thirdWidth, mApproach};
    mProducerLogo->mFadeSpeed = mFadeInSpeed;
    return true;
}

float IntroState::centredX()
{
    return 50.0f - 0.5f * mPublisherLogo->getWidth();
}

void IntroState::layout()
{
    gScreen2D->mScaling = false;
    float screenWidth = gScreen2D->mActualWidth;
    float screenHeight = gScreen2D->mActualHeight;
    // The 0.02 leaves a small margin. A loaded width of 1024 on a 1280 screen gives 1 + 256 / 1280
    // - 0.02 = 1.18, about 1208 pixels; on a 1024 screen it gives 0.98.
    mPublisherLogo->mScaleX = 1.0f + (screenWidth - mPublisherLogo->mLoadedWidth) / screenWidth - 0.02f;
    mPublisherLogo->mScaleY = 1.0f + (screenHeight - mPublisherLogo->mLoadedHeight) / screenHeight - 0.02f;
    // Measured once the scale factors are set and while the screen scale is still off, as the logo
    // will be drawn.
    float centre = centredX();
    mPublisherLogo->mX = centre;
    mPublisherLogo->mY = 50.0f - 0.5f * mPublisherLogo->getHeight();
    gScreen2D->mScaling = true;
    // This is the entry slide, from the right edge to the centre. After phase 0 the same slot
    // holds the logo's way down, so layout() belongs before that.
    mSlides[0] = {100.0f, centre, mApproach};
    // The third logo waits left of the screen, centred vertically.
    mPublisherLogo2->mX = -100.0f;
    mPublisherLogo2->mY = 50.0f - 0.5f * mPublisherLogo2->getHeight();
}

void IntroState::unload()
{
    for (TSprite** logo : {&mPublisherLogo, &mProducerLogo, &mPublisherLogo2}) {
        if (!*logo)
            continue;
        // The texture is reached through the sprite, so it has to go before the sprite is deleted.
        if (gScreen2D && gScreen2D->mTextureFactory)
            gScreen2D->mTextureFactory->DeleteTexture((*logo)->mTexture);
        delete *logo;
        *logo = nullptr;
    }
}

void IntroState::setSoundPlayer(SoundPlayer* soundPlayer)
{
    mSoundPlayer = soundPlayer;
}

void IntroState::onLeave(TEventsListener*)
{
    unload();
}

bool IntroState::handleEvent(const zelc::Event& event)
{
    if (!mSoundPlayer)
        return true;
    if (event.mType == zelc::EventType::FocusLost)
        mSoundPlayer->pauseMusic();
    else if (event.mType == zelc::EventType::FocusGained)
        mSoundPlayer->resumeMusic();
    return true;
}

bool IntroState::update(float seconds, int milliseconds)
{
    // Nothing to move once the logos are gone (the story has begun).
    if (!mPublisherLogo || !mProducerLogo || !mPublisherLogo2)
        return true;
    mPublisherLogo->update(seconds);
    mProducerLogo->update(seconds);
    mPublisherLogo2->update(seconds);
    updatePhase(milliseconds, seconds);
    return true;
}

void IntroState::updatePhase(int milliseconds, float seconds)
{
    switch (mPhase) {
    case 0: {
        // The first logo glides in from the right and stays once it is centred.
        gScreen2D->mScaling = false;
        float x = mSlides[0].advance(seconds);
        float centre = centredX();
        // Holds the logo at the centre when a long frame has carried the slide past it; the slide
        // is set back too, so the next step starts from there.
        if (x <= centre) {
            x = centre;
            mSlides[0].mPosition = centre;
        }
        mPublisherLogo->mX = x;
        gScreen2D->mScaling = true;
        mElapsed += milliseconds;
        // The clock ends the phase, wherever the slide has got to. The count restarts at 0, so
        // milliseconds beyond mPhaseTime are dropped.
        if (mElapsed >= mPhaseTime) {
            mElapsed = 0;
            mPhase = 3;
            // Slide 0 changes axis here: it now moves mY to the bottom edge, starting from the
            // logo's present height so that it does not jump.
            mSlides[0] = {mPublisherLogo->mY, 100.0f, mApproach};
            mProducerLogo->fadeIn();
            mPublisherLogo->mFadeSpeed = mFadeOutSpeed;
            mPublisherLogo->fadeOut();
        }
        break;
    }
    case 3:
        // The second logo comes down to the centre while the first drops out of the bottom.
        mProducerLogo->mY = mSlides[1].advance(seconds);
        mPublisherLogo->mY = mSlides[0].advance(seconds);
        mElapsed += milliseconds;
        if (mElapsed >= mPhaseTime) {
            mElapsed = 0;
            mPhase = 6;
            // Slide 1 likewise turns from vertical to horizontal, from the logo's present mX to
            // the right edge.
            mSlides[1] = {mProducerLogo->mX, 100.0f, mApproach};
            mProducerLogo->mFadeSpeed = mFadeOutSpeed;
            mProducerLogo->fadeOut();
            mPublisherLogo2->mFadeSpeed = mFadeInSpeed;
            mPublisherLogo2->fadeIn();
        }
        break;
    case 6:
        // The third logo glides in from the left while the second leaves to the right.
        mPublisherLogo2->mX = mSlides[2].advance(seconds);
        mProducerLogo->mX = mSlides[1].advance(seconds);
        mElapsed += milliseconds;
        if (mElapsed >= mPhaseTime) {
            mElapsed = 0;
            mPhase = 8;
            mSlides[2] = {mPublisherLogo2->mY, 100.0f, mApproach};
            mPublisherLogo2->mFadeSpeed = mFadeOutSpeed;
            mPublisherLogo2->fadeOut();
        }
        break;
    case 8:
        // The third logo drops out of the bottom; a moment later the story begins.
        mPublisherLogo2->mY = mSlides[2].advance(seconds);
        mElapsed += milliseconds;
        // With a phase time of 3000 this is 500 ms, which makes the whole run 3 x 3000 + 500 =
        // 9500 ms.
        if (mElapsed >= mPhaseTime / 6)
            changeState(state_name::story);
        break;
    default:
        break;
    }
}

bool IntroState::render()
{
    if (!mPublisherLogo || !mProducerLogo || !mPublisherLogo2)
        return true;
    gScreen2D->mScaling = false;
    mPublisherLogo->draw();
    gScreen2D->mScaling = true;
    mProducerLogo->draw();
    mPublisherLogo2->draw();
    return true;
}

} // namespace game
