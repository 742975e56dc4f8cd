/*
 * Builds the demo's four models from boxes and writes them out one by one. Each builder returns a
 * finished model by value, which goes straight to the glTF writer. Boxes are placed by centre and
 * size, with heights chosen so that everything stands on y = 0.
 */
#include "tools/engine-demo/demo_models.h"

#include "tools/datagen/canvas.h"
#include "tools/datagen/glb.h"
#include "tools/datagen/model.h"
#include "tools/datagen/output.h"

namespace engine_demo {

namespace {

using datagen::Model;

// The slab is 0.1 thick and centred at -0.05, so its top lies at y = 0.
Model ground()
{
    Model model;
    model.box(0, model.material(datagen::colour(0x5A8F3C)), {0.0f, -0.05f, 0.0f}, {24.0f, 0.1f, 24.0f});
    return model;
}

// A wooden crate: planks in a checker of two browns with a dark frame.
Model crate()
{
    datagen::Canvas picture(64, 64, datagen::rgb(0x3B2612));
    // Planks of 12 pixels at a step of 14 leave 2 pixel lines of the dark background between them.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            picture.fillRect(4.0f + 14.0f * float(column), 4.0f + 14.0f * float(row), 12.0f, 12.0f,
                             datagen::rgb((row + column) % 2 ? 0xC08040 : 0x9A6228));
    Model model;
    model.box(0, model.texturedMaterial(picture), {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    return model;
}

Model glass()
{
    Model model;
    model.box(0, model.material(datagen::colour(0x9FD8FF)), {0.0f, 0.75f, 0.0f}, {1.5f, 1.5f, 0.2f});
    return model;
}

// A small figure whose legs swing and body bobs over one second (30 key frames).
Model walker()
{
    Model model;
    const int cloth = model.material(datagen::colour(0xD04040));
    const int skin = model.material(datagen::colour(0xF0C8A0));
    const int body = model.node("body", 0, {0.0f, 0.9f, 0.0f});
    model.box(body, cloth, {0.0f, 0.0f, 0.0f}, {0.5f, 0.6f, 0.3f});
    model.box(body, skin, {0.0f, 0.5f, 0.0f}, {0.3f, 0.3f, 0.3f});
    // The leg's node sits at hip height and its box hangs 0.3 below, so a rotation swings it from
    // the hip.
    const int left = model.node("left", 0, {-0.13f, 0.6f, 0.0f});
    const int right = model.node("right", 0, {0.13f, 0.6f, 0.0f});
    model.box(left, cloth, {0.0f, -0.3f, 0.0f}, {0.18f, 0.6f, 0.18f});
    model.box(right, cloth, {0.0f, -0.3f, 0.0f}, {0.18f, 0.6f, 0.18f});

    datagen::Animation& walk = model.animation("walk");
    // Frames 0 and 30 hold the same pose, so the walk repeats without a jump.
    for (int frame = 0; frame <= 30; frame += 15) {
        const float swing = frame == 15 ? -0.5f : 0.5f;
        model.keyR(walk, left, float(frame), datagen::pitch(swing));
        model.keyR(walk, right, float(frame), datagen::pitch(-swing));
    }
    // The body rises as each leg passes under it.
    for (int step = 0; step <= 4; ++step)
        model.keyT(walk, body, 7.5f * float(step), {0.0f, step % 2 ? 0.97f : 0.9f, 0.0f});
    return model;
}

} // namespace

bool writeDemoModels(const std::filesystem::path& folder)
{
    datagen::Output out(folder);
    // The first failed write ends the chain, and later models are not built.
    return datagen::writeGlb(out, "Ground.tvm", ground()) && datagen::writeGlb(out, "Crate.tvm", crate()) &&
           datagen::writeGlb(out, "Glass.tvm", glass()) && datagen::writeGlb(out, "Walker.tva", walker());
}

} // namespace engine_demo
