// Models of the things on the farm: cargo pallets and boxes, the boar and its cage, the
// machines, the five trucks, the storehouse and the animals' puff of dust.
#include "tools/datagen/catalogue.h"
#include "tools/datagen/generators.h"
#include "tools/datagen/glb.h"

#include <cmath>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

void pallet(Context& c, const std::string& file, uint32_t wood)
{
    Model m;
    const int top = m.material(colour(wood));
    const int dark = m.material(colour(0x6E4A22));
    const int n = m.node("pallet");
    for (int i = 0; i < 5; ++i)
        m.box(n, top, {-1.0f + i * 0.5f, 0.22f, 0}, {0.4f, 0.06f, 2.4f});
    for (int i = 0; i < 3; ++i)
        m.box(n, dark, {0, 0.1f, -1.0f + i * 1.0f}, {2.4f, 0.18f, 0.3f});
    writeGlb(c.out, "Models/Palettes/" + file, m);
}

// The crate fills from empty (frame 0) to full (frame 20) when a product is dropped in.
void cargoBox(Context& c, int product)
{
    const CropInfo& info = cropOfProduct(product);
    const bool processed = product % 2 == 1;
    Model m;
    const int wood = m.material(colour(0xC99A5B));
    const int slat = m.material(colour(0x8E6330));
    const int stripe = m.material(colour(info.colour));
    const int goods = m.material(colour(processed ? info.processedColour : info.rawColour));
    const int cap = m.material(colour(processed ? 0xF2F2F2 : 0x4CAF3A));
    const int crate = m.node("crate");
    m.box(crate, wood, {0, 0.04f, 0}, {0.9f, 0.08f, 0.9f});
    m.box(crate, wood, {0, 0.3f, 0.43f}, {0.9f, 0.52f, 0.04f});
    m.box(crate, wood, {0, 0.3f, -0.43f}, {0.9f, 0.52f, 0.04f});
    m.box(crate, wood, {0.43f, 0.3f, 0}, {0.04f, 0.52f, 0.9f});
    m.box(crate, wood, {-0.43f, 0.3f, 0}, {0.04f, 0.52f, 0.9f});
    m.box(crate, stripe, {0, 0.45f, 0.455f}, {0.92f, 0.1f, 0.02f});
    m.box(crate, stripe, {0, 0.45f, -0.455f}, {0.92f, 0.1f, 0.02f});
    for (float y : {0.15f, 0.32f})
        m.box(crate, slat, {0, y, 0.46f}, {0.92f, 0.03f, 0.02f});
    const int fill = m.node("goods", crate, {0, 0.06f, 0});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 p{-0.27f + i * 0.27f, 0.0f, -0.27f + j * 0.27f};
            if (processed) {
                m.cylinder(fill, goods, p, 0.1f, 0.42f, 6);
                m.cylinder(fill, cap, p + glm::vec3(0, 0.42f, 0), 0.06f, 0.08f, 6);
            } else if (product == 4 || product == 12 || product == 6) {
                m.sphere(fill, goods, p + glm::vec3(0, 0.3f, 0), {0.13f, 0.16f, 0.13f}, 4, 6);
            } else if (product == 2 || product == 16) {
                m.cylinder(fill, goods, p + glm::vec3(0, 0.05f, 0), 0.08f, 0.38f, 5, 0.02f);
            } else {
                m.sphere(fill, goods, p + glm::vec3(0, 0.3f, 0), {0.14f, 0.14f, 0.14f}, 4, 6);
            }
        }
    Animation& a = m.animation("fill");
    m.keyS(a, fill, 0, {0.001f, 0.001f, 0.001f});
    m.keyS(a, fill, 1, {0.6f, 0.2f, 0.6f});
    m.keyS(a, fill, 14, {1.05f, 1.1f, 1.05f});
    m.keyS(a, fill, 20, {1, 1, 1});
    writeGlb(c.out, std::string("Models/Boxes/") + info.name + (processed ? " product box.tva" : " box.tva"), m);
}

