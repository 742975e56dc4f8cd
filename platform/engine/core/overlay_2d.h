// The frame's 2D drawing: commands in call order, with Begin/End batches, and the builders of
// textured quads, boxes, lines and circles in pixels of the frame.
#pragma once

#include "platform/engine/core/render_data.h"

#include <memory>
#include <vector>

namespace tv::core {

class Overlay2D {
public:
    // The look every following command takes.
    bool alphaBlending = true;
    bool alphaTest = false;
    int alphaReference = 128;
    int textureFilter = 1;

    void begin() { mInBatch = true; }
    // Moves the batch into the frame in call order.
    void end();

    void texture(std::shared_ptr<const Image> image, glm::vec2 position, glm::vec2 size, float angle,
                 glm::vec2 centre, const uint32_t colors[4], glm::vec2 uv0, glm::vec2 uv1);
    void filledBox(glm::vec2 a, glm::vec2 b, const uint32_t colors[4]);
    void line(glm::vec2 a, glm::vec2 b, uint32_t colorA, uint32_t colorB);
    void circle(glm::vec2 centre, float radius, int segments, uint32_t color);

    // The frame's commands (an unfinished batch included); the lists are emptied.
    std::vector<Draw2D> take();

private:
    void add(Draw2D command);

    bool mInBatch = false;
    std::vector<Draw2D> mFrame;
    std::vector<Draw2D> mBatch;
};

} // namespace tv::core
