// A plant of a plant crop: grows in, plays its growth animation once per product and then
// restarts its cycle at full size; shrinks away when it dies.
#pragma once

#include "game/farm/field/seedling.h"

namespace game {

class Plant : public Seedling {
public:
    explicit Plant(int type);

    void update(float dt, int ms) override;
    void place(const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale, float walkRadius,
               float period, int periodValue, int productLifetime, int cellNumber) override;
    void remove(RemoveCause cause) override;
    // Also replays the growth animation at the new speed while it runs.
    void setPeriod(float period, int periodValue) override;
    // The growth animation's current key frame.
    float getRipeValue() const override;
    void setRipeValue(float value) override;
    // initFrom that also takes the prototype's period.
    virtual bool initFromPlant(const Plant& prototype);

    glm::vec3 mScale{0.0f};
    glm::vec3 mTargetScale{0.0f};

protected:
    // Growing in and shrinking away at 4 scale units per second, on all axes or in height
    // only; false in the other states, which the caller handles.
    bool updateGrowth(float dt, bool heightOnly);
    // Starts the actor at the position and sets the scale: a new plant grows in, a plant
    // restarting its cycle stands at full size at once. A stage animation of 0 or more is
    // selected before the actor plays.
    void startAt(const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale,
                 float walkRadius, float period, int periodValue, int productLifetime, int cellNumber,
                 bool heightOnly, int stageAnimation);
};

} // namespace game
