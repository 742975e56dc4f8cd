/*
 * Works through queued products one at a time and lays the finished ones out in a row until they
 * are collected or gone. The products stay in mProducts, while the queue, the output list and the
 * free stack pass around indexes into it, so a slot moves from mQueue to mOutput to mFreeSlots and
 * back. load() has to succeed first, since it supplies the actor, timing and animations; start()
 * then installs the machine, and update() processes nothing before that. addProduct() fills the
 * queue, update() moves slots to the output, and a slot is freed either there or in
 * removeProduct().
 */
#include "game/farm/machines/processing_machine.h"

#include "framework/debug_log.h"
#include "game/farm/products/product_drawing.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/view/screen_projection.h"
#include "platform/paths/paths.h"

#include <climits>

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {
// One model name, five entries for the sprite, twelve floats for four vectors, the drop radius,
// the processing time, four animation frames, two speeds and the shown flag: 1 + 5 + 12 + 1 + 1 +
// 4 + 2 + 1 = 27. Reading another entry in load() means raising this number.
constexpr size_t machineFileEntries = 27;
} // namespace

bool ProcessingMachine::load(CTVScene* scene, CTVNode* node, const std::wstring& path)
{
    mNode = node;
    std::string narrowPath = platform::narrow(path);
    TCfgFile file;
    if (!file.load(path, false, "")) {
        TDebugLog::instance()->write("<ProcessingMachine: load()> Loading config file \"%s\" FAILED",
                                     narrowPath.c_str());
        return false;
    }
    TCfgFile::Section* section = file.getSectionAt(0);
    if (!section) {
        TDebugLog::instance()->write("<ProcessingMachine: load()> Unable to get section 0");
        return false;
    }
    // The names taken from reader.next() below are dereferenced without a null test, which relies
    // on this count. Entries beyond the 27th are accepted and left unread.
    if (section->mEntries.size() < machineFileEntries) {
        TDebugLog::instance()->write(
            "<ProcessingMachine: load()> Section 0 of \"%s\" holds %zu of its %zu entries",
            narrowPath.c_str(), section->mEntries.size(), machineFileEntries);
        return false;
    }
    EntryReader reader(*section);

    const std::string model = *reader.next();
    // A name outside the tree gives no actor, so it ends in the same failure branch as a model
    // that does not load.
    mActor = platform::isPathInsideTree(model) ? scene->CreateActor(nullptr) : nullptr;
    if (!mActor || !mActor->LoadTVA(model, true, true)) {
        TDebugLog::instance()->write("<ProcessingMachine: load()> Loading model \"%s\" FAILED",
                                     model.c_str());
        return false;
    }
    attachToNode(mActor, node, true);
    mActor->SetColor(0xFFFFFFFFu, false);
    mActor->SetBlendingMode(1);
    mActor->Enable(false);

    const std::string texture = *reader.next();
    int x = reader.nextInt();
    int y = reader.nextInt();
    int width = reader.nextInt();
    int height = reader.nextInt();
    mProductSprite.loadTexture(texture, x, y, width, height);

    // In file order: position, rotation, scale and the offset of the input point.
    glm::vec3 values[4];
    for (glm::vec3& value : values) {
        value.x = reader.nextFloat();
        value.y = reader.nextFloat();
        value.z = reader.nextFloat();
    }
    const glm::vec3& position = values[0];
    const glm::vec3& rotation = values[1];
    const glm::vec3& scale = values[2];
    const glm::vec3& inputOffset = values[3];
    mActor->SetPosition(position.x, position.y, position.z);
    mActor->SetRotation(rotation.x, rotation.y, rotation.z);
    mActor->SetScale(scale.x, scale.y, scale.z);
    // Worked out once, after SetPosition(), because getPosition() reads the actor. An actor at (2,
    // 0, 3), a node at (10, 0, 20) and an offset of (0, 1, 0) give (12, 1, 23). Moving the machine
    // later does not update it.
    mInputPoint = getPosition() + inputOffset;

    mDropRadius = reader.nextFloat();
    mProcessingTime = reader.nextInt();
    float startFirst = reader.nextFloat();
    float startLast = reader.nextFloat();
    float workFirst = reader.nextFloat();
    float workLast = reader.nextFloat();
    mStartSpeed = reader.nextFloat();
    mWorkSpeed = reader.nextFloat();
    // The start animation is optional: a zero in either frame leaves mStartAnimation at -1, and
    // start() then goes straight to the work animation.
    if (startFirst != 0.0f && startLast != 0.0f)
        mStartAnimation = mActor->AddAnimationRange(0, startFirst, startLast, nullptr);
    mWorkAnimation = mActor->AddAnimationRange(0, workFirst, workLast, nullptr);

    mShown = reader.nextYes();
    mActor->Enable(mShown);
    return true;
}

