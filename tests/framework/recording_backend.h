// A renderer that keeps what the engine hands it, so tests can see what the framework drew.
#pragma once

#include "platform/engine/core/render_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"

#include <functional>
#include <memory>
#include <vector>

namespace testing_support {

struct RecordedFrames {
    int mBegun = 0;
    int mEnded = 0;
    std::vector<tv::core::Draw2D> m2D;
    std::vector<tv::core::SceneFrame> mScenes;
};

class RecordingBackend : public tv::core::NullBackend {
public:
    explicit RecordingBackend(std::shared_ptr<RecordedFrames> frames) : mFrames(std::move(frames)) {}
    void beginFrame(uint32_t) override { ++mFrames->mBegun; }
    void drawScene(const tv::core::SceneFrame& frame) override { mFrames->mScenes.push_back(frame); }
    void draw2D(const std::vector<tv::core::Draw2D>& commands) override
    {
        mFrames->m2D.insert(mFrames->m2D.end(), commands.begin(), commands.end());
    }
    void endFrame() override { ++mFrames->mEnded; }

private:
    std::shared_ptr<RecordedFrames> mFrames;
};

// Installs a recording renderer on the engine; the returned record fills as frames end.
inline std::shared_ptr<RecordedFrames> recordFrames(CTVEngine& engine)
{
    auto frames = std::make_shared<RecordedFrames>();
    tv::test_hooks::installBackend(engine, std::make_unique<RecordingBackend>(frames));
    return frames;
}

// Runs one engine frame around `draw` and gives the 2D drawing it produced.
inline std::vector<tv::core::Draw2D> drawnIn(CTVEngine& engine, const std::function<void()>& draw)
{
    auto frames = recordFrames(engine);
    engine.BeginFrame(false);
    draw();
    engine.EndFrame();
    return frames->m2D;
}

} // namespace testing_support