// Frames 1 to 285 eat, 286 to 329 walk (the crop file adds those two ranges).
void boar(Context& c)
{
    Model m;
    const int fur = m.material(colour(0x5C3D2A));
    const int dark = m.material(colour(0x3A2418));
    const int snout = m.material(colour(0xC98C7A));
    const int tusk = m.material(colour(0xF4F1E6));
    const int eye = m.material(colour(0xFFE066));
    const int whole = m.node("boar");
    m.at(whole).scale = glm::vec3(1.6f); // the game shows it at 0.7: still a beast to spot from above
    const int body = m.node("body", whole, {0, 0.75f, 0});
    m.sphere(body, fur, {0, 0, 0}, {0.5f, 0.45f, 0.85f}, 5, 8);
    m.box(body, dark, {0, 0.38f, 0}, {0.12f, 0.18f, 1.1f});
    const int head = m.node("head", body, {0, 0.05f, 0.8f});
    m.sphere(head, fur, {0, 0, 0.15f}, {0.32f, 0.3f, 0.38f}, 5, 8);
    m.cylinder(head, snout, {0, -0.05f, 0.45f}, 0.13f, 0.12f, 8, -1, pitch(kPi / 2));
    m.box(head, tusk, {0.14f, -0.12f, 0.42f}, {0.04f, 0.14f, 0.04f});
    m.box(head, tusk, {-0.14f, -0.12f, 0.42f}, {0.04f, 0.14f, 0.04f});
    m.box(head, eye, {0.16f, 0.1f, 0.35f}, {0.06f, 0.06f, 0.04f});
    m.box(head, eye, {-0.16f, 0.1f, 0.35f}, {0.06f, 0.06f, 0.04f});
    m.box(head, dark, {0.2f, 0.3f, 0.05f}, {0.1f, 0.2f, 0.05f}, roll(-0.4f));
    m.box(head, dark, {-0.2f, 0.3f, 0.05f}, {0.1f, 0.2f, 0.05f}, roll(0.4f));
    int legs[4];
    const float lx[4] = {0.25f, -0.25f, 0.25f, -0.25f}, lz[4] = {0.45f, 0.45f, -0.45f, -0.45f};
    for (int i = 0; i < 4; ++i) {
        legs[i] = m.node("leg", body, {lx[i], -0.25f, lz[i]});
        m.box(legs[i], dark, {0, -0.25f, 0}, {0.14f, 0.5f, 0.14f});
    }
    Animation& a = m.animation("boar");
    // Eating: the head dips and chews, nine bites over frames 1 to 285.
    m.keyR(a, head, 0, pitch(0));
    for (int bite = 0; bite < 9; ++bite) {
        const float f = 1 + bite * 31.5f;
        m.keyR(a, head, f + 4, pitch(0.55f));
        m.keyR(a, head, f + 16, pitch(0.7f));
        m.keyR(a, head, f + 28, pitch(0.5f));
    }
    m.keyR(a, head, 285, pitch(0));
    for (int i = 0; i < 4; ++i) {
        m.keyR(a, legs[i], 0, pitch(0));
        m.keyR(a, legs[i], 285, pitch(0));
    }
    // Walking: a trot cycle of 44 frames, legs in diagonal pairs, the body bobbing.
    m.keyT(a, body, 0, {0, 0.75f, 0});
    m.keyT(a, body, 285, {0, 0.75f, 0});
    for (int k = 0; k <= 4; ++k) {
        const float f = 286 + k * 10.75f;
        const float s = (k % 2 == 0) ? 0.45f : -0.45f;
        for (int i = 0; i < 4; ++i)
            m.keyR(a, legs[i], f, pitch((i == 0 || i == 3) ? s : -s));
        m.keyT(a, body, f, {0, k % 2 ? 0.8f : 0.75f, 0});
        m.keyR(a, head, f, pitch(k % 2 ? 0.08f : -0.04f));
    }
    writeGlb(c.out, "Models/Boar/Boar.tva", m);

    Model cage;
    const int bars = cage.material(colour(0x5D6871));
    const int floor = cage.material(colour(0xA8783F));
    const int n = cage.node("cage");
    cage.box(n, floor, {0, 0.05f, 0}, {1.6f, 0.1f, 2.4f});
    cage.box(n, floor, {0, 1.65f, 0}, {1.6f, 0.1f, 2.4f});
    for (int i = 0; i < 5; ++i) {
        const float x = -0.75f + i * 0.375f;
        cage.box(n, bars, {x, 0.85f, 1.15f}, {0.06f, 1.6f, 0.06f});
        cage.box(n, bars, {x, 0.85f, -1.15f}, {0.06f, 1.6f, 0.06f});
    }
    for (int i = 0; i < 7; ++i) {
        const float z = -1.15f + i * 0.383f;
        cage.box(n, bars, {0.75f, 0.85f, z}, {0.06f, 1.6f, 0.06f});
        cage.box(n, bars, {-0.75f, 0.85f, z}, {0.06f, 1.6f, 0.06f});
    }
    writeGlb(c.out, "Models/Boar/Boar box.tvm", cage);
}

