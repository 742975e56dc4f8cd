/*
 * Reads section 0 of a machine's file by position and builds a hidden, animated actor from it. The
 * entry count is checked first, then the model is loaded, and then placement, speed and value are
 * taken in file order. The value stays text because one caller converts it to an integer and the
 * other to a float. The result is filled in towards the end, so a failed load hands back no actor.
 */
#include "game/farm/machines/upgrade_machine_file.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/support/engine_values.h"
#include "platform/paths/paths.h"

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {
// One model path, nine numbers for position, rotation and scale, one speed and one value make
// twelve.
constexpr size_t upgradeMachineEntries = 12;
} // namespace

bool loadUpgradeMachine(const char* owner, CTVScene* scene, CTVNode* node, const std::wstring& path,
                        UpgradeMachineFile& result)
{
    std::string narrowPath = platform::narrow(path);
    TCfgFile file;
    if (!file.load(path, false, "")) {
        TDebugLog::instance()->write("<%s: load()> Loading \"%s\" file FAILED", owner, narrowPath.c_str());
        return false;
    }
    TCfgFile::Section* section = file.getSectionAt(0);
    // This check is what lets the results of reader.next() below be dereferenced without a null
    // test.
    if (!section || section->mEntries.size() < upgradeMachineEntries) {
        TDebugLog::instance()->write("<%s: load()> Section 0 of \"%s\" holds %zu of its %zu entries", owner,
                                     narrowPath.c_str(), section ? section->mEntries.size() : size_t{0},
                                     upgradeMachineEntries);
        return false;
    }
    EntryReader reader(*section);
    const std::string model = *reader.next();

    CTVActor* actor = scene->CreateActor(nullptr);
    if (!actor)
        return false;
    attachToNode(actor, node, true);
    // The path test comes first, so a model path outside the program's tree never reaches LoadTVA.
    if (!platform::isPathInsideTree(model) || !actor->LoadTVA(model, true, true)) {
        TDebugLog::instance()->write("<%s: load()> Loading \"%s\" model FAILED", owner, model.c_str());
        return false;
    }
    // Filled in file order: position, then rotation, then scale.
    glm::vec3 values[3];
    for (glm::vec3& value : values) {
        value.x = reader.nextFloat();
        value.y = reader.nextFloat();
        value.z = reader.nextFloat();
    }
    actor->SetPosition(values[0].x, values[0].y, values[0].z);
    actor->SetRotation(values[1].x, values[1].y, values[1].z);
    actor->SetScale(values[2].x, values[2].y, values[2].z);
    actor->SetColor(0xFFFFFFFFu, false);
    actor->SetBlendingMode(1);
    // The actor stays hidden until the owning machine's setBought enables it.
    actor->Enable(false);
    result.animationSpeed = reader.nextFloat();
    // Already moving when it is first shown.
    actor->PlayAnimation(result.animationSpeed);
    result.value = *reader.next();
    result.actor = actor;
    return true;
}

} // namespace game
