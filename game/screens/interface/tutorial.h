// The first level's walk-through: eleven hint pictures shown one step at a time over the farm,
// some steps waiting for a player's action. The current step is saved with the game.
#pragma once

#include "framework/event.h"
#include "framework/sprite_factory.h"

#include <functional>
#include <string>

namespace zelc::file {
class TCfgFile;
}

namespace game {

class Crop;
class EntryWriter;
class Farm;
class PlayerInterface;
class SoundPlayer;
class Town;

// The steps by what their hint shows; step n shows hint n.
namespace tutorial_step {
constexpr int welcome = 0;
constexpr int menuButton = 1;
constexpr int cropIcons = 2;
constexpr int carrotBeds = 3;
constexpr int buy = 4;
constexpr int order = 5;
constexpr int drag = 6;
constexpr int fillOrder = 7;
constexpr int boar = 8;
constexpr int feed = 9;
constexpr int machine = 10;
constexpr int hintCount = 11;
constexpr int finished = 11;
// Finished after the machine hint opened past the end.
constexpr int finishedAfterMachine = 13;
} // namespace tutorial_step

class Tutorial {
public:
    Tutorial(PlayerInterface* playerInterface, Farm* farm, Town* town, SoundPlayer* soundPlayer);
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // Loads the hints and the saved step; false (logged) without the hints or without the
    // saved game's "Tutorial" section.
    bool load(zelc::file::TCfgFile& save);
    // Appends the "Tutorial" section.
    void save(EntryWriter& out) const;
    // Button releases drive the steps; never consumes an event.
    void handleEvent(const zelc::Event& event);
    void update(float dt);
    // Draws the hints; changes nothing.
    void render();
    // Places the hints that stand still.
    void layout();

    PlayerInterface* mPlayerInterface;
    Farm* mFarm;
    Town* mTown;
    SoundPlayer* mSoundPlayer;
    zelc::tv3du::TSpriteFactory mSprites;
    int mStep = 0;
    int mPreviousStep = -1;
    float mCursorX = 0.0f;
    float mCursorY = 0.0f;
    bool mCuePlayed = false;
    bool mFeedHintShown = false;
    bool mFeedHintLeaving = false;
    bool mMachineHintLeaving = false;
    bool mMachineHintShown = false;
    bool mDragHintHidden = true;

private:
    zelc::tv3du::TSprite* hint(int step);
    // The hint of the step fades out, step n's fades in with its cue still to play.
    void advanceTo(int step);
    void fadeIn(int step);
    void fadeOut(int step);
    void advanceFade(int step, float dt);
    // True when the hint's fade has stopped (or there is no such hint).
    bool fadeEnded(int step);
    void placeTopCentre(zelc::tv3du::TSprite* sprite);
    void playCueOnce();
    void showCarrotMarker(bool shown);
    // Null while no crop is selected.
    Crop* selectedCrop() const;
    bool anyCrop(const std::function<bool(const Crop&)>& test) const;
    bool anyCropThirsty() const;
    void releaseStep();
    void openMachineHint();
    void updateStep(float dt);
    void updateFeedHint(float dt);
    void updateMachineHint(float dt);
    void updateDragHint(float dt);
};

} // namespace game
