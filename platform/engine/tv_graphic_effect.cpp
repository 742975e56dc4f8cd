/*
 * Passes fades to the current engine's single `fade`, so a fade started through one object can be
 * waited for through another.
 */
#include "platform/engine/tv_graphic_effect.h"

#include "platform/engine/core/engine_core.h"

void CTVGraphicEffect::FadeIn(float milliseconds)
{
    if (tv::core::EngineCore* engine = tv::core::EngineCore::current())
        engine->fade.fadeIn(milliseconds);
}

void CTVGraphicEffect::FadeOut(float milliseconds)
{
    if (tv::core::EngineCore* engine = tv::core::EngineCore::current())
        engine->fade.fadeOut(milliseconds);
}

bool CTVGraphicEffect::IsFadeFinished()
{
    tv::core::EngineCore* engine = tv::core::EngineCore::current();
    // Without an engine a fade counts as finished, so code waiting for it is not held up.
    return !engine || engine->fade.finished();
}
