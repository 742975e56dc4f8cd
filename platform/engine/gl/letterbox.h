// Where a frame of one size is shown inside a window of another: scaled to fit, aspect kept,
// centred, with black bars on the two sides that are left over.
#pragma once

namespace tv::gl {

// A rectangle in window pixels, origin top left.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// The largest rectangle of the frame's aspect that fits the window, centred in it.
ScreenRect fitFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

} // namespace tv::gl
