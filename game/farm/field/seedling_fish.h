// A fish: alive at once, swims nowhere, and plays its production animation once per period;
// it cannot die while that animation plays.
#pragma once

#include "game/farm/field/animal.h"

namespace game {

class SeedlingFish : public Animal {
public:
    explicit SeedlingFish(float animationSpeed = 1.0f);

    void update(float dt, int ms) override;
    void pauseAnimation() override;
    void resumeAnimation() override;
    void place(const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale, float walkRadius,
               float period, int periodValue, int productLifetime, int cellNumber) override;
    void remove(RemoveCause cause) override;
    // Fish are not hidden with the crop's selection.
    void setVisible(bool visible) override;

    bool mPlaying = false;
    float mAnimationSpeed;
};

} // namespace game
