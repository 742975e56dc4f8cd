// A crop's product storage: three palettes for its raw product and a fourth for the processed
// one; saved in the crop's section of the saved game.
#pragma once

#include "framework/cfg_file.h"
#include "game/farm/products/cargo_palette.h"

#include <array>
#include <string>

class CTVActor;
class CTVMesh;

namespace game {

class EntryWriter;

class Magazine {
public:
    Magazine() = default;
    Magazine(const Magazine&) = delete;
    Magazine& operator=(const Magazine&) = delete;
    virtual ~Magazine() = default;

    // Each raw palette gets its own duplicate of the crop's palette mesh.
    void setPaletteModels(CTVMesh* mesh);
    void setProcessedPaletteModel(CTVMesh* mesh);
    // Each of the twelve raw boxes gets its own duplicate of the crop's box model.
    void setBoxModels(CTVActor* actor);

    void update(float dt, int ms);
    void draw();
    void setVisible(bool visible);

    // Appends the magazine's block to the crop's section.
    void save(EntryWriter& out) const;
    // Reads the block back from entry `first`; the index after its last entry, or -1 when the
    // section ends before the block does.
    int load(const zelc::file::TCfgFile::Section& section, int first);

    // Filled boxes of the three raw palettes, whatever their availability.
    int countFilledBoxes() const;

    CTVMesh* mPaletteModel = nullptr;
    CTVMesh* mProcessedPaletteModel = nullptr;
    std::array<CargoPalette, 3> mPalettes;
    CargoPalette mProcessedPalette;

private:
    static void usePaletteModel(CargoPalette& palette, CTVMesh* mesh);
};

} // namespace game
