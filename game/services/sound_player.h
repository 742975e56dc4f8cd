// The one object that makes sound: looping music tracks streamed from disk that cross-fade to
// a random track after a fixed play time, effects by (group, index), and random ambient effects.
#pragma once

#include "platform/audio/audio.h"

#include <string>
#include <vector>

namespace game {

class SoundScriptReader;

struct SoundEffectEntry {
    std::string mName;
    std::string mFile; // as written in Sound.dat; entries naming the same file share one effect
    AdrEffectRef mEffect;
};

struct SoundEffectGroup {
    std::string mName;
    std::vector<SoundEffectEntry> mEffects;
};

class SoundPlayer {
public:
    SoundPlayer() = default;
    virtual ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the device, reads "Sound.dat" and the volumes of "Config.dat", starts the first track.
    bool load();
    // Once per frame: the music's track changes and cross-fades, and the random effects.
    void update(float dt, int ms);
    // Focus lost and gained: every track that plays stops, and later exactly those go on where
    // they stood.
    void pauseMusic();
    void resumeMusic();
    // Volumes below 0.1 become 0 (silence); values above 1 are kept.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    // Writes both volumes into the second section of "Config.dat".
    void saveConfig();
    // Plays effect `index` of group `group`; numbers outside the loaded lists play nothing.
    // Virtual so that the farm's tests can record the effects played without mixing audio.
    virtual void playEffect(int group, int index);

    AdrDeviceRef mDevice;
    std::vector<AdrStreamRef> mMusic;
    int mTrackTimeMin = 0;
    int mTrackTimeMax = 0;
    int mTrackTime = 0;
    int mTrackTimer = 0;
    int mCurrentTrack = 0;
    int mNextTrack = 0;
    float mFadeVolume = 0.0f;
    float mMusicVolume = 0.8f;
    float mEffectsVolume = 0.8f;
    bool mFadingOut = false;
    bool mFadingIn = false;
    std::vector<SoundEffectGroup> mEffectGroups;
    int mRandomGroup = -1;
    bool mRandomEffectsOn = false;
    int mRandomInterval = 2;
    int mRandomTimer = 0;
    // What played when the focus went, and where each track stood.
    struct PausedTrack {
        size_t mTrack;
        int mPosition;
    };
    std::vector<PausedTrack> mPausedTracks;
    bool mPausedByFocus = false;

private:
    bool loadMusic(SoundScriptReader& script);
    bool loadEffects(SoundScriptReader& script);
    void loadVolumes();
    AdrEffectRef sharedEffect(const std::string& file) const;
    void musicStep(float dt, int ms, bool& frameEnded);
    void randomEffectStep(int ms);
};

} // namespace game