// Processing machine: frames 1 to 40 unfold it, 41 to 100 are the working loop.
void processingMachine(Context& c, int type)
{
    const CropInfo& info = crop(type);
    Model m;
    const int steel = m.material(colour(0xB9C3CC));
    const int dark = m.material(colour(0x4A535B));
    const int accent = m.material(colour(info.colour));
    const int product = m.material(colour(info.processedColour));
    const int base = m.node("base");
    m.box(base, dark, {0, 0.1f, 0}, {3.0f, 0.2f, 2.2f});
    const int body = m.node("body", base, {0, 0.2f, 0});
    m.box(body, steel, {0, 0.8f, 0}, {2.6f, 1.6f, 1.8f});
    m.box(body, accent, {0, 1.2f, 0.91f}, {2.2f, 0.35f, 0.04f});
    m.box(body, product, {0.7f, 0.55f, 0.92f}, {0.5f, 0.5f, 0.04f});
    const int hopper = m.node("hopper", body, {-0.6f, 1.6f, 0});
    m.cylinder(hopper, steel, {0, 0, 0}, 0.35f, 0.7f, 8, 0.75f);
    const int chimney = m.node("chimney", body, {0.8f, 1.6f, -0.4f});
    m.cylinder(chimney, dark, {0, 0, 0}, 0.18f, 0.8f, 8);
    const int wheel = m.node("gear", body, {1.35f, 0.8f, 0});
    m.cylinder(wheel, accent, {0, -0.06f, 0}, 0.5f, 0.12f, 8, -1, roll(kPi / 2));
    m.box(wheel, dark, {0, 0, 0}, {0.14f, 0.9f, 0.14f});
    const int piston = m.node("piston", body, {-0.6f, 1.6f, 0.6f});
    m.box(piston, dark, {0, 0.3f, 0}, {0.2f, 0.6f, 0.2f});
    Animation& a = m.animation("machine");
    m.keyS(a, body, 0, {1, 0.05f, 1});
    m.keyS(a, body, 1, {1, 0.05f, 1});
    m.keyS(a, body, 30, {1, 1.08f, 1});
    m.keyS(a, body, 40, {1, 1, 1});
    m.keyS(a, body, 100, {1, 1, 1});
    m.keyR(a, wheel, 0, glm::quat(1, 0, 0, 0));
    m.keyR(a, wheel, 41, glm::quat(1, 0, 0, 0));
    for (int k = 1; k <= 6; ++k)
        m.keyR(a, wheel, 41 + k * 10, glm::angleAxis(k * kPi / 3, glm::vec3(1, 0, 0)));
    m.keyT(a, piston, 0, {-0.6f, 1.6f, 0.6f});
    for (int k = 0; k < 6; ++k) {
        m.keyT(a, piston, 41 + k * 10, {-0.6f, 1.6f, 0.6f});
        m.keyT(a, piston, 46 + k * 10, {-0.6f, 1.9f, 0.6f});
    }
    m.keyT(a, piston, 100, {-0.6f, 1.6f, 0.6f});
    m.keyS(a, chimney, 0, {1, 1, 1});
    for (int k = 0; k < 3; ++k) {
        m.keyS(a, chimney, 41 + k * 20, {1, 1, 1});
        m.keyS(a, chimney, 51 + k * 20, {1.2f, 1.15f, 1.2f});
    }
    m.keyS(a, chimney, 100, {1, 1, 1});
    writeGlb(c.out, std::string("Models/Machines/") + info.name + " processing machine.tva", m);
}

// The production-increase machine: a spreader for plants, a feeder for animals; one loop.
void productionMachine(Context& c, bool animals)
{
    Model m;
    const int body = m.material(colour(animals ? 0xE0A22A : 0x4FA84A));
    const int dark = m.material(colour(0x4A535B));
    const int top = m.material(colour(0xF6E7A8));
    const int base = m.node("base");
    m.box(base, body, {0, 0.7f, 0}, {1.6f, 1.2f, 1.6f});
    m.box(base, top, {0, 1.35f, 0}, {1.4f, 0.1f, 1.4f});
    m.cylinder(base, dark, {0, 0, 0}, 0.12f, 0.2f, 6);
    const int rotor = m.node("rotor", base, {0, 1.4f, 0});
    m.cylinder(rotor, dark, {0, 0, 0}, 0.08f, 0.6f, 6);
    for (int i = 0; i < 3; ++i)
        m.box(rotor, body, {0, 0.6f, 0}, {1.6f, 0.06f, 0.18f}, yaw(i * kPi / 3));
    Animation& a = m.animation("work");
    for (int k = 0; k <= 6; ++k)
        m.keyR(a, rotor, k * 10, yaw(k * kPi / 3));
    writeGlb(c.out, std::string("Models/Machines/") + (animals ? "Feeder.tva" : "Spreader.tva"), m);
}