// A processing time of 30 gives 60. The comparison comes before the doubling because 1073741824
// doubled no longer fits an int; that value gives INT_MAX instead.
int ProcessingMachine::outputLifetime() const
{
    // Twice the processing time, kept defined for absurd times in a garbled machine file.
    return mProcessingTime > INT_MAX / 2 ? INT_MAX : 2 * mProcessingTime;
}

// Without an actor the sum starts from zero, so the result is the node's position, or the origin
// when there is no node either.
glm::vec3 ProcessingMachine::getPosition() const
{
    glm::vec3 position = mActor ? actorPosition(mActor) : glm::vec3(0.0f);
    if (mNode)
        position += nodePositionOf(mNode);
    return position;
}

// Marks the machine installed even without an actor, so processing works with no model to animate.
// Queue, output and elapsed time are left alone.
void ProcessingMachine::start()
{
    mInstalled = true;
    mRunningOut = false;
    if (!mActor)
        return;
    mActor->Enable(true);
    if (mStartAnimation >= 0) {
        mActor->SetAnimationID(mStartAnimation);
        mActor->SetAnimationLoop(false);
        if (!mPaused)
            mActor->PlayAnimation(mStartSpeed);
        // While this is set, update() returns early: queued products wait and no processing time
        // is counted until the start animation has finished.
        mStarting = true;
    } else {
        mStarting = false;
        // The work animation is only selected here; addProduct() is what plays it once there is
        // something to process.
        mActor->SetAnimationID(mWorkAnimation);
        mActor->SetAnimationLoop(true);
    }
}

// A full queue is refused before anything changes. Otherwise a freed slot is reused if there is
// one, and mProducts grows only when there is none; slots are never removed from it, so the
// indexes held in the lists stay valid.
bool ProcessingMachine::addProduct(const Product& product)
{
    if (mQueue.size() >= queueLimit)
        return false;
    int slot;
    if (std::optional<int> free = mFreeSlots.pop()) {
        slot = *free;
        mProducts[static_cast<size_t>(slot)] = product;
    } else {
        mProducts.push_back(product);
        slot = static_cast<int>(mProducts.size()) - 1;
    }

    // Taken only after the possible push_back, which could move the products and leave an earlier
    // reference dangling. The copy may have been dragged or fading, so its display state, age and
    // cell are reset, while its type and processed flag are kept.
    Product& queued = mProducts[static_cast<size_t>(slot)];
    queued.mSprite = mProductSprite;
    queued.mElapsed = 0;
    queued.mSprite.mAlpha = 255.0f;
    queued.mSprite.mFadeDirection = 0;
    queued.mSprite.mColor = 0xFFFFFFFFu;
    queued.mSprite.mBobbing = false;
    queued.mFading = false;
    queued.mDragged = false;
    queued.mCellNumber = -1;
    queued.mLifetime = outputLifetime();

    mQueue.push_back(slot);
    mWorking = true;
    mRunningOut = false;
    // A running start animation is not interrupted. Otherwise looping is switched back on, which
    // also takes over from a work animation that was playing out.
    if (!mStarting && mActor) {
        mActor->SetAnimationLoop(true);
        mActor->PlayAnimation(mWorkSpeed);
    }
    return true;
}

