#include "platform/engine/gl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace tv::gl {

ScreenRect fitFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return {};
    // Compare the aspects in integers first so that an exact fit has no rounding at all.
    const long long across = static_cast<long long>(windowWidth) * frameHeight;
    const long long down = static_cast<long long>(windowHeight) * frameWidth;
    int width = windowWidth;
    int height = windowHeight;
    if (across > down) {
        // The window is wider than the frame: bars left and right.
        width = static_cast<int>(std::lround(static_cast<double>(frameWidth) * windowHeight / frameHeight));
    } else if (across < down) {
        height = static_cast<int>(std::lround(static_cast<double>(frameHeight) * windowWidth / frameWidth));
    }
    width = std::clamp(width, 1, windowWidth);
    height = std::clamp(height, 1, windowHeight);
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

} // namespace tv::gl
