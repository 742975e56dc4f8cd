// Processing machine: its block in the crop's section of the saved game.
#include "game/farm/machines/processing_machine.h"

#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"
#include "game/farm/support/engine_values.h"

#include <algorithm>

namespace game {

namespace {
// Output products a garbled save may announce; a machine sets down a handful at most.
constexpr int maxRestoredOutput = 1024;
} // namespace

// Writes five fixed entries, then one age for each output product, oldest first, in the order
// loadState() expects. Queued products are saved only as a count.
void ProcessingMachine::save(EntryWriter& out) const
{
    out.entry("Processing time elapsed", mElapsed);
    out.entry("Anim frame", mActor ? mActor->GetKeyFrame() : 0.0f);
    out.entry("Product type", mProducts.empty() ? -1 : mProducts.front().mType);
    out.entry("Products in queue", mQueue.size());
    out.entry("Products processed", mOutput.size());
    for (int slot : mOutput)
        out.entry("Processed product elapsed", savedElapsed(mProducts[static_cast<size_t>(slot)]));
}

// Needs load() to have run, since the lifetime, sprite and work animation come from it. The first
// five entries go into locals, so a short block is refused before any member changes. A negative
// start is turned away first because the cast to size_t would make it a huge index.
int ProcessingMachine::loadState(const zelc::file::TCfgFile::Section& section, int first)
{
    if (first < 0)
        return -1;
    EntryReader reader(section, static_cast<size_t>(first));
    int elapsed = reader.nextInt();
    float keyFrame = reader.nextFloat();
    int type = reader.nextInt();
    int queued = reader.nextInt();
    int processed = reader.nextInt();
    if (reader.failed())
        return -1;

    mElapsed = elapsed;
    // An elapsed time of zero means no product was under way, so the animation is left as it is.
    if (elapsed > 0) {
        mWorking = true;
        if (mActor) {
            mActor->SetAnimationLoop(true);
            mActor->SetAnimationID(mWorkAnimation);
            mActor->SetKeyFrame(keyFrame);
            mActor->PlayAnimation(mWorkSpeed);
        }
    }
    // Stops at the first refusal, so a huge count adds no more than queueLimit products, and a
    // negative one adds none.
    for (int n = 0; n < queued; ++n)
        if (!addProduct(Product(type, 0, nullptr, -1, false)))
            break;

    // Processed types are odd: 4 becomes 5, while 5 stays 5.
    int processedType = type % 2 != 0 ? type : type + 1;
    for (int n = 0; n < std::min(processed, maxRestoredOutput); ++n) {
        Product product(processedType, outputLifetime(), &mProductSprite, -1, false);
        product.mProcessed = true;
        // Older saves lack the ages: those products start their lifetime anew.
        product.mElapsed = reader.nextKeyIs("Processed product elapsed") ? reader.nextInt() : 0;
        product.mSprite.mAlpha = 255.0f;
        product.mSprite.mFadeDirection = 0;
        product.mSprite.mColor = 0xFFFFFFFFu;
        product.mSprite.mBobbing = true;
        // Appended straight to the end, without looking for free slots. In an empty machine with
        // two queued products restored, the first output product gets slot 2.
        mProducts.push_back(product);
        mOutput.push_back(static_cast<int>(mProducts.size()) - 1);
    }
    return static_cast<int>(reader.position());
}

} // namespace game
