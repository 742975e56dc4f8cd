// The wild boar of a crop: after a random time away it walks in along its path while the crop
// is not looked at, eats one living seedling per meal, and sits in a box once clicked until the
// truck takes it away.
#pragma once

#include "framework/cfg_file.h"
#include "game/farm/editors/path_modifier.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

class CTVActor;
class CTVMesh;
class CTVPath;

namespace game {

class EntryWriter;
class Field;
class SoundPlayer;

class Boar {
public:
    Boar();
    Boar(const Boar&) = delete;
    Boar& operator=(const Boar&) = delete;
    virtual ~Boar();

    // Appends the nodes of `nodes` to the boar's own path and sets the actor on it.
    void setPath(CTVPath& nodes);
    // Stores the eat speed bounds and draws the speed of the next meal, in steps of 0.1.
    void randomEatDuration(float min, float max);
    void update(int ms);
    // A click at (x, y) screen percent catches a raiding boar within 5.0 percent of it.
    bool hitTest(float x, float y);
    // Attacks on its next update, whatever its timer stood at.
    void attackNow();
    glm::vec2 getScreenPosition() const;
    // Attacking or eating: the interface marks the crop's icon.
    bool isRaiding() const;
    // The truck takes the boar waiting in its box: it goes back on its path, hidden, with its
    // flags and timers cleared. Nothing happens to a boar that is not waiting.
    void leaveWithTruck();

    // Appends the boar's block to the crop's section.
    void save(EntryWriter& out) const;
    // Restores the block from entry `first`; the index after it, or -1 (nothing changed) when
    // the section ends before it.
    int load(const zelc::file::TCfgFile::Section& section, int first);

    SoundPlayer* mSoundPlayer = nullptr;
    CTVActor* mActor = nullptr;
    CTVMesh* mBox = nullptr;
    std::unique_ptr<CTVPath> mPath; // closed, made at construction
    PathModifier mPathModifier;
    Field* mField = nullptr;
    int mAttackMin = 0;
    int mAttackMax = 0;
    int mAttackInterval = 0; // seconds
    int mAttackTimer = 0;    // milliseconds
    bool mAttacking = false;
    int mEatDelayMin = 0;
    int mEatDelayMax = 0;
    int mEatDelay = 0; // seconds
    int mEatTimer = 0; // milliseconds
    bool mEating = false;
    float mWalkSpeed = 1.0f;
    float mWalkAnimationSpeed = 1.5f;
    int mWalkAnimation = 0;
    float mEatSpeedMin = 0.0f;
    float mEatSpeedMax = 0.0f;
    float mEatSpeed = 1.0f;  // of the next meal
    float mMealSpeed = 1.0f; // of the meal in progress, which a pause must not change
    int mEatAnimation = 0;
    bool mCaught = false; // only while a catch is carried out
    glm::vec3 mCatchPosition{0.0f};
    bool mWaitingForTruck = false;
    bool mTimerOn = true; // the crop is not selected

private:
    void startAttack();
    void startEating();
    // Sets the actor eating: the meal's animation at the meal's speed, standing still.
    void playMeal();
    void finishMeal();
    void catchBoar();
    float drawEatSpeed() const;
    void playEffect(int index) const;
};

} // namespace game
