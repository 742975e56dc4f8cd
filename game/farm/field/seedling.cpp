/*
 * Holds what all seedlings share: loading the product data, copying it from a prototype, and
 * handing over finished products. load() fills a prototype, and initFrom() passes its values and
 * sprite pointer on to other seedlings. Derived classes raise mReadyCount in their update(), and
 * emitProducts() turns that count into ground products and clears it.
 */
#include "game/farm/field/seedling.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/support/engine_values.h"
#include "platform/paths/paths.h"

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;
using zelc::tv3du::TSprite;

Seedling::Seedling(int type, int kind) : mType(type), mKind(kind) {}

Seedling::~Seedling() = default;

bool Seedling::load(const std::wstring& path, CTVScene* /*scene*/, CTVNode* /*parent*/)
{
    TCfgFile file;
    std::string narrowPath = platform::narrow(path);
    if (!file.load(path, false, "")) {
        TDebugLog::instance()->write("<Seedling: load()> Loading config file\"%s\" FAILED",
                                     narrowPath.c_str());
        return false;
    }
    TCfgFile::Section* section = file.getSectionAt(0);
    if (!section) {
        TDebugLog::instance()->write("<Seedling: load()> Unable to get section 0");
        return false;
    }
    // The reads below take nine entries by position: the texture, four numbers for its rectangle,
    // the lifetime and three offsets. Checking first means the result of reader.next() is not
    // dereferenced on an empty section.
    if (section->mEntries.size() < 9) {
        TDebugLog::instance()->write("<Seedling: load()> Section 0 of \"%s\" holds %zu of its 9 entries",
                                     narrowPath.c_str(), section->mEntries.size());
        return false;
    }

    EntryReader reader(*section);
    // A repeated load destroys the previous sprite, so it must not happen while seedlings
    // initialised from this one still point at it.
    mOwnedProductSprite = std::make_unique<TSprite>();
    mProductSprite = mOwnedProductSprite.get();
    const std::string texture = *reader.next();
    int x = reader.nextInt();
    int y = reader.nextInt();
    int width = reader.nextInt();
    int height = reader.nextInt();
    if (!mProductSprite->loadTexture(texture, x, y, width, height)) {
        TDebugLog::instance()->write("<Seedling: load> Loading sprite \"%s\" FAILED", texture.c_str());
        return false;
    }
    mProductLifetime = reader.nextInt();
    mProductOffset.x = reader.nextFloat();
    mProductOffset.y = reader.nextFloat();
    mProductOffset.z = reader.nextFloat();
    return true;
}

bool Seedling::initFrom(const Seedling& prototype)
{
    mType = prototype.mType;
    // The actor pointer is shared with the prototype until setActor() gives this seedling another.
    mActor = prototype.mActor;
    mProductSprite = prototype.mProductSprite;
    mProductOffset = prototype.mProductOffset;
    mProductLifetime = prototype.mProductLifetime;
    mReadyCount = 0;
    // Starting from Empty makes the first placement of a plant grow in instead of appearing at
    // full size.
    mState = SeedlingState::Empty;
    return true;
}

void Seedling::pauseAnimation()
{
    if (mActor)
        mActor->PauseAnimation();
}

void Seedling::resumeAnimation()
{
    if (mActor)
        mActor->PlayAnimation(mPeriod);
}

int Seedling::getType() const
{
    return mType;
}

int Seedling::getKind() const
{
    return mKind;
}

void Seedling::setActor(CTVActor* actor)
{
    mActor = actor;
}

CTVActor* Seedling::getActor() const
{
    return mActor;
}

void Seedling::setProductSprite(TSprite* sprite)
{
    mProductSprite = sprite;
}

TSprite* Seedling::getProductSprite() const
{
    return mProductSprite;
}

bool Seedling::isGone() const
{
    return mState == SeedlingState::Empty;
}

SeedlingState Seedling::getState() const
{
    return mState;
}

void Seedling::emitProducts(std::vector<Product>& products)
{
    // The count is taken and cleared at once, so a product is handed over only once.
    int count = mReadyCount;
    mReadyCount = 0;
    glm::vec3 base = mActor ? actorPosition(mActor) : glm::vec3(0.0f);
    for (int n = 0; n < count; ++n) {
        // Live products of this cell below the free slot (or in the whole list) stack it higher.
        int stacked = 0;
        Product* freeSlot = nullptr;
        // The list is scanned again for each product, so one just added counts for the next. With
        // an empty list, an offset of 0.5 in y and two ready products, the first lies at the base
        // and the second 0.5 above it.
        for (Product& product : products) {
            if (product.mGone) {
                freeSlot = &product;
                break;
            }
            if (product.mCellNumber == mCellNumber)
                ++stacked;
        }
        // The product type is twice the seedling type, so type 3 yields product type 6.
        Product emitted(2 * mType, mProductLifetime, mProductSprite, mCellNumber, true);
        emitted.mPosition = base + static_cast<float>(stacked) * mProductOffset;
        // Filling a gone slot keeps the list from growing with each product. The pointer is still
        // valid here because nothing was pushed since the scan.
        if (freeSlot)
            *freeSlot = emitted;
        else
            products.push_back(emitted);
    }
}

float Seedling::getPeriod() const
{
    return mPeriod;
}

void Seedling::setPeriod(float period, int periodValue)
{
    // Only stores the values; a class whose animation depends on the period has to apply it in its
    // override.
    mPeriod = period;
    mPeriodValue = periodValue;
}

// Does nothing by default, so Field::loadState() can call it on any seedling, whether or not it
// has stages.
void Seedling::setAnimationId(int) {}

void Seedling::setVisible(bool) {}

} // namespace game
