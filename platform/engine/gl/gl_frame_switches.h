// The renderer's frame savings, each with a process-wide switch so that window tests can
// compare the frames drawn with and without it. All on unless a test turns one off.
#pragma once

namespace tv::gl {

struct FrameSwitches {
    bool drawDirect = true;      // straight into the window when no off-screen frame is needed
    bool cullOutsideView = true; // items whose bounds lie outside the view are not drawn
    bool prepareAtLoad = true;   // models and their textures uploaded when loaded, not when first drawn
    bool cullClosedBackFaces = true; // the far sides of closed opaque solids are not drawn
    bool drawFromBaseInstance = true; // where GL has it: per-instance attributes pointed once per model
    bool freeUploadedPixels = true; // an image's decoded pixels go once its texture is made
    bool lightFlatPerVertex = true; // a primitive with one normal is lit per vertex, not per pixel
    bool decodeImagesWhenDrawn = true; // a 2D texture's file is decoded on its first draw, not at load
    // Not a saving: a copy of every frame that only the window holds, for screenshots (tests
    // and tools). Off, a frame drawn straight into the window cannot be read back.
    bool keepPresentedFrame = false;
};

FrameSwitches& frameSwitches();

} // namespace tv::gl
