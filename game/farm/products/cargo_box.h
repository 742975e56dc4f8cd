// One box of a cargo palette: holds at most one product, shown filled by its own animation.
#pragma once

#include "game/farm/products/product.h"

class CTVActor;

namespace game {

class CargoBox {
public:
    CargoBox();
    CargoBox(const CargoBox&) = default;
    CargoBox& operator=(const CargoBox&) = default;
    virtual ~CargoBox() = default;

    // Stores a copy of the product when the box is empty and plays the box's fill animation.
    void putProduct(const Product& product);
    // Empties the box and shows its first (empty) frame.
    void clear();

    float mAnimationSpeed = 2.0f;
    CTVActor* mActor = nullptr;
    bool mEmpty = true;
    bool mAvailable = false; // the box is shown
    Product mProduct;
};

} // namespace game
