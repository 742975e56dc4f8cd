// The crop's processing machine: takes up to five raw products dropped into it, turns them
// one at a time into the processed product and sets each down beside itself to be collected.
#pragma once

#include "framework/cfg_file.h"
#include "framework/sprite.h"
#include "framework/stack.h"
#include "game/farm/products/product.h"

#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

class EntryWriter;

class ProcessingMachine {
public:
    static constexpr size_t queueLimit = 5;

    ProcessingMachine() = default;
    ProcessingMachine(const ProcessingMachine&) = delete;
    ProcessingMachine& operator=(const ProcessingMachine&) = delete;
    virtual ~ProcessingMachine() = default;

    // Reads the machine file: model, product sprite, placement, timing and animations.
    bool load(CTVScene* scene, CTVNode* node, const std::wstring& path);
    // Installs the machine (bought or restored) and plays its start animation.
    void start();
    // Queues a copy of a raw product; false when five are queued.
    bool addProduct(const Product& product);
    void update(float dt, int ms);
    // Position in the output list of the newest product under the point, or -1 (also when
    // that product is fading or gone).
    int hitTest(const glm::vec2& point);
    // The output product at that position was collected: its slot becomes free.
    void removeProduct(int position);
    void draw();
    void updateInputScreenPosition();
    // The machine's position in the world: its actor's, offset by the crop's node.
    glm::vec3 getPosition() const;
    // Lifetime in seconds of a product the machine sets down: twice the processing time.
    int outputLifetime() const;

    // Appends the machine's block to the crop's section.
    void save(EntryWriter& out) const;
    // Restores the block from entry `first`; the index after it, or -1 (nothing changed) when
    // the section ends before it.
    int loadState(const zelc::file::TCfgFile::Section& section, int first);

    CTVActor* mActor = nullptr;
    CTVNode* mNode = nullptr;
    bool mInstalled = false;
    bool mPaused = false;
    int mProcessingTime = 0; // seconds
    int mElapsed = 0;        // milliseconds
    bool mWorking = false;
    bool mRunningOut = false; // the work animation plays to its end after the last product
    glm::vec3 mInputPoint{0.0f};
    zelc::tv3du::TSprite mProductSprite;
    std::vector<Product> mProducts; // an index into it is a slot
    zelc::TStack<int> mFreeSlots;
    std::deque<int> mQueue;   // oldest first
    std::vector<int> mOutput; // oldest first
    int mStartAnimation = -1;
    int mWorkAnimation = 0;
    float mStartSpeed = 0.0f;
    float mWorkSpeed = 0.0f;
    bool mShown = false;
    bool mStarting = false;
    float mDropRadius = 0.0f; // screen percent
    glm::vec2 mInputScreenPosition{0.0f};
};

} // namespace game