// The resource-reducing machine: a water tank with a nodding pump arm.
void resourceMachine(Context& c)
{
    Model m;
    const int tank = m.material(colour(0x3D86C6));
    const int dark = m.material(colour(0x4A535B));
    const int water = m.material(colour(0x7FC8F5));
    const int base = m.node("tank");
    for (int i = 0; i < 4; ++i)
        m.box(base, dark, {i % 2 ? 0.5f : -0.5f, 0.6f, i / 2 ? 0.5f : -0.5f}, {0.12f, 1.2f, 0.12f});
    m.cylinder(base, tank, {0, 1.2f, 0}, 0.8f, 1.2f, 10);
    m.cylinder(base, water, {0, 2.4f, 0}, 0.6f, 0.05f, 10);
    const int arm = m.node("arm", base, {1.0f, 1.0f, 0});
    m.box(arm, dark, {0, 0.5f, 0}, {0.1f, 1.0f, 0.1f});
    m.box(arm, tank, {0, 1.0f, 0}, {0.2f, 0.15f, 1.2f});
    Animation& a = m.animation("pump");
    m.keyR(a, arm, 0, pitch(0.25f));
    m.keyR(a, arm, 30, pitch(-0.25f));
    m.keyR(a, arm, 60, pitch(0.25f));
    writeGlb(c.out, "Models/Machines/Water pump.tva", m);
}

// Trucks face +z; the wheels turn through one loop of 30 frames.
void truck(Context& c, int model)
{
    const uint32_t colours[] = {0x3C7DD9, 0xD9453C, 0x3CA65A, 0xE0A22A, 0x7F4FC9};
    Model m;
    const int paint = m.material(colour(colours[model]));
    const int wood = m.material(colour(0xC99A5B));
    const int dark = m.material(colour(0x30353A));
    const int glass = m.material(colour(0xBFE3F7));
    const int light = m.material(colour(0xFFF4B0));
    const float len = 5.0f + model * 0.6f, width = 2.2f + model * 0.1f;
    const int body = m.node("truck", 0, {0, 0.5f, 0});
    m.box(body, dark, {0, 0.15f, 0}, {width * 0.9f, 0.3f, len});
    m.box(body, paint, {0, 1.0f, len * 0.5f - 0.8f}, {width, 1.5f, 1.6f});
    m.box(body, glass, {0, 1.35f, len * 0.5f + 0.01f}, {width * 0.8f, 0.6f, 0.02f});
    m.box(body, light, {width * 0.35f, 0.5f, len * 0.5f + 0.02f}, {0.3f, 0.2f, 0.02f});
    m.box(body, light, {-width * 0.35f, 0.5f, len * 0.5f + 0.02f}, {0.3f, 0.2f, 0.02f});
    const float bedLen = len - 1.8f;
    m.box(body, wood, {0, 0.4f, -0.9f}, {width, 0.2f, bedLen});
    m.box(body, wood, {width * 0.48f, 0.8f, -0.9f}, {0.06f, 0.6f, bedLen});
    m.box(body, wood, {-width * 0.48f, 0.8f, -0.9f}, {0.06f, 0.6f, bedLen});
    m.box(body, wood, {0, 0.8f, -0.9f - bedLen * 0.5f}, {width, 0.6f, 0.06f});
    for (int i = 0; i <= model; ++i)
        m.box(body, paint, {0, 1.95f, len * 0.5f - 0.4f - i * 0.3f}, {0.5f, 0.1f, 0.16f});
    const float axles[] = {len * 0.5f - 0.9f, -len * 0.5f + 1.0f, -len * 0.5f + 2.2f};
    Animation& a = m.animation("drive");
    for (int i = 0; i < (model >= 2 ? 3 : 2); ++i)
        for (float side : {1.0f, -1.0f}) {
            const int wheel = m.node("wheel", body, {side * width * 0.5f, 0.0f, axles[i]});
            m.cylinder(wheel, dark, {-0.15f, 0, 0}, 0.45f, 0.3f, 8, -1, roll(-kPi / 2));
            m.box(wheel, m.material(colour(0xB9C3CC)), {0, 0, 0}, {0.32f, 0.5f, 0.12f});
            for (int k = 0; k <= 4; ++k)
                m.keyR(a, wheel, k * 7.5f, glm::angleAxis(k * kPi / 2, glm::vec3(1, 0, 0)));
        }
    m.keyT(a, body, 0, {0, 0.5f, 0});
    m.keyT(a, body, 15, {0, 0.54f, 0});
    m.keyT(a, body, 30, {0, 0.5f, 0});
    writeGlb(c.out, "Models/Truck/Truck " + std::to_string(model + 1) + ".tva", m);
}

