// One produced item: a sprite floating over a point of the farm that ages, fades out and is
// gone, unless the player drags it onto a cargo palette or into the processing machine.
#pragma once

#include "framework/sprite.h"

#include <glm/vec3.hpp>

namespace game {

class Product {
public:
    Product(int type = -1, int lifetime = 1, const zelc::tv3du::TSprite* spriteTemplate = nullptr,
            int cellNumber = -1, bool fadeIn = true);
    Product(const Product&) = default;
    Product& operator=(const Product&) = default;
    virtual ~Product() = default;

    // The odd product numbers 1 to 17 are processed products.
    static bool isProcessedType(int type);

    // Ages the product while it lies undragged, fades it out when its lifetime has run, and
    // keeps its sprite over its world position.
    void update(float dt, int ms);

    zelc::tv3du::TSprite mSprite;
    int mType;
    bool mProcessed;
    glm::vec3 mPosition{0.0f};
    int mLifetime; // seconds
    int mElapsed;  // milliseconds
    bool mFading;  // the fade-out after the lifetime is running
    bool mDragged;
    int mCellNumber;
    bool mGone; // no longer counts: its slot in a list may be reused
};

// The age a saved game keeps: a product already fading out keeps a lifetime that has run (the
// fade restarts its clock), so that a reload does not give it its whole lifetime back.
int savedElapsed(const Product& product);

} // namespace game
