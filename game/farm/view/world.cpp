/*
 * Reads the first section of the world file as one flat run of objects, each a type word followed
 * by a fixed number of entries. A single reader moves through the run and its position decides
 * both when the loop ends and how much is left, so each branch must use up exactly the entries
 * counted for its type. Every object is created in the scene and attached to the shared node
 * before its model is loaded and placed.
 */
#include "game/farm/view/world.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/support/engine_values.h"
#include "platform/paths/paths.h"

#include <string>

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {

// Entries after the type: the model, then nine placement values (an actor adds its speed).
constexpr size_t meshEntries = 10;
constexpr size_t actorEntries = 11;

struct Placement {
    glm::vec3 position, rotation, scale;
};

// Takes nine entries: x, y, z of the position, then of the rotation, then of the scale. load() has
// already checked that they exist, so no read here runs out.
Placement readPlacement(EntryReader& reader)
{
    Placement placement;
    for (glm::vec3* value : {&placement.position, &placement.rotation, &placement.scale}) {
        value->x = reader.nextFloat();
        value->y = reader.nextFloat();
        value->z = reader.nextFloat();
    }
    return placement;
}

template <class Object> void place(Object* object, const Placement& placement)
{
    object->SetPosition(placement.position.x, placement.position.y, placement.position.z);
    object->SetRotation(placement.rotation.x, placement.rotation.y, placement.rotation.z);
    object->SetScale(placement.scale.x, placement.scale.y, placement.scale.z);
}

// Returns false so that load() can log and leave in one statement.
bool modelFailed(const std::string& model)
{
    TDebugLog::instance()->write("<World: load()> Loading object \"%s\" FAILED", model.c_str());
    return false;
}

} // namespace

World::World(CTVScene* scene) : mScene(scene) {}

bool World::load()
{
    std::wstring widePath = scriptsFolder + L"World.dat";
    std::string path = platform::narrow(widePath);
    TCfgFile file;
    if (!file.load(widePath, false, "")) {
        TDebugLog::instance()->write("<World: load()> Loading \"%s\" file FAILED", path.c_str());
        return false;
    }
    const TCfgFile::Section* section = file.getSectionAt(0);
    if (!section) {
        TDebugLog::instance()->write("<World: load()> Unable to get main section in file \"%s\"",
                                     path.c_str());
        return false;
    }

    // Made anew on each call, so a second load() would build a second set of objects under another
    // node.
    mNode = mScene->CreateNode(nullptr);
    const size_t count = section->mEntries.size();
    EntryReader reader(*section);
    while (reader.position() < count) {
        // The loop condition guarantees an entry here, so next() cannot return null.
        const std::string type = *reader.next();
        // Counts what must follow the type word: a mesh at entry 0 leaves the reader at 1, so the
        // section needs at least 11 entries. Zero marks an unknown type.
        const size_t needed = type == "mesh" ? meshEntries : type == "actor" ? actorEntries : 0;
        if (needed == 0) {
            // The reader is already past the type word, so an unknown first entry is logged as 1.
            TDebugLog::instance()->write("<World: load()> Unknown object type at %zu", reader.position());
            return false;
        }
        // An object cut short by the end of the section is refused before it is created.
        if (count - reader.position() < needed) {
            TDebugLog::instance()->write(
                "<World: load()> Object \"%s\" at %zu is cut short by the end of \"%s\"", type.c_str(),
                reader.position(), path.c_str());
            return false;
        }
        const std::string model = *reader.next();
        if (type == "mesh") {
            CTVMesh* mesh = mScene->CreateMesh(nullptr);
            mesh->AttachTo(TV_NODETYPE_NODE, mNode->GetIndex(), -1, true, false);
            // The path test comes first, so a model path it rejects never reaches the engine's
            // loader.
            if (!platform::isPathInsideTree(model) || !mesh->LoadTVM(model, true, true))
                return modelFailed(model);
            place(mesh, readPlacement(reader));
        } else {
            CTVActor* actor = mScene->CreateActor(nullptr);
            actor->AttachTo(TV_NODETYPE_NODE, mNode->GetIndex(), -1, true, false);
            if (!platform::isPathInsideTree(model) || !actor->LoadTVA(model, true, true))
                return modelFailed(model);
            // The flag entry doubles as the position x ("yes" reads as 0).
            const bool blending = reader.section().mEntries[reader.position()].mValue == "yes";
            // Looking at the flag did not move the reader, so the placement below starts at that
            // same entry and the actor still uses 11 entries after its type.
            actor->SetBlendingMode(blending ? TV_BLEND_ALPHA : TV_BLEND_NO);
            actor->SetColor(0xFFFFFFFFu, false);
            place(actor, readPlacement(reader));
            actor->PlayAnimation(reader.nextFloat());
        }
    }
    return true;
}

} // namespace game
