// A cargo palette: a mesh carrying four boxes that the player fills by dropping products on
// it; bought separately, placed beside the crop's pen.
#pragma once

#include "game/farm/products/cargo_box.h"

#include <array>
#include <glm/vec3.hpp>

class CTVMesh;

namespace game {

class CargoPalette {
public:
    CargoPalette() = default;
    CargoPalette(const CargoPalette&) = default;
    CargoPalette& operator=(const CargoPalette&) = default;
    virtual ~CargoPalette() = default;

    // Shows or hides the palette and every box that has an actor.
    void setAvailable(bool available);
    // Puts the palette at the position and stands its boxes on it, each turned at random.
    void placeBoxes(const glm::vec3& position);
    void setRotation(const glm::vec3& angles);
    void setScale(const glm::vec3& factors);
    void setBoxScale(const glm::vec3& factors);
    // The first empty box takes the product; false when unavailable or full.
    bool putProduct(const Product& product);
    // Shown or hidden with the crop's selection; filled boxes come back showing full.
    void setVisible(bool visible);
    // Refreshes mScreenRect from the mesh's world bounding box.
    void getScreenRect();
    void drawProducts();

    bool mAvailable = false;
    CTVMesh* mMesh = nullptr;
    std::array<float, 4> mScreenRect{}; // left, top, right, bottom in screen percent
    std::array<CargoBox, 4> mBoxes;
};

} // namespace game
