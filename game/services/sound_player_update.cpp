// The sound player's per-frame music machine, its focus pause and its effects.
#include "game/services/sound_player.h"

#include <climits>
#include <cstdlib>

namespace game {

namespace {

// A fade from 0.8 to silence thus takes 4 seconds.
constexpr float fadeSpeed = 0.2f; // volume units per second

// Timers count milliseconds up to a number of seconds read from Sound.dat, which may be large.
bool reached(int timerMs, int seconds)
{
    // Widened before multiplying: 3,000,000 seconds are 3,000,000,000 ms, more than an int holds.
    return static_cast<long long>(timerMs) >= static_cast<long long>(seconds) * 1000;
}

void advance(int& timerMs, int ms)
{
    // The timer stops at the int limits instead of overflowing, so a time above 2,147,483 seconds
    // is never reached.
    long long next = static_cast<long long>(timerMs) + ms;
    timerMs = next > INT_MAX ? INT_MAX : next < INT_MIN ? INT_MIN : static_cast<int>(next);
}

} // namespace

// Each call takes one of four branches: fading out, fading in, time reached, or counting time. The
// old track fades to silence before the new one starts, so the two are not heard together. The
// timer runs only in the last branch, so fades do not count as play time.
void SoundPlayer::musicStep(float dt, int ms, bool& frameEnded)
{
    // Without tracks there is no music to change (a Sound.dat listing none).
    if (mMusic.empty())
        return;
    size_t current = static_cast<size_t>(mCurrentTrack);
    size_t next = static_cast<size_t>(mNextTrack);
    if (mFadingOut) {
        mFadeVolume -= fadeSpeed * dt;
        if (mFadeVolume <= 0.0f) {
            mMusic[current]->stop();
            mFadeVolume = 0.0f;
            mFadingOut = false;
            mFadingIn = true;
            mMusic[next]->play();
            mMusic[next]->setVolume(0.0f);
            // Makes update leave out the ambient effects in the frame that switches tracks.
            frameEnded = true;
            return;
        }
        mMusic[current]->setVolume(mFadeVolume);
    } else if (mFadingIn) {
        mFadeVolume += fadeSpeed * dt;
        // The last step may overshoot, so the volume is set to the target exactly. Only now does
        // the new track become the current one.
        if (mFadeVolume >= mMusicVolume) {
            mFadeVolume = mMusicVolume;
            mFadingIn = false;
            mCurrentTrack = mNextTrack;
        }
        mMusic[next]->setVolume(mFadeVolume);
    } else if (reached(mTrackTimer, mTrackTime)) {
        mFadingOut = true;
        mTrackTimer = 0;
        int count = static_cast<int>(mMusic.size());
        mNextTrack = std::rand() % count;
        // A draw of the current track moves on by one, wrapping at the end: with three tracks and
        // 2 current, a draw of 2 gives 0.
        if (mNextTrack == mCurrentTrack)
            mNextTrack = (mNextTrack + 1) % count; // with one track it fades out and back in
        // The fade starts from the stream's own volume, as mMusicVolume may be above the 1 that a
        // stream is clamped to.
        mFadeVolume = mMusic[current]->getVolume();
    } else {
        advance(mTrackTimer, ms);
    }
}

void SoundPlayer::randomEffectStep(int ms)
{
    if (mRandomGroup < 0 || !mRandomEffectsOn)
        return;
    // Time is added only while the interval is not yet reached, so the effect plays on the call
    // after the one that completes it.
    if (!reached(mRandomTimer, mRandomInterval)) {
        advance(mRandomTimer, ms);
        return;
    }
    mRandomTimer = 0;
    const std::vector<SoundEffectEntry>& effects = mEffectGroups[static_cast<size_t>(mRandomGroup)].mEffects;
    // A group left empty by failed loads plays nothing, and the modulo is never taken with 0.
    if (effects.size() > 1)
        effects[static_cast<size_t>(std::rand()) % effects.size()].mEffect->play();
    else if (effects.size() == 1)
        effects[0].mEffect->play();
}

void SoundPlayer::update(float dt, int ms)
{
    // A silenced music machine stands still, and so do the ambient effects.
    if (mMusicVolume == 0.0f)
        return;
    bool frameEnded = false;
    musicStep(dt, ms, frameEnded);
    if (!frameEnded)
        randomEffectStep(ms);
}

void SoundPlayer::pauseMusic()
{
    if (mPausedByFocus)
        return;
    // Every track that plays, not only the current one: during a cross-fade's fade-in that is
    // the incoming track.
    mPausedTracks.clear();
    for (size_t i = 0; i < mMusic.size(); ++i) {
        if (!mMusic[i]->isPlaying())
            continue;
        mPausedTracks.push_back({i, mMusic[i]->getPosition()});
        mMusic[i]->stop();
    }
    mPausedByFocus = true;
}

void SoundPlayer::resumeMusic()
{
    if (!mPausedByFocus)
        return;
    for (const PausedTrack& paused : mPausedTracks) {
        mMusic[paused.mTrack]->setPosition(paused.mPosition);
        mMusic[paused.mTrack]->play();
    }
    mPausedTracks.clear();
    mPausedByFocus = false;
}

void SoundPlayer::playEffect(int group, int index)
{
    // Group and index count from 0 in the order loadEffects stored them.
    if (group < 0 || static_cast<size_t>(group) >= mEffectGroups.size())
        return;
    const std::vector<SoundEffectEntry>& effects = mEffectGroups[static_cast<size_t>(group)].mEffects;
    if (index < 0 || static_cast<size_t>(index) >= effects.size())
        return;
    effects[static_cast<size_t>(index)].mEffect->play();
}

} // namespace game
