/*
 * Defines the three generators as no-ops, so it cannot be linked together with the files that
 * draw.
 */
#include "tools/datagen/generators.h"
namespace datagen {
void generateScreens(Context&) {}
void generateMenu(Context&) {}
void generateShop(Context&) {}
}
