/*
 * Builds one scene object from a section whose entries are read by position, so their order
 * matters and their keys are ignored. The last three characters of the path choose between an
 * actor and a mesh, and both get the same blending, alpha test, colour and optional parent.
 * mScene, and mParent if wanted, must be set before load() is called.
 */
#include "framework/model.h"

#include "framework/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/paths/paths.h"

#include <cstdlib>
#include <string>

namespace zelc::tv3du {

bool TModel::load(const file::TCfgFile::Section& section)
{
    TDebugLog* log = TDebugLog::instance();
    // The old object goes before the new section is checked, so a rejected section leaves no model
    // at all.
    if (mActor) {
        mActor->Destroy();
        mActor = nullptr;
    }
    if (mMesh) {
        mMesh->Destroy();
        mMesh = nullptr;
    }

    if (section.mEntries.size() < 4) {
        log->write("<Framework: TModel: load()> Model section \"%s\" holds %zu entries, 4 needed",
                   section.mName.c_str(), section.mEntries.size());
        return false;
    }
    const std::string& path = section.mEntries[0].mValue;
    // A path shorter than three characters has no kind: it is reported whole.
    const std::string kind = path.size() >= 3 ? path.substr(path.size() - 3) : path;

    // Any word but "yes" leaves blending off; an unknown one is logged and loading goes on.
    bool blending = false;
    const std::string& blendingWord = section.mEntries[1].mValue;
    if (blendingWord == "yes")
        blending = true;
    else if (blendingWord != "no")
        log->write("<Framework: TModel: load()> Unknown argument at %d id", 1);
    int reference = std::atoi(section.mEntries[2].mValue.c_str());
    // The signed decimal keeps its bits in the cast: "-1" becomes 0xFFFFFFFF, opaque white.
    auto color = static_cast<uint32_t>(std::atoi(section.mEntries[3].mValue.c_str()));

    // The comparison is case-sensitive, so "TVA" is refused.
    if (kind != "tva" && kind != "tvm") {
        log->write("<Framework: TModel: load()> Unsupported file format \"%s\"", kind.c_str());
        return false;
    }
    if (!mScene || !platform::isPathInsideTree(path)) {
        log->write("<Framework: TModel: load()> Loading \"%s\" file FAILED", path.c_str());
        return false;
    }

    if (kind == "tva") {
        mActor = mScene->CreateActor(nullptr);
        if (!mActor || !mActor->LoadTVA(path, true, true)) {
            log->write("<Framework: TModel: load()> Loading \"%s\" file FAILED", path.c_str());
            return false;
        }
        mActor->SetBlendingMode(blending ? 1 : 0);
        // A reference of 0 switches the alpha test off and 128 is passed merely to fill the
        // argument; 64 switches it on at 64.
        mActor->SetAlphaTest(reference != 0, reference != 0 ? reference : 128, true);
        mActor->SetColor(color, false);
        if (mParent)
            mActor->AttachTo(0, *mParent, -1, true, false);
        mIsActor = true;
        return true;
    }

    mMesh = mScene->CreateMesh(nullptr);
    if (!mMesh || !mMesh->LoadTVM(path, true, true)) {
        log->write("<Framework: TModel: load()> Loading \"%s\" file FAILED", path.c_str());
        return false;
    }
    mMesh->SetBlendingMode(blending ? 1 : 0, -1);
    mMesh->SetAlphaTest(reference != 0, reference != 0 ? reference : 128, true, -1);
    mMesh->SetColor(color, false);
    mIsActor = false;
    if (mParent)
        mMesh->AttachTo(0, *mParent, -1, true, false);
    return true;
}

} // namespace zelc::tv3du
