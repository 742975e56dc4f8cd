/*
 * Runs a palette mesh and its four boxes as one unit: placing, showing, filling and measuring it
 * on the screen. Availability gates both putProduct and setVisible, so a palette that was not
 * bought takes no products and ignores the crop's selection. Mesh and actors are optional, and the
 * steps that need one are skipped when it is null.
 */
#include "game/farm/products/cargo_palette.h"

#include "game/farm/products/product_drawing.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/view/screen_projection.h"

#include <algorithm>
#include <cstdlib>

namespace game {

void CargoPalette::setAvailable(bool available)
{
    mAvailable = available;
    if (mMesh)
        mMesh->Enable(available);
    for (CargoBox& box : mBoxes) {
        // A box without an actor keeps its old mAvailable flag.
        if (!box.mActor)
            continue;
        box.mAvailable = available;
        box.mActor->Enable(available);
    }
}

void CargoPalette::placeBoxes(const glm::vec3& position)
{
    float width = 0.0f;
    float depth = 0.0f;
    float height = 0.0f;
    if (mMesh) {
        mMesh->SetPosition(position.x, position.y, position.z);
        Box3 palette = meshBoundingBox(mMesh);
        // The boxes stand on top of the mesh, so its height is added to their y; without a mesh it
        // stays 0.
        height = palette.max.y - palette.min.y;
    }
    // The first box is measured for all four, which relies on them sharing one model and scale.
    if (mBoxes[0].mActor) {
        Box3 box = actorBoundingBox(mBoxes[0].mActor);
        width = box.max.x - box.min.x;
        depth = box.max.z - box.min.z;
    }
    // Offsets in box sizes from the palette's centre. For a box 10 wide the centres lie at -6 and
    // +6, which leaves a gap of 2 between neighbours.
    static constexpr float sides[4][2] = {{-0.6f, 0.6f}, {0.6f, 0.6f}, {-0.6f, -0.6f}, {0.6f, -0.6f}};
    for (int i = 0; i < 4; ++i) {
        float yaw = static_cast<float>(std::rand() % 628) * 0.01f;
        CTVActor* actor = mBoxes[i].mActor;
        if (!actor)
            continue;
        actor->SetPosition(position.x + sides[i][0] * width, position.y + height,
                           position.z + sides[i][1] * depth);
        actor->SetRotation(0.0f, yaw, 0.0f);
    }
}

void CargoPalette::setRotation(const glm::vec3& angles)
{
    if (mMesh)
        mMesh->SetRotation(angles.x, angles.y, angles.z);
}

void CargoPalette::setScale(const glm::vec3& factors)
{
    if (mMesh)
        mMesh->SetScale(factors.x, factors.y, factors.z);
}

void CargoPalette::setBoxScale(const glm::vec3& factors)
{
    for (CargoBox& box : mBoxes)
        if (box.mActor)
            box.mActor->SetScale(factors.x, factors.y, factors.z);
}

bool CargoPalette::putProduct(const Product& product)
{
    if (!mAvailable)
        return false;
    // Boxes fill in array order, and one that was emptied is used again before those after it.
    for (CargoBox& box : mBoxes) {
        if (box.mEmpty) {
            box.putProduct(product);
            return true;
        }
    }
    return false;
}

void CargoPalette::setVisible(bool visible)
{
    if (!mAvailable)
        return;
    if (mMesh)
        mMesh->Enable(visible);
    for (CargoBox& box : mBoxes) {
        if (!box.mActor)
            continue;
        // An empty box is put back to its first frame when shown. A filled one is set to the end
        // of its animation while being hidden, so it does not replay the filling when it returns.
        if (visible && box.mEmpty) {
            box.mActor->SetKeyFrame(0.0f);
            box.mActor->StopAnimation();
        } else if (!visible && !box.mEmpty) {
            box.mActor->SetKeyFrame(box.mActor->GetAnimationLength(0));
        }
        box.mActor->Enable(visible);
    }
}

void CargoPalette::getScreenRect()
{
    if (!mMesh)
        return;
    // Uses the mesh's current world bounds, so call this again after the palette or the view
    // moves. Corners projected to (40, 55) and (60, 45) give the rectangle 40, 45, 60, 55.
    Box3 bounds = meshBoundingBox(mMesh);
    glm::vec2 first = projectToScreenPercent({bounds.min.x, bounds.max.y, bounds.min.z});
    glm::vec2 second = projectToScreenPercent({bounds.max.x, bounds.min.y, bounds.max.z});
    // Seen from above and in front, the near top corner lies lower on the screen than the far
    // bottom one: the rectangle spans the two corners whichever way round they project, so
    // that a product dropped on it overlaps it.
    mScreenRect = {std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
                   std::max(first.y, second.y)};
}

void CargoPalette::drawProducts()
{
    // CargoBox::putProduct sets mGone and clears mFading, so a product in that state is skipped
    // here.
    for (const CargoBox& box : mBoxes)
        if (!box.mEmpty && (!box.mProduct.mGone || box.mProduct.mFading))
            drawProductSprite(box.mProduct.mSprite);
}

} // namespace game
