// The file both upgrade machines (production increase, resource reducing) are read from: an
// animated decoration near the crop and one number.
#pragma once

#include <string>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

struct UpgradeMachineFile {
    CTVActor* actor = nullptr;
    float animationSpeed = 0.0f;
    std::string value; // entry 11, converted by the machine
};

// Creates the hidden actor, already playing, at its place beside the crop's node. `owner`
// names the machine in the log lines ("ProductionMachine").
bool loadUpgradeMachine(const char* owner, CTVScene* scene, CTVNode* node, const std::wstring& path,
                        UpgradeMachineFile& result);

} // namespace game
