// The resource reducing machine: a decoration near the crop whose value, once bought, is
// taken off the field's thirst speed.
#pragma once

#include <string>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

class Field;

class ResourceMachine {
public:
    ResourceMachine() = default;
    ResourceMachine(const ResourceMachine&) = delete;
    ResourceMachine& operator=(const ResourceMachine&) = delete;
    virtual ~ResourceMachine() = default;

    bool load(CTVScene* scene, CTVNode* node, const std::wstring& path);
    // Buying shows the machine, sets it working and takes its value off the field's thirst
    // speed; selling hides and stops it and gives the value back.
    void setBought(bool bought, Field& field);

    CTVActor* mActor = nullptr;
    bool mBought = false;
    float mValue = 0.0f; // taken off the thirst speed
    float mAnimationSpeed = 0.0f;
};

} // namespace game
