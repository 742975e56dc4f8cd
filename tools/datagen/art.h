// Pictures drawn in code and shared by the interface, the cards, the shop and the boards:
// products, crops, the boar, machines, palettes and trucks, each in a square of `size` pixels.
#pragma once

#include "tools/datagen/canvas.h"

namespace datagen {

void drawProduct(Canvas& c, int product, float cx, float cy, float size);
void drawCrop(Canvas& c, int crop, float cx, float cy, float size); // the plant or the animal's head
void drawBoarHead(Canvas& c, float cx, float cy, float size);
void drawMachine(Canvas& c, int kind, uint32_t accent, float cx, float cy,
                 float size); // 0 processing, 1 production, 2 resource
void drawPalette(Canvas& c, uint32_t boxColour, float cx, float cy, float size);
void drawTruck(Canvas& c, int model, float cx, float cy, float size);
void drawBarn(Canvas& c, float cx, float cy, float size);
void drawSun(Canvas& c, float cx, float cy, float r);
void drawCloud(Canvas& c, float cx, float cy, float w);
void drawTree(Canvas& c, float x, float ground, float h, uint32_t leaf);
void drawCoin(Canvas& c, float cx, float cy, float r);

} // namespace datagen
