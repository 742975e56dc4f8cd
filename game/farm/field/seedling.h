// Everything that occupies a cell of a crop's field: a plant, an animal or a fish. Holds one
// living thing's actor, growth, production clock and ready products.
#pragma once

#include "framework/sprite.h"
#include "game/farm/products/product.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

enum class SeedlingState : int {
    Appearing = 0,
    Alive = 1,
    Disappearing = 2,
    Empty = 3,
};

enum class RemoveCause : int {
    Thirst = 0, // the field's dying timer
    Boar = 1,   // the boar has eaten it
    Cycle = 2,  // a plant restarting its production cycle
};

class Seedling {
public:
    Seedling(int type, int kind);
    Seedling(const Seedling&) = delete;
    Seedling& operator=(const Seedling&) = delete;
    virtual ~Seedling();

    // Reads the seedling data file: the product sprite, lifetime and stacking offset.
    virtual bool load(const std::wstring& path, CTVScene* scene, CTVNode* parent);
    // Takes over the prototype's type, actor, product sprite, offset and lifetime.
    virtual bool initFrom(const Seedling& prototype);
    virtual void update(float dt, int ms) = 0;
    virtual void pauseAnimation();
    virtual void resumeAnimation();
    virtual int getType() const;
    // 0 for the plant classes, 1 for the animal classes.
    virtual int getKind() const;
    virtual void setActor(CTVActor* actor);
    virtual CTVActor* getActor() const;
    virtual void setProductSprite(zelc::tv3du::TSprite* sprite);
    virtual zelc::tv3du::TSprite* getProductSprite() const;
    // Puts the seedling into its cell and starts it.
    virtual void place(const glm::vec3& position, const glm::vec3& rotation, const glm::vec3& scale,
                       float walkRadius, float period, int periodValue, int productLifetime,
                       int cellNumber) = 0;
    virtual void remove(RemoveCause cause) = 0;
    // True once the seedling has gone from its cell (state Empty).
    virtual bool isGone() const;
    virtual SeedlingState getState() const;
    // Moves the ready products onto the field's ground list, reusing gone slots.
    virtual void emitProducts(std::vector<Product>& products);
    virtual float getPeriod() const;
    virtual void setPeriod(float period, int periodValue);
    // What the saved game keeps of the seedling's progress.
    virtual float getRipeValue() const = 0;
    virtual void setRipeValue(float value) = 0;
    virtual void setAnimationId(int index);
    virtual void setVisible(bool visible);

    int mType;
    int mKind;
    CTVActor* mActor = nullptr;
    zelc::tv3du::TSprite* mProductSprite = nullptr;
    float mWalkRadius = 0.0f;
    glm::vec3 mProductOffset{0.0f};
    int mReadyCount = 0;
    int mProductLifetime = 5;
    SeedlingState mState = SeedlingState::Empty;
    int mCellNumber = -1;
    float mPeriod = 0.0f;
    int mPeriodValue = 0;

protected:
    // The prototype owns the product sprite that its load made; every seedling initialised from
    // it only points at it, and the field keeps the prototype as long as the seedlings.
    std::unique_ptr<zelc::tv3du::TSprite> mOwnedProductSprite;
};

} // namespace game
