/*
 * Forwards each hook to the engine's core, so tests reach its clock, log, load tally and renderer
 * without going through the public engine class. Hooks that take an engine act on that one; the
 * others call static functions of EngineCore and need no engine to exist yet.
 */
#include "platform/engine/engine_test_hooks.h"

#include "platform/engine/core/engine_core.h"
#include "platform/engine/tv_engine.h"

namespace tv::test_hooks {

void advance(CTVEngine& engine, float milliseconds)
{
    engine.core().advance(milliseconds);
}

tv::core::LoadTally loadTally(CTVEngine& engine)
{
    // Returned by value: a test can keep one tally and compare it with a later one.
    return engine.core().loads;
}

void fixFrameTime(CTVEngine& engine, float milliseconds)
{
    engine.core().clock.fix(milliseconds);
}

void forceHeadless(bool headless)
{
    tv::core::EngineCore::forceHeadless(headless);
}

void takeModelsInEngineSpace(bool engineSpace)
{
    tv::core::EngineCore::takeModelsIn(engineSpace ? tv::core::ModelSpace::Engine
                                                   : tv::core::ModelSpace::RightHanded);
}

void weldModels(bool weld)
{
    tv::core::EngineCore::shareVertices(weld ? tv::core::VertexSharing::Welded
                                             : tv::core::VertexSharing::AsInFile);
}

void setFrameSize(CTVEngine& engine, int width, int height)
{
    engine.core().setFrameSize(width, height);
}

void installBackend(CTVEngine& engine, std::unique_ptr<tv::core::RenderBackend> backend)
{
    // Ownership passes to the core, so a test that inspects its backend later needs its own
    // pointer to it.
    engine.core().setBackend(std::move(backend));
}

std::vector<std::string> logLines(CTVEngine& engine)
{
    return engine.core().log.lines();
}

bool saveScreenshot(CTVEngine& engine, const std::string& pngPath)
{
    tv::core::RenderBackend* backend = engine.core().backend();
    // Without a backend this is false before any call is made on it.
    return backend && backend->saveScreenshot(pngPath);
}

} // namespace tv::test_hooks
