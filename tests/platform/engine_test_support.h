// A headless engine for each engine test, and a renderer that records the frames it is handed.
#pragma once

#include "platform/engine/core/engine_core.h"
#include "platform/engine/core/render_backend.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine_test {

struct RecordedFrame {
    uint32_t clearColor = 0;
    std::vector<tv::core::SceneFrame> scenes;
    std::vector<tv::core::Draw2D> draws;
    // A negative value means no fade was drawn in this frame, which keeps it apart from a fade
    // drawn with blackness 0.
    float fade = -1.0f;
};

// Releases are kept outside the frames, in the order they arrive, because they need not fall
// within one.
struct Recording {
    std::vector<RecordedFrame> frames;
    std::vector<uint64_t> releasedModels;
    std::vector<uint64_t> releasedImages;
};

// Draws nothing, keeps everything.
class RecordingBackend : public tv::core::NullBackend {
public:
    explicit RecordingBackend(std::shared_ptr<Recording> recording) : mRecording(std::move(recording)) {}
    void beginFrame(uint32_t clearColor) override
    {
        // Opens the entry that the drawing calls below write to through back(), so it has to come
        // before them in every frame.
        mRecording->frames.push_back({clearColor, {}, {}, -1.0f});
    }
    void drawScene(const tv::core::SceneFrame& frame) override
    {
        // Stores a copy, so the test can read the list after the engine has moved on.
        mRecording->frames.back().scenes.push_back(frame);
    }
    void draw2D(const std::vector<tv::core::Draw2D>& commands) override
    {
        auto& draws = mRecording->frames.back().draws;
        // Appends, so several batches in one frame end up in one list in drawing order.
        draws.insert(draws.end(), commands.begin(), commands.end());
    }
    void drawFade(float blackness) override { mRecording->frames.back().fade = blackness; }
    void releaseModel(uint64_t id) override { mRecording->releasedModels.push_back(id); }
    void releaseImage(uint64_t id) override { mRecording->releasedImages.push_back(id); }

private:
    std::shared_ptr<Recording> mRecording;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        engine.InitWindowed(nullptr);
        tv::test_hooks::setFrameSize(engine, 800, 600);
    }

    // Every following frame is recorded into the returned record.
    std::shared_ptr<Recording> record()
    {
        auto recording = std::make_shared<Recording>();
        // The engine takes the backend, while the recording is shared with the test and stays
        // readable even if the backend goes first.
        tv::test_hooks::installBackend(engine, std::make_unique<RecordingBackend>(recording));
        return recording;
    }

    // Matches the text anywhere within a line, case included.
    bool logHas(const std::string& text)
    {
        for (const std::string& line : tv::test_hooks::logLines(engine))
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    void advance(float milliseconds) { tv::test_hooks::advance(engine, milliseconds); }

    // As a base class member it is built before a derived fixture's scene and destroyed after it,
    // so scenes held as members find a current engine from start to end.
    CTVEngine engine;
};

} // namespace engine_test
