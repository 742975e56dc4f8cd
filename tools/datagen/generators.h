// The parts of the data tree made in code, each writing its files into the tree.
#pragma once

#include "tools/datagen/output.h"
#include "tools/datagen/text.h"

#include <filesystem>

namespace datagen {

struct Context {
    Output& out;
    TextRenderer& text;
    std::filesystem::path source;    // data/: the road network shapes the road mesh
    std::filesystem::path soundFont; // the General MIDI font the music is played with
};

void generateFonts(Context& c);
void generateWorldModels(Context& c);
void generateCropModels(Context& c);
void generateThingModels(Context& c);
void generateInterface(Context& c);
void generateScreens(Context& c);
void generateMenu(Context& c);
void generateShop(Context& c);
void generateSounds(Context& c);

} // namespace datagen
