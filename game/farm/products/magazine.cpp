/*
 * Hands the crop's palettes their meshes and box actors, passes time, drawing and visibility on to
 * them, and stores their contents as a run of entries read by position. Saving and loading walk
 * the raw palettes first and the processed one last, so a change to the entries on one side needs
 * the same change on the other. Box actors belong before the palette meshes, because giving a
 * palette its mesh also shows or hides the actors its boxes have by then.
 */
#include "game/farm/products/magazine.h"

#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"
#include "game/farm/support/engine_values.h"

namespace game {

void Magazine::usePaletteModel(CargoPalette& palette, CTVMesh* mesh)
{
    palette.mMesh = mesh->Duplicate(nullptr);
    if (palette.mMesh)
        palette.mMesh->Enable(palette.mAvailable);
    for (CargoBox& box : palette.mBoxes) {
        if (!box.mActor)
            continue;
        box.mAvailable = palette.mAvailable;
        box.mActor->Enable(palette.mAvailable);
    }
}

void Magazine::setPaletteModels(CTVMesh* mesh)
{
    // A null mesh is remembered, but the palettes keep the meshes they have.
    mPaletteModel = mesh;
    if (!mesh)
        return;
    for (CargoPalette& palette : mPalettes)
        usePaletteModel(palette, mesh);
}

void Magazine::setProcessedPaletteModel(CTVMesh* mesh)
{
    mProcessedPaletteModel = mesh;
    if (mesh)
        usePaletteModel(mProcessedPalette, mesh);
}

void Magazine::setBoxModels(CTVActor* actor)
{
    if (!actor)
        return;
    for (CargoPalette& palette : mPalettes) {
        for (CargoBox& box : palette.mBoxes) {
            box.mActor = actor->Duplicate(nullptr);
            // The fill animation has to run once; looping, it would start again from the empty
            // frame.
            if (box.mActor)
                box.mActor->SetAnimationLoop(false);
        }
    }
}

void Magazine::update(float dt, int ms)
{
    // An empty box still holds a Product object, which must not age.
    for (CargoPalette& palette : mPalettes)
        for (CargoBox& box : palette.mBoxes)
            if (!box.mEmpty)
                box.mProduct.update(dt, ms);
    for (CargoBox& box : mProcessedPalette.mBoxes)
        if (!box.mEmpty)
            box.mProduct.update(dt, ms);
}

void Magazine::draw()
{
    for (CargoPalette& palette : mPalettes)
        palette.drawProducts();
    mProcessedPalette.drawProducts();
}

void Magazine::setVisible(bool visible)
{
    for (CargoPalette& palette : mPalettes)
        palette.setVisible(visible);
    mProcessedPalette.setVisible(visible);
}

namespace {

void savePalette(const CargoPalette& palette, EntryWriter& out)
{
    // An unavailable palette is this one entry. An available one with a single filled box writes
    // ten: this one, three for the filled box and two for each of the others.
    out.yesNo("Available", palette.mAvailable);
    if (!palette.mAvailable)
        return;
    for (const CargoBox& box : palette.mBoxes) {
        out.yesNo("Is box empty", box.mEmpty);
        if (!box.mEmpty)
            out.entry("Product type", box.mProduct.mType);
        out.yesNo("Is box available", box.mAvailable);
    }
}

// False when the section ends inside the palette's entries.
bool loadPalette(CargoPalette& palette, EntryReader& reader)
{
    const std::string* available = reader.next();
    if (!available)
        return false;
    if (*available != "yes")
        return true;
    for (CargoBox& box : palette.mBoxes) {
        const std::string* empty = reader.next();
        if (!empty)
            return false;
        if (*empty != "yes") {
            int type = reader.nextInt();
            // nextInt() gives 0 for a missing entry as well as for a stored 0, so only failed()
            // tells them apart.
            if (reader.failed())
                return false;
            box.putProduct(Product(type, 0, nullptr, -1, true));
        }
        // Read even when the box has no actor, or the next box would start on this entry.
        const std::string* shown = reader.next();
        if (!shown)
            return false;
        if (box.mActor) {
            box.mAvailable = *shown == "yes";
            box.mActor->Enable(box.mAvailable);
        }
    }
    return true;
}

} // namespace

void Magazine::save(EntryWriter& out) const
{
    for (const CargoPalette& palette : mPalettes)
        savePalette(palette, out);
    savePalette(mProcessedPalette, out);
}

int Magazine::load(const zelc::file::TCfgFile::Section& section, int first)
{
    if (first < 0)
        return -1;
    EntryReader reader(section, static_cast<size_t>(first));
    // Nothing is rolled back on failure: what earlier entries put into the boxes stays there.
    for (CargoPalette& palette : mPalettes)
        if (!loadPalette(palette, reader))
            return -1;
    if (!loadPalette(mProcessedPalette, reader))
        return -1;
    // With `first` 20 and four unavailable palettes this is 24.
    return static_cast<int>(reader.position());
}

int Magazine::countFilledBoxes() const
{
    int filled = 0;
    for (const CargoPalette& palette : mPalettes)
        for (const CargoBox& box : palette.mBoxes)
            if (!box.mEmpty)
                ++filled;
    return filled;
}

} // namespace game
