/*
 * Shows one full-screen page at a time and changes to the menu once the visit's last page has
 * faded out. onEnter() loads and places the pages and fades in page mPage; a click or the timer in
 * update() then calls turnPage() on page 0 and startLeaving() on the others. onLeave() drops the
 * sprites but keeps mPage, so a visit that ran pages 0 and 1 is followed by one that shows page 2.
 * turnPage() and startLeaving() use the page's sprite unchecked, so mLoaded must be true before
 * either is called.
 */
#include "game/screens/intro/story_state.h"

#include "framework/debug_log.h"
#include "framework/screen2d.h"
#include "game/screens/common/state_names.h"
#include "game/services/sound_player.h"

using zelc::gScreen2D;
using zelc::tv3du::TSprite;

namespace game {

namespace {

const wchar_t* const storyScript = L"Data\\Scripts\\Story.dat";
// The two opening pages and the ending.
constexpr int pageCount = 3;
constexpr int pageTimeMs = 10000;

} // namespace

bool StoryState::resume()
{
    if (mLoaded)
        return true;
    // Every page is shown by its index, so a script with fewer pages is refused whole.
    if (!mPages.loadFromScript(storyScript) || mPages.mSprites.size() < pageCount) {
        // Drops whatever a short script did load, so that pages are held only while mLoaded is
        // true.
        mPages.clear();
        zelc::TDebugLog::instance()->write("<StoryState: resume()> Unable to load script");
        return false;
    }
    mLoaded = true;
    return true;
}

void StoryState::setSoundPlayer(SoundPlayer* soundPlayer)
{
    mSoundPlayer = soundPlayer;
}

void StoryState::onEnter(TEventsListener*)
{
    resume();
    gScreen2D->mScaling = false;
    if (mLoaded) {
        // All pages are made transparent, not just the one shown first, because turnPage() fades
        // page 1 in without setting its alpha.
        for (int page = 0; page < pageCount; ++page) {
            TSprite* sprite = mPages.getSprite(page);
            sprite->mAlpha = 0.0f;
            sprite->mColor = 0x00FFFFFFu;
        }
        mPages.getSprite(mPage)->fadeIn();
        layout();
    }
    mElapsed = 0;
}

void StoryState::onLeave(TEventsListener*)
{
    mPages.clear();
    mLoaded = false;
    gScreen2D->mScaling = true;
}

void StoryState::layout()
{
    TSprite* first = mPages.getSprite(0);
    if (!first)
        return;
    float screenWidth = gScreen2D->mActualWidth;
    float screenHeight = gScreen2D->mActualHeight;
    // Page 0 sets the scale for every page. A loaded width equal to the screen's gives exactly 1;
    // 1024 on a 1280 screen gives 1 + 256 / 1280 = 1.2.
    float scaleX = 1.0f + (screenWidth - first->mLoadedWidth) / screenWidth;
    float scaleY = 1.0f + (screenHeight - first->mLoadedHeight) / screenHeight;
    for (int page = 0; page < pageCount; ++page) {
        if (TSprite* sprite = mPages.getSprite(page)) {
            sprite->mScaleX = scaleX;
            sprite->mScaleY = scaleY;
        }
    }
    // The pages are drawn with the screen scale off, so they are measured that way, after their
    // own scales are set. The caller's setting is put back afterwards.
    bool scaling = gScreen2D->mScaling;
    gScreen2D->mScaling = false;
    float x = 50.0f - 0.5f * first->getWidth();
    float y = 50.0f - 0.5f * first->getHeight();
    gScreen2D->mScaling = scaling;
    for (int page = 0; page < pageCount; ++page) {
        if (TSprite* sprite = mPages.getSprite(page)) {
            sprite->mX = x;
            sprite->mY = y;
        }
    }
}

void StoryState::turnPage()
{
    // Page 0 needs no fade-out: render() draws only page mPage, so it vanishes at once. Restarting
    // the clock gives page 1 its own full ten seconds.
    mPage = 1;
    mPages.getSprite(mPage)->fadeIn();
    mElapsed = 0;
}

void StoryState::startLeaving()
{
    mElapsed = 0;
    mLeaving = true;
    mPages.getSprite(mPage)->fadeOut();
}

bool StoryState::handleEvent(const zelc::Event& event)
{
    switch (event.mType) {
    case zelc::EventType::ButtonUp: {
        int button = event.mParam1.mInt;
        if (!mLoaded || (button != static_cast<int>(zelc::MouseButton::Left) &&
                         button != static_cast<int>(zelc::MouseButton::Right)))
            break;
        if (mPage == 0)
            turnPage();
        else
            startLeaving();
        break;
    }
    case zelc::EventType::FocusLost:
        if (mSoundPlayer)
            mSoundPlayer->pauseMusic();
        break;
    case zelc::EventType::FocusGained:
        if (mSoundPlayer)
            mSoundPlayer->resumeMusic();
        break;
    default:
        break;
    }
    return true;
}

bool StoryState::update(float seconds, int milliseconds)
{
    // The pages could not be loaded again on this visit: nothing to show, on to the menu.
    if (!mLoaded) {
        changeState(state_name::menu);
        return true;
    }
    TSprite* page = mPages.getSprite(mPage);
    page->update(seconds);
    if (mLeaving) {
        // The fade has stopped. The page was updated just above, so the end is noticed in the same
        // frame.
        if (page->mFadeDirection == 0) {
            // This object is used again on the next visit; left set, the flag would send that
            // visit straight into this branch instead of its ten seconds.
            mLeaving = false;
            // After the opening pages, the next visit shows the ending.
            if (mPage == 1)
                mPage = 2;
            changeState(state_name::menu);
        }
        return true;
    }
    // Not reached while leaving, so the timer cannot start a second fade-out.
    mElapsed += milliseconds;
    if (mElapsed >= pageTimeMs) {
        if (mPage == 0)
            turnPage();
        else
            startLeaving();
    }
    return true;
}

bool StoryState::render()
{
    if (TSprite* page = mLoaded ? mPages.getSprite(mPage) : nullptr)
        page->draw();
    return true;
}

} // namespace game
