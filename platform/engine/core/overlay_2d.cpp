/*
 * Turns each 2D shape into a Draw2D command and queues it, straight into the frame or, after
 * begin(), into a batch that joins the frame at end(). The shape methods fill in geometry and
 * colours and pass through add(), which stamps the current look on the command. take() hands the
 * list over and leaves the overlay empty for the next frame.
 */
#include "platform/engine/core/overlay_2d.h"

#include <cmath>

namespace tv::core {

void Overlay2D::end()
{
    mInBatch = false;
    mFrame.insert(mFrame.end(), std::make_move_iterator(mBatch.begin()),
                  std::make_move_iterator(mBatch.end()));
    // Moving leaves hollow commands behind in the batch; without this the next end() would append
    // them again.
    mBatch.clear();
}

void Overlay2D::add(Draw2D command)
{
    command.alphaBlending = alphaBlending;
    command.alphaTest = alphaTest;
    command.alphaReference = alphaReference;
    command.textureFilter = textureFilter;
    (mInBatch ? mBatch : mFrame).push_back(std::move(command));
}

void Overlay2D::texture(std::shared_ptr<const Image> image, glm::vec2 position, glm::vec2 size, float angle,
                        glm::vec2 centre, const uint32_t colors[4], glm::vec2 uv0, glm::vec2 uv1)
{
    Draw2D command;
    command.kind = Draw2D::Kind::Texture;
    command.image = std::move(image);
    glm::vec2 corners[4] = {position, position + glm::vec2(size.x, 0.0f), position + glm::vec2(0.0f, size.y),
                            position + size};
    // The centre is an offset from the top-left corner: position (100, 50) with centre (16, 16)
    // turns about (116, 66).
    glm::vec2 pivot = position + centre;
    float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
        glm::vec2 d = corners[i] - pivot;
        // With y growing downwards a positive angle turns clockwise on screen: after a quarter
        // turn the offset (1, 0) becomes (0, 1), below the pivot. Angle 0 passes the corners
        // through without rounding.
        command.corners[i] =
            angle == 0.0f ? corners[i] : pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        command.colors[i] = colors[i];
    }
    command.uv[0] = uv0;
    command.uv[1] = glm::vec2(uv1.x, uv0.y);
    command.uv[2] = glm::vec2(uv0.x, uv1.y);
    command.uv[3] = uv1;
    add(std::move(command));
}

void Overlay2D::filledBox(glm::vec2 a, glm::vec2 b, const uint32_t colors[4])
{
    Draw2D command;
    command.kind = Draw2D::Kind::FilledBox;
    command.corners[0] = a;
    command.corners[1] = glm::vec2(b.x, a.y);
    command.corners[2] = glm::vec2(a.x, b.y);
    command.corners[3] = b;
    for (int i = 0; i < 4; ++i)
        command.colors[i] = colors[i];
    add(std::move(command));
}

void Overlay2D::line(glm::vec2 a, glm::vec2 b, uint32_t colorA, uint32_t colorB)
{
    Draw2D command;
    command.kind = Draw2D::Kind::Line;
    command.corners[0] = a;
    command.corners[1] = b;
    command.colors[0] = colorA;
    command.colors[1] = colorB;
    command.colors[2] = colorA;
    command.colors[3] = colorB;
    add(std::move(command));
}

void Overlay2D::circle(glm::vec2 centre, float radius, int segments, uint32_t color)
{
    Draw2D command;
    command.kind = Draw2D::Kind::Circle;
    command.corners[0] = centre;
    command.radius = radius;
    command.segments = segments;
    for (uint32_t& c : command.colors)
        c = color;
    add(std::move(command));
}

std::vector<Draw2D> Overlay2D::take()
{
    if (!mBatch.empty())
        end();
    mInBatch = false;
    std::vector<Draw2D> frame;
    frame.swap(mFrame);
    return frame;
}

} // namespace tv::core
