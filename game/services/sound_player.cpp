/*
 * Loads music and effects from a script read strictly by position, and keeps the two volumes in a
 * config file. load opens the device first, since streams and effects are created on it. loadMusic
 * and loadEffects then draw from one SoundScriptReader, whose position carries over from the first
 * to the second. The volumes come last, so that they reach the sounds already loaded. The config
 * file lies in the folder found by ProfilesList.
 */
#include "game/services/sound_player.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/services/c_numbers.h"
#include "game/services/profiles_list.h"
#include "platform/paths/paths.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace game {

namespace {

// A sound named by "Sound.dat" comes from the data tree only.
AdrSourceRef openDataSound(const std::string& path)
{
    // The null source makes the opening call return null too, so callers treat a refused path like
    // a file that cannot be opened.
    if (!platform::isPathInsideTree(path)) {
        TDebugLog::instance()->write("<SoundPlayer: load()> \"%s\" lies outside the data tree, refused",
                                     path.c_str());
        return nullptr;
    }
    return AdrOpenSampleSource(path, AdrFormatAuto);
}

const wchar_t* const soundScriptPath = L"Data\\Scripts\\Sound.dat";

std::wstring configPath()
{
    return ProfilesList::instance().mFolder + L"Config.dat";
}

void logScriptFailed()
{
    TDebugLog::instance()->write("<SoundPlayer: load()> Loading \"%s\" script FAILED",
                                 platform::narrow(soundScriptPath).c_str());
}

void logConfigFailed(const std::wstring& path)
{
    TDebugLog::instance()->write("<SoundPlayer: load()> Loading config file \"%s\" FAILED",
                                 platform::narrow(path).c_str());
}

// The default formatting of a float output stream: "0.8", "0.5", "1", "0".
std::string volumeText(float volume)
{
    // The stream's six significant digits hide float rounding: 0.8f is about 0.800000012 and still
    // prints as "0.8".
    std::ostringstream text;
    text << volume;
    return text.str();
}

} // namespace

// The entries of Sound.dat's first section, taken one after another by position. A script
// that ends before its counts say it should is refused with the script's message.
class SoundScriptReader {
public:
    explicit SoundScriptReader(const TCfgFile::Section& section) : mEntries(section.mEntries) {}

    bool text(std::string& value)
    {
        // At the end of the entries the value is left unchanged and the position stays.
        if (mNext >= mEntries.size()) {
            logScriptFailed();
            return false;
        }
        value = mEntries[mNext++].mValue;
        return true;
    }
    bool number(int& value)
    {
        std::string entry;
        if (!text(entry))
            return false;
        // Text that is no number reads as 0, so only a missing entry fails here.
        value = textToInt(entry);
        return true;
    }

private:
    // A reference, not a copy: the section must outlive the reader, as the local script in load
    // does.
    const std::vector<TCfgFile::Entry>& mEntries;
    size_t mNext = 0;
};

SoundPlayer::~SoundPlayer()
{
    // Sounds are let go before the device they were opened on. An effect shared by several entries
    // goes with its last reference.
    mEffectGroups.clear();
    mMusic.clear();
    mDevice.reset();
}

bool SoundPlayer::load()
{
    TCfgFile script;
    if (!script.load(soundScriptPath, false, "")) {
        logScriptFailed();
        return false;
    }
    mDevice = AdrOpenDevice();
    if (!mDevice || script.mSections.empty())
        return false;

    SoundScriptReader reader(script.mSections[0]);
    // The order is that of the script: the effects' entries start where the music's end.
    if (!loadMusic(reader) || !loadEffects(reader))
        return false;
    loadVolumes();
    // loadMusic has left mCurrentTrack inside the list if there is any track, so only an empty
    // list needs a test.
    if (!mMusic.empty())
        mMusic[static_cast<size_t>(mCurrentTrack)]->play();
    return true;
}

bool SoundPlayer::loadMusic(SoundScriptReader& script)
{
    // The entries are a track count, that many paths, the shortest and longest play time in
    // seconds, and the start track.
    int tracks = 0;
    if (!script.number(tracks))
        return false;
    for (int i = 0; i < tracks; ++i) {
        std::string path;
        if (!script.text(path))
            return false;
        AdrStreamRef stream = AdrOpenSound(mDevice, openDataSound(path), true);
        // One track that cannot be opened fails the whole load, whereas loadEffects passes over a
        // bad effect.
        if (!stream) {
            TDebugLog::instance()->write("<SoundPlayer: load()> Loading \"%s\" sound file FAILED",
                                         path.c_str());
            return false;
        }
        stream->setVolume(mMusicVolume);
        stream->setRepeat(true);
        mMusic.push_back(stream);
    }

    int startTrack = 0;
    if (!script.number(mTrackTimeMin) || !script.number(mTrackTimeMax) || !script.number(startTrack))
        return false;
    // Equal (or reversed) bounds leave no range to draw from: every track plays the shortest time.
    long long range = static_cast<long long>(mTrackTimeMax) - mTrackTimeMin;
    // Bounds of 60 and 90 give a range of 30 and a time of 60 to 89 seconds, so the upper bound is
    // not drawn. The range is a long long because the difference of two ints may not fit an int.
    mTrackTime = range > 0 ? static_cast<int>(mTrackTimeMin + std::rand() % range) : mTrackTimeMin;

    int count = static_cast<int>(mMusic.size());
    // The script counts tracks from 1: of three tracks, 2 starts index 1, while 0 or 4 starts a
    // random one.
    if (startTrack >= 1 && startTrack <= count)
        mCurrentTrack = startTrack - 1;
    else if (count > 0)
        mCurrentTrack = std::rand() % count;
    return true;
}