void storehouse(Context& c)
{
    Model m;
    const int wall = m.material(colour(0xB8382B));
    const int trim = m.material(colour(0xF2E8D0));
    const int roof = m.material(colour(0x6B2A22));
    const int stone = m.material(colour(0x9A9A92));
    const int n = m.node("storehouse");
    m.box(n, stone, {0, 0.2f, 0}, {14, 0.4f, 18});
    m.box(n, wall, {0, 3.4f, 0}, {12, 6, 16});
    for (float side : {1.0f, -1.0f}) {
        m.quad(n, roof, {side * 6.6f, 6.2f, 8.6f}, {0, 10.5f, 8.6f}, {0, 10.5f, -8.6f}, {side * 6.6f, 6.2f, -8.6f});
        m.triangle(n, wall, {side * 6.0f, 6.4f, 8.0f * side}, {0, 10.2f, 8.0f * side}, {-side * 6.0f, 6.4f, 8.0f * side});
    }
    m.box(n, trim, {-6.02f, 2.6f, 0}, {0.1f, 4.6f, 5.4f});
    m.box(n, wall, {-6.06f, 2.6f, 0}, {0.1f, 4.2f, 5.0f});
    m.box(n, trim, {-6.1f, 2.6f, 0}, {0.1f, 0.3f, 5.0f}, glm::angleAxis(0.7f, glm::vec3(1, 0, 0)));
    m.box(n, trim, {-6.1f, 2.6f, 0}, {0.1f, 0.3f, 5.0f}, glm::angleAxis(-0.7f, glm::vec3(1, 0, 0)));
    m.box(n, trim, {-6.05f, 7.0f, 0}, {0.1f, 1.2f, 1.2f});
    for (int i = 0; i < 6; ++i)
        m.box(n, m.material(colour(0xC99A5B)), {-7.5f, 0.5f, -6.5f + i * 2.6f}, {1.0f, 1.0f, 1.0f});
    writeGlb(c.out, "Models/Storehouse/Storehouse.tvm", m);
}

void puff(Context& c)
{
    Model m;
    const int dust = m.material(colour(0xF2F2F2));
    const int n = m.node("puff", 0, {0, 0.4f, 0});
    const float spots[][3] = {{0, 0, 0}, {0.4f, 0.1f, 0.2f}, {-0.35f, 0.15f, -0.2f}, {0.1f, 0.3f, -0.4f}, {-0.1f, 0.25f, 0.4f}};
    for (auto& s : spots)
        m.sphere(n, dust, {s[0], s[1], s[2]}, {0.35f, 0.3f, 0.35f}, 4, 6);
    Animation& a = m.animation("puff");
    m.keyS(a, n, 0, {0.2f, 0.2f, 0.2f});
    m.keyS(a, n, 12, {1.4f, 1.2f, 1.4f});
    m.keyS(a, n, 30, {0.01f, 0.01f, 0.01f});
    m.keyT(a, n, 0, {0, 0.4f, 0});
    m.keyT(a, n, 30, {0, 1.4f, 0});
    writeGlb(c.out, "Models/Effects/Puff.tva", m);
}

} // namespace

void generateThingModels(Context& c)
{
    pallet(c, "Pallet.tvm", 0xC28E4F);
    pallet(c, "Product pallet.tvm", 0x4A86C8);
    for (int p = 0; p < kProductCount; ++p)
        cargoBox(c, p);
    boar(c);
    for (int t = 0; t < kCropCount; ++t)
        processingMachine(c, t);
    productionMachine(c, false);
    productionMachine(c, true);
    resourceMachine(c);
    for (int i = 0; i < 5; ++i)
        truck(c, i);
    storehouse(c);
    puff(c);
}

} // namespace datagen