// Processing comes before the layout of the output, so a product finished in this call is placed
// and gets its first update in the same call.
void ProcessingMachine::update(float dt, int ms)
{
    if (!mInstalled) {
        // A machine that is not installed stays so and does nothing; once its actor's
        // animation has run out it is stopped.
        if (mActor && mActor->IsAnimationFinished())
            mActor->StopAnimation();
        return;
    }
    if (mStarting) {
        if (mActor && mActor->IsAnimationFinished()) {
            mStarting = false;
            mActor->SetAnimationID(mWorkAnimation);
            mActor->SetAnimationLoop(true);
        } else if (!mActor) {
            mStarting = false;
        }
        return;
    }

    // Seconds to milliseconds in long long, since an int product would overflow above 2147483
    // seconds.
    long long limit = mProcessingTime * 1000LL;
    // The limit is tested before time is added, so a product finishes on the call after the limit
    // is reached, and the excess is dropped. With a limit of 30000 and steps of 40, 29990 becomes
    // 30030, and the next call finishes the product and restarts from 0.
    if (mElapsed >= limit && !mQueue.empty()) {
        mElapsed = 0;
        int slot = mQueue.front();
        mQueue.pop_front();
        mOutput.push_back(slot);
        Product& product = mProducts[static_cast<size_t>(slot)];
        product.mElapsed = 0;
        // The processed type is the raw type plus one, so 4 becomes 5. The flag keeps a product
        // that arrives already processed from being raised again.
        if (!product.mProcessed) {
            ++product.mType;
            product.mProcessed = true;
        }
        product.mSprite.fadeIn();
        product.mSprite.mBobbing = true;
        if (mQueue.empty()) {
            // The work animation runs out once.
            if (mActor) {
                mActor->PauseAnimation();
                mActor->SetAnimationLoop(false);
                mActor->PlayAnimation(mWorkSpeed);
            }
            mWorking = false;
            mRunningOut = true;
        }
    } else if (mElapsed < limit && !mQueue.empty()) {
        mElapsed += ms;
    }

    glm::vec3 base = getPosition();
    // The index advances only when nothing was erased, because erasing moves the next product into
    // the current place.
    for (size_t i = 0; i < mOutput.size();) {
        Product& product = mProducts[static_cast<size_t>(mOutput[i])];
        // Offsets along z are 0, 1, 3, 6, 10, so each gap is one unit wider than the last. They
        // depend on the place in the list, so later products close up when an earlier one leaves.
        float step = static_cast<float>(i * (i + 1) / 2);
        product.mPosition = {base.x, base.y, base.z + step};
        product.update(dt, ms);
        if (product.mGone) {
            mFreeSlots.push(mOutput[i]);
            mOutput.erase(mOutput.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Searches from the end because draw() paints in list order and the newest product lies on top. A
// fading or gone product there ends the search instead of letting the click through to one beneath
// it.
int ProcessingMachine::hitTest(const glm::vec2& point)
{
    for (size_t i = mOutput.size(); i-- > 0;) {
        Product& product = mProducts[static_cast<size_t>(mOutput[i])];
        if (product.mSprite.contains(point.x, point.y)) {
            if (product.mFading || product.mGone)
                return -1;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Takes a list position as returned by hitTest(), not a slot, and ignores -1 and positions past
// the end. Use it before another update() or removal, which may shift the list. The product's data
// stays in its slot until addProduct() overwrites it.
void ProcessingMachine::removeProduct(int position)
{
    if (position < 0 || static_cast<size_t>(position) >= mOutput.size())
        return;
    int slot = mOutput[static_cast<size_t>(position)];
    mProducts[static_cast<size_t>(slot)].mDragged = false;
    mFreeSlots.push(slot);
    mOutput.erase(mOutput.begin() + position);
}

void ProcessingMachine::draw()
{
    if (!mInstalled)
        return;
    for (int slot : mOutput) {
        const Product& product = mProducts[static_cast<size_t>(slot)];
        if (!product.mGone || product.mFading)
            drawProductSprite(product.mSprite);
    }
}

void ProcessingMachine::updateInputScreenPosition()
{
    mInputScreenPosition = projectToScreenPercent(getPosition());
}

} // namespace game
