/*
 * Converts a projected pixel to percent, so pixel 400 on a screen 800 wide gives 50. Without a
 * screen, its math library or a positive size the result is (0, 0), which also avoids dividing by
 * zero.
 */
#include "game/farm/view/screen_projection.h"

#include "framework/screen2d.h"
#include "game/farm/support/engine_values.h"

namespace game {

glm::vec2 projectToScreenPercent(const glm::vec3& point)
{
    zelc::TScreen2D* screen = zelc::gScreen2D;
    if (!screen || !screen->mMathLibrary || screen->mActualWidth <= 0.0f || screen->mActualHeight <= 0.0f)
        return {0.0f, 0.0f};
    TV_2DVECTOR pixels = screen->mMathLibrary->Project3DPointTo2D(toTV(point));
    return {pixels.x * 100.0f / screen->mActualWidth, pixels.y * 100.0f / screen->mActualHeight};
}

} // namespace game
