// An animal of an animal crop: grows in, produces on a timer, idles and walks a small circle
// around its cell, and leaves a death effect behind when it dies.
#pragma once

#include "framework/model.h"
#include "game/farm/field/seedling.h"

#include <memory>

class CTVPath;

namespace game {

class Animal : public Seedling {
public:
    // walkLimit: the largest walk radius its cell allows.
    explicit Animal(int type, float walkLimit = 0.0f);
    ~Animal() override;

    // Also loads the death effect from the file's second section.
    bool load(const std::wstring& path, CTVScene* scene, CTVNode* parent) override;
    // Also takes its own copy of the prototype's death effect and a five-node walk path.
    bool initFrom(const Seedling& prototype) override;
    void update(float dt, int ms) override;
    void pauseAnimation() override;
    void resumeAnimation() override;
    void place(const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale, float walkRadius,
               float period, int periodValue, int productLifetime, int cellNumber) override;
    void remove(RemoveCause cause) override;
    // The production timer in milliseconds.
    float getRipeValue() const override;
    void setRipeValue(float value) override;
    // Shows or hides the actor unless the animal is dying or gone.
    void setVisible(bool visible) override;

    int mProductTimer = 0; // milliseconds
    zelc::tv3du::TModel mDeathEffect;
    float mDeathEffectSpeed = 0.0f;
    std::unique_ptr<CTVPath> mWalkPath; // empty, closed, made at construction
    int mNextNode = 0;
    int mAnimation = 1; // actor animation: 1 standing, 2 walking, 3 a second standing one
    glm::vec3 mCentre{0.0f};
    int mIdleInterval = 0; // seconds
    int mIdleTimer = 0;    // milliseconds
    float mSavedKeyFrame = -1.0f;
    glm::vec3 mScale{0.0f};
    glm::vec3 mTargetScale{0.0f};

protected:
    // The crop node's index that the death effect attaches to; cells share their prototype's.
    int mParentNodeIndex = -1;

    void showDeathEffect();
    void buildWalkCircle();
    void hideDeathEffect();
    bool hasActorDeathEffect() const;
};

} // namespace game
