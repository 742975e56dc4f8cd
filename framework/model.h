// One engine mesh (".tvm") or animated actor (".tva") described by a four-entry configuration
// section, optionally attached to a scene-graph node. The engine objects belong to the scene.
#pragma once

#include "framework/cfg_file.h"

class CTVScene;
class CTVMesh;
class CTVActor;

namespace zelc::tv3du {

class TModel {
public:
    virtual ~TModel() = default;

    // Releases the previous model and loads the one the section names (path, blending "yes" or
    // "no", alpha-test reference, ARGB colour as a signed decimal); false with a log line.
    bool load(const file::TCfgFile::Section& section);

    CTVScene* mScene = nullptr;
    int* mParent = nullptr;
    CTVMesh* mMesh = nullptr;
    CTVActor* mActor = nullptr;
    bool mIsActor = false;
};

} // namespace zelc::tv3du
