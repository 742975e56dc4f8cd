// Makes the crop of one catalogue slot: a plant crop or an animal crop according to its kind,
// not yet loaded.
#pragma once

class CTVScene;

namespace game {

class Crop;

// A PlantCrop for kind 0, an AnimalCrop for kind 1; null for any other kind or when memory
// runs out. The caller owns the crop.
Crop* newCrop(int type, int kind, CTVScene* scene);

} // namespace game
