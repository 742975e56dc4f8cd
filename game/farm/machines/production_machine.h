// The production increase machine: a decoration near the crop whose value, once bought, is
// taken off both bounds of the field's production range.
#pragma once

#include <string>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

class Field;

class ProductionMachine {
public:
    ProductionMachine() = default;
    ProductionMachine(const ProductionMachine&) = delete;
    ProductionMachine& operator=(const ProductionMachine&) = delete;
    virtual ~ProductionMachine() = default;

    bool load(CTVScene* scene, CTVNode* node, const std::wstring& path);
    // Buying shows the machine and takes its value off both bounds of the field's production
    // range; selling gives the value back. Setting the state the machine is in changes nothing.
    void setBought(bool bought, Field& field);

    CTVActor* mActor = nullptr;
    bool mBought = false;
    int mValue = 0; // seconds taken off the production range
    float mAnimationSpeed = 0.0f;
};

} // namespace game
