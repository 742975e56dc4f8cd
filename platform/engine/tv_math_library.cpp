/*
 * Projects a point through the current engine's camera at the engine's width and height.
 */
#include "platform/engine/tv_math_library.h"

#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/object_calls.h"

TV_2DVECTOR CTVMathLibrary::Project3DPointTo2D(const TV_3DVECTOR& point)
{
    constexpr TV_2DVECTOR kOffScreen{-100000.0f, -100000.0f};
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    glm::vec2 pixel;
    // `pixel` is read only after `project` succeeds; no engine gives the same off-screen point as
    // a failed projection.
    if (!engine ||
        !engine->camera.project(tv::core::fromVector(point), engine->width(), engine->height(), pixel))
        return kOffScreen;
    return {pixel.x, pixel.y};
}
