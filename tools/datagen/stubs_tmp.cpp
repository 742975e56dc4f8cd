/*
 * Gives six entry points empty bodies, so calls to them link and do nothing.
 */
#include "tools/datagen/generators.h"
namespace datagen {
void generateModels(Context&) {}
void generateInterface(Context&) {}
void generateScreens(Context&) {}
void generateMenu(Context&) {}
void generateShop(Context&) {}
void generateSounds(Context&) {}
}