AdrEffectRef SoundPlayer::sharedEffect(const std::string& file) const
{
    // File names must match exactly, so two spellings of one path load two effects. Entries are
    // stored only with a loaded effect, so null means that no entry matched. Sharing also means
    // that playing one entry restarts the sound of the others.
    for (const SoundEffectGroup& group : mEffectGroups)
        for (const SoundEffectEntry& entry : group.mEffects)
            if (entry.mFile == file)
                return entry.mEffect;
    return nullptr;
}

bool SoundPlayer::loadEffects(SoundScriptReader& script)
{
    int groups = 0;
    // The entries are the random interval and the group count, then for each group its name, its
    // effect count and pairs of name and file. The first missing entry makes `complete` false,
    // which ends both loops and is the result.
    bool complete = script.number(mRandomInterval) && script.number(groups);
    for (int g = 0; complete && g < groups; ++g) {
        mEffectGroups.push_back({});
        int effects = 0;
        complete = script.text(mEffectGroups.back().mName) && script.number(effects);
        for (int e = 0; complete && e < effects; ++e) {
            SoundEffectEntry entry;
            complete = script.text(entry.mName) && script.text(entry.mFile);
            if (!complete)
                break;
            // The group being filled is already in the list, so a file repeated within it is
            // shared too.
            entry.mEffect = sharedEffect(entry.mFile);
            if (!entry.mEffect)
                entry.mEffect = AdrOpenSoundEffect(mDevice, openDataSound(entry.mFile), AdrEffectSingle);
            if (!entry.mEffect) {
                TDebugLog::instance()->write("<SoundPlayer: load()> Loading \"%s\" file FAILED",
                                             entry.mFile.c_str());
                // The entry is left out and loading goes on, so an effect's index counts loaded
                // entries only.
                continue;
            }
            mEffectGroups.back().mEffects.push_back(entry);
        }
        // g is the group's index as long as the list was empty when loading began. If several
        // groups have this name, the last counts.
        if (complete && mEffectGroups.back().mName == "Random")
            mRandomGroup = g;
    }
    return complete;
}

void SoundPlayer::loadVolumes()
{
    TCfgFile config;
    std::wstring path = configPath();
    // A failure here does not fail load; the game can run without stored volumes.
    if (!config.load(path, false, "")) {
        logConfigFailed(path);
        return;
    }
    const TCfgFile::Section* audio = config.getSectionAt(1);
    if (!audio || audio->mEntries.size() < 2) {
        // A hand-edited file without the volumes: the volumes at hand stay.
        TDebugLog::instance()->write("<SoundPlayer: load()> Config file \"%s\" holds no volumes",
                                     platform::narrow(path).c_str());
        return;
    }
    // Music is entry 0 and effects entry 1; saveConfig must write them in the same order.
    setMusicVolume(textToFloat(audio->mEntries[0].mValue));
    setEffectsVolume(textToFloat(audio->mEntries[1].mValue));
}

void SoundPlayer::setMusicVolume(float volume)
{
    // 0.1 is kept and 0.09 becomes 0. The exact zero matters, because update compares with it to
    // halt the music.
    if (volume < 0.1f)
        volume = 0.0f;
    // mFadeVolume follows, so a fade under way goes on from the new volume and a fade-in ends at
    // its next step.
    mMusicVolume = mFadeVolume = volume;
    for (const AdrStreamRef& stream : mMusic)
        stream->setVolume(volume);
}

void SoundPlayer::setEffectsVolume(float volume)
{
    if (volume < 0.1f)
        volume = 0.0f;
    mEffectsVolume = volume;
    // No null test is needed, since loadEffects stores only entries that have an effect.
    for (SoundEffectGroup& group : mEffectGroups)
        for (SoundEffectEntry& entry : group.mEffects)
            entry.mEffect->setVolume(volume);
}

void SoundPlayer::saveConfig()
{
    TCfgFile config;
    std::wstring path = configPath();
    // The file is read afresh and two values are replaced, so its other settings are carried over.
    if (!config.load(path, false, "")) {
        logConfigFailed(path);
        return;
    }
    TCfgFile::Section* audio = config.getSectionAt(1);
    if (!audio || audio->mEntries.size() < 2) {
        TDebugLog::instance()->write(
            "<SoundPlayer: saveConfig()> Config file \"%s\" holds no volumes, not saved",
            platform::narrow(path).c_str());
        return;
    }
    audio->mEntries[0].mValue = volumeText(mMusicVolume);
    audio->mEntries[1].mValue = volumeText(mEffectsVolume);
    if (!config.save(L"", ""))
        TDebugLog::instance()->write("<SoundPlayer: saveConfig()> Saving config file \"%s\" FAILED",
                                     platform::narrow(path).c_str());
}

} // namespace game
