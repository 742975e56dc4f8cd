/*
 * Forwards to the engine it refers to and stores nothing itself, so the size is read afresh.
 */
#include "platform/engine/tv_viewport.h"

#include "platform/engine/core/engine_core.h"

void CTVViewport::SetAutoResize(bool) {}

void CTVViewport::SetBackgroundColor(uint32_t color)
{
    mEngine.background = color;
}

int CTVViewport::GetWidth()
{
    return mEngine.width();
}

int CTVViewport::GetHeight()
{
    return mEngine.height();
}
