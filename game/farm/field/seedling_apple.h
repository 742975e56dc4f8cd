// Plants whose actor holds one animation per growth stage: each stage's end yields a product
// and the next stage plays, the first stage being skipped after the last one.
#pragma once

#include "game/farm/field/plant.h"

namespace game {

class SeedlingApple : public Plant {
public:
    explicit SeedlingApple(int type);

    void update(float dt, int ms) override;
    // Also counts the actor's animations and starts at stage 0.
    void setActor(CTVActor* actor) override;
    void place(const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale, float walkRadius,
               float period, int periodValue, int productLifetime, int cellNumber) override;
    // Selects that animation as the current stage.
    void setAnimationId(int index) override;
    virtual void nextAnimationStage();

    int mAnimationCount = 0;
    int mStage = 0;
};

// The carrot: a staged plant of type Carrot that grows in height only.
class SeedlingCarrot : public SeedlingApple {
public:
    SeedlingCarrot();
};

} // namespace game
