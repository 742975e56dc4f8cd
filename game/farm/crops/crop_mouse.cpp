// Crop: dragging products with the mouse from the ground onto the cargo palettes or into the
// processing machine, and from the machine onto the processed-product palette.
#include "game/farm/crops/crop.h"

#include <cmath>

namespace game {

namespace {

constexpr int machineEffect = 1; // a raw product dropped into the machine
constexpr int paletteEffect = 2; // a product put onto a palette

struct Rect {
    float left, top, right, bottom;
};

Rect spriteRect(zelc::tv3du::TSprite& sprite)
{
    return {sprite.mX, sprite.mY, sprite.mX + sprite.getWidth(), sprite.mY + sprite.getHeight()};
}

bool overlapsPalette(const Rect& product, CargoPalette& palette)
{
    // Called before mScreenRect is read, so that the test uses the palette's present place on the
    // screen.
    palette.getScreenRect();
    const std::array<float, 4>& r = palette.mScreenRect;
    return Crop::rectsOverlap(product.left, product.top, product.right, product.bottom, r[0], r[1], r[2],
                              r[3]);
}

} // namespace

bool Crop::rectsOverlap(float left1, float top1, float right1, float bottom1, float left2, float top2,
                        float right2, float bottom2)
{
    // Compares twice the distance between the centres with the sum of the sizes, which needs no
    // halving. Across, 0 to 10 against 8 to 20 gives 18 < 22, an overlap; 0 to 10 against 10 to 20
    // gives 20 < 20, which is false, so touching fails.
    return std::fabs(left1 + right1 - left2 - right2) < (right1 - left1) + (right2 - left2) &&
           std::fabs(top1 + bottom1 - top2 - bottom2) < (bottom1 - top1) + (bottom2 - top2);
}

int Crop::draggedMachineSlot() const
{
    const ProcessingMachine& machine = mProcessingMachine;
    // Output products that age out while one is dragged move the others up the list: the
    // dragged one is found again by its flag.
    auto isDragged = [&](int position) {
        // Two steps of indexing: a position in mOutput gives a slot in mProducts. The range check
        // matters because the list may have become shorter since the drag began.
        return position >= 0 && static_cast<size_t>(position) < machine.mOutput.size() &&
               machine.mProducts[static_cast<size_t>(machine.mOutput[static_cast<size_t>(position)])]
                   .mDragged;
    };
    if (isDragged(mDraggedProduct))
        return mDraggedProduct;
    // If the dragged product stood at position 2 and the one at 0 has gone, it is found here at
    // position 1.
    for (size_t i = 0; i < machine.mOutput.size(); ++i)
        if (isDragged(static_cast<int>(i)))
            return static_cast<int>(i);
    return -1;
}

zelc::tv3du::TSprite* Crop::draggedSprite()
{
    if (mDraggingMachineProduct) {
        int position = draggedMachineSlot();
        if (position < 0)
            return nullptr;
        // Stores the position just found, so the next call tries the right place first.
        mDraggedProduct = position;
        size_t slot = static_cast<size_t>(mProcessingMachine.mOutput[static_cast<size_t>(position)]);
        return &mProcessingMachine.mProducts[slot].mSprite;
    }
    if (mDraggedProduct < 0 || static_cast<size_t>(mDraggedProduct) >= mField.mProducts.size())
        return nullptr;
    return &mField.mProducts[static_cast<size_t>(mDraggedProduct)].mSprite;
}

// A mDraggedProduct of -1 means no drag. The press that picks a product up only marks it; moving
// and dropping wait for later calls.
void Crop::onMouse(const glm::vec2& position, const glm::vec2& movement, bool pressed, bool released)
{
    if (mDraggedProduct == -1) {
        if (!pressed)
            return;
        if (mBoar.hitTest(position.x, position.y))
            return;
        std::vector<Product>& products = mField.mProducts;
        // Runs from the last product to the first, so where sprites overlap the later one is
        // picked. The test comes before the decrement, which lets the unsigned index reach 0
        // without wrapping.
        for (size_t i = products.size(); i-- > 0;) {
            Product& product = products[i];
            // Products already gone, or with a sprite still fading, cannot be picked up.
            if (product.mGone || product.mSprite.mFadeDirection != 0)
                continue;
            if (!product.mSprite.contains(position.x, position.y))
                continue;
            product.mDragged = true;
            mDraggedProduct = static_cast<int>(i);
            mDraggingMachineProduct = false;
            return;
        }
        int hit = mProcessingMachine.hitTest(position);
        if (hit >= 0) {
            size_t slot = static_cast<size_t>(mProcessingMachine.mOutput[static_cast<size_t>(hit)]);
            mProcessingMachine.mProducts[slot].mDragged = true;
            mDraggedProduct = hit;
            mDraggingMachineProduct = true;
        }
        return;
    }

    // Movement that arrives with the release is not applied. If the product was lost, nothing
    // moves, and the drag lasts until the button is released.
    if (!released) {
        if (zelc::tv3du::TSprite* sprite = draggedSprite()) {
            sprite->mX += movement.x;
            sprite->mY += movement.y;
        }
        return;
    }
    if (mDraggingMachineProduct)
        dropMachineProduct();
    else
        dropGroundProduct();
}

void Crop::dropGroundProduct()
{
    if (!draggedSprite()) {
        mDraggedProduct = -1;
        return;
    }
    Product& product = mField.mProducts[static_cast<size_t>(mDraggedProduct)];
    product.mDragged = false;
    Rect rect = spriteRect(product.mSprite);
    bool dropped = false;
    for (CargoPalette& palette : mMagazine.mPalettes) {
        // A palette that is full or not bought passes the product on to the next one.
        if (overlapsPalette(rect, palette) && palette.putProduct(product)) {
            playEffect(paletteEffect);
            // Marked rather than erased here, so the indices of the other products do not shift.
            product.mGone = true;
            dropped = true;
            break;
        }
    }
    ProcessingMachine& machine = mProcessingMachine;
    // The machine gets its chance only when no palette took the product. If it refuses too, the
    // product stays on the ground where it was let go.
    if (!dropped && machine.mInstalled) {
        machine.updateInputScreenPosition();
        glm::vec2 centre{rect.left + (rect.right - rect.left) * 0.5f,
                         rect.top + (rect.bottom - rect.top) * 0.5f};
        glm::vec2 offset = centre - machine.mInputScreenPosition;
        // Measured from the sprite's centre, with the radius itself still counting as a hit: a
        // sprite from 40 to 50 across is judged at 45.
        if (std::hypot(offset.x, offset.y) <= machine.mDropRadius && machine.addProduct(product)) {
            playEffect(machineEffect);
            product.mPosition = machine.mInputPoint;
            product.mGone = true;
        }
    }
    mDraggedProduct = -1;
}

void Crop::dropMachineProduct()
{
    int position = draggedMachineSlot();
    if (position >= 0) {
        ProcessingMachine& machine = mProcessingMachine;
        Product& product =
            machine.mProducts[static_cast<size_t>(machine.mOutput[static_cast<size_t>(position)])];
        CargoPalette& palette = mMagazine.mProcessedPalette;
        if (overlapsPalette(spriteRect(product.mSprite), palette) && palette.putProduct(product)) {
            playEffect(paletteEffect);
            // Takes the position in mOutput, not the slot in mProducts. If the palette does not
            // take the product, it stays in the machine's output.
            machine.removeProduct(position);
        }
        product.mDragged = false;
    }
    mDraggedProduct = -1;
}

} // namespace game
