// The resource reducing machine: a decoration near the crop whose value, once bought, is
// taken off the field's thirst speed.
#pragma once

#include <string>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

class ResourceMachine {
public:
    ResourceMachine() = default;
    ResourceMachine(const ResourceMachine&) = delete;
    ResourceMachine& operator=(const ResourceMachine&) = delete;
    virtual ~ResourceMachine() = default;

    bool load(CTVScene* scene, CTVNode* node, const std::wstring& path);

    CTVActor* mActor = nullptr;
    bool mBought = false;
    float mValue = 0.0f; // taken off the thirst speed
    float mAnimationSpeed = 0.0f;
};

} // namespace game
