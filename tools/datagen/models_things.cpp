// Models of the things on the farm: cargo pallets and boxes, the boar and its cage, the
// machines, the five trucks, the storehouse and the animals' puff of dust.
#include "tools/datagen/art.h"
#include "tools/datagen/catalogue.h"
#include "tools/datagen/generators.h"
#include "tools/datagen/glb.h"

#include <cmath>
#include <functional>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;
// The game shows the boar at 0.7 of its model; at this size it fills about the circle a click
// catches it in (5 % of the screen round its feet) from the camera resting over a pen.
constexpr float kBoarSize = 2.4f;
// The game's camera always looks down at 1 radian, towards +z (camera.dat); the machines and the
// boar are drawn blended, so their faces are put in drawing order for that view.
const glm::vec3 kGameView{0.0f, -0.841471f, 0.540302f};

// The four sides of a box without its top and bottom: what a crate's walls or a runner shows.
void sides(Model& m, int node, int material, glm::vec3 c, glm::vec3 size, glm::vec2 uv = glm::vec2(1.0f))
{
    const glm::vec3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return c + glm::vec3(x * h.x, y * h.y, z * h.z); };
    m.quad(node, material, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), uv);
    m.quad(node, material, p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), uv);
    m.quad(node, material, p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), uv);
    m.quad(node, material, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), uv);
}

// A flat square on top, corners counter-clockwise from above.
void top(Model& m, int node, int material, glm::vec3 c, glm::vec2 size, glm::vec2 uv = glm::vec2(1.0f))
{
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    m.quad(node, material, c + glm::vec3(-x, 0, -z), c + glm::vec3(-x, 0, z), c + glm::vec3(x, 0, z),
           c + glm::vec3(x, 0, -z), uv);
}

// Planks seen from above: light boards with dark gaps between them.
Canvas planks(uint32_t wood, int boards, uint32_t seed)
{
    Canvas t(64, 64, rgb(0x4A3018));
    const float step = 64.0f / float(boards);
    for (int i = 0; i < boards; ++i)
        t.fillRect(i * step + 1.5f, 0, step - 3.0f, 64, shade(rgb(wood), 0.9f + 0.08f * float(i % 3)));
    t.noise(seed, 10);
    return t;
}

void pallet(Context& c, const std::string& file, uint32_t wood)
{
    Model m;
    const int deck = m.texturedMaterial(planks(wood, 5, wood & 0xFF));
    const int edge = m.material(colour(wood));
    const int dark = m.material(colour(0x5A3A1A));
    const int n = m.node("pallet");
    top(m, n, deck, {0, 0.25f, 0}, {2.4f, 2.4f});
    sides(m, n, edge, {0, 0.215f, 0}, {2.4f, 0.07f, 2.4f});
    for (int i = 0; i < 3; ++i)
        sides(m, n, dark, {0, 0.09f, -1.0f + i * 1.0f}, {2.3f, 0.18f, 0.3f});
    writeGlb(c.out, "Models/Palettes/" + file, m);
}

// What the crate holds, seen from above: the product many times over on its own colour.
Canvas goodsSeenFromAbove(int product)
{
    const CropInfo& info = cropOfProduct(product);
    const bool processed = product % 2 == 1;
    const Rgba ink = rgb(0x2B2116);
    Canvas t(64, 64, shade(rgb(processed ? info.processedColour : info.rawColour), 0.7f));
    auto spots = [&](int n, float r, const std::function<void(float, float, float)>& draw) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const float step = 64.0f / float(n);
                const float jitter = float((i * 7 + j * 13) % 5) - 2.0f;
                draw(step * (float(i) + 0.5f) + jitter, step * (float(j) + 0.5f) - jitter * 0.5f, r);
            }
    };
    auto lids = [&](uint32_t content, uint32_t lid) {
        spots(3, 9.0f, [&](float x, float y, float r) {
            t.circle(x, y, r + 1.5f, ink);
            t.circle(x, y, r, rgb(content));
            t.circle(x, y, r * 0.62f, rgb(lid));
            t.circle(x - r * 0.25f, y - r * 0.25f, r * 0.18f, rgb(0xFFFFFF, 150));
        });
    };
    auto round = [&](int n, float r, uint32_t body) {
        spots(n, r, [&](float x, float y, float rr) {
            t.circle(x, y, rr + 1.2f, ink);
            t.circle(x, y, rr, rgb(body));
            t.circle(x - rr * 0.35f, y - rr * 0.35f, rr * 0.3f, rgb(0xFFFFFF, 140));
        });
    };
    switch (product) {
    case 0: // apples
        round(3, 9.5f, info.rawColour);
        break;
    case 2: // carrots, green tops out of one side
        for (int i = 0; i < 6; ++i) {
            const float y = 5.0f + i * 10.5f;
            t.polygon({{6, y - 3.5f}, {50, y}, {6, y + 3.5f}}, rgb(info.rawColour));
            t.line(50, y, 60, y - 3, 2.5f, rgb(0x4CAF3A));
            t.line(50, y, 60, y + 3, 2.5f, rgb(0x3F8F35));
        }
        break;
    case 4: // eggs
        spots(3, 8.5f, [&](float x, float y, float r) {
            t.ellipse(x, y, r * 0.85f + 1, r + 1, ink);
            t.ellipse(x, y, r * 0.85f, r, rgb(info.rawColour));
        });
        break;
    case 6: // milk churns seen from above: white with a blue lid
        lids(0xF7F7F2, 0x2F7BD6);
        break;
    case 8: // currants: many small berries
        round(5, 5.0f, info.rawColour);
        break;
    case 10: // fish side by side
        for (int i = 0; i < 4; ++i) {
            const float y = 8.0f + i * 16.0f;
            t.ellipse(30, y, 20, 6, ink);
            t.ellipse(30, y, 19, 5, rgb(info.rawColour));
            t.polygon({{48, y}, {60, y - 6}, {60, y + 6}}, shade(rgb(info.rawColour), 0.8f));
        }
        break;
    case 12: // wool in fleecy tufts
        spots(3, 10.0f, [&](float x, float y, float r) {
            t.circle(x, y, r + 1, rgb(0xC9C4B5));
            t.circle(x, y, r, rgb(info.rawColour));
        });
        break;
    case 14: // tomatoes with green stalks
        spots(3, 9.5f, [&](float x, float y, float r) {
            t.circle(x, y, r + 1.2f, ink);
            t.circle(x, y, r, rgb(info.rawColour));
            t.circle(x - r * 0.35f, y - r * 0.35f, r * 0.25f, rgb(0xFFFFFF, 130));
            t.circle(x, y, 2.5f, rgb(0x4CAF3A));
        });
        break;
    case 16: // wheat sheaves: ears laid in rows
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 4; ++k)
                t.ellipse(4.0f + i * 8.0f, 8.0f + k * 16.0f, 3.0f, 7.0f,
                          shade(rgb(info.rawColour), 0.9f + 0.1f * (k % 2)));
        break;
    case 1: // apple juice: bottles with green caps
        lids(info.processedColour, 0x4CAF3A);
        break;
    case 3: // carrot cake slices
        spots(2, 13.0f, [&](float x, float y, float r) {
            t.circle(x, y, r + 1.5f, ink);
            t.circle(x, y, r, rgb(0xFFF4E0));
            t.circle(x, y, 3.0f, rgb(0xF28A1E));
        });
        break;
    case 5: // mayonnaise: jars with blue lids
        lids(info.processedColour, 0x3D78C2);
        break;
    case 7: // cheese wheels
        spots(2, 13.0f, [&](float x, float y, float r) {
            t.circle(x, y, r + 1.5f, ink);
            t.circle(x, y, r, rgb(info.processedColour));
            t.circle(x, y, r * 0.75f, shade(rgb(info.processedColour), 1.12f));
        });
        break;
    case 9: // jam: jars with checked red lids
        lids(info.processedColour, 0xE0352B);
        break;
    case 11: // canned fish: silver tins
        lids(0xC9D2D9, 0x9AA7B0);
        break;
    case 13: // balls of yarn
        spots(3, 9.5f, [&](float x, float y, float r) {
            t.circle(x, y, r + 1.2f, ink);
            t.circle(x, y, r, rgb(info.processedColour));
            for (int k = -1; k <= 1; ++k)
                t.line(x - r * 0.7f, y + k * r * 0.4f - 2, x + r * 0.7f, y + k * r * 0.4f + 2, 1.2f,
                       shade(rgb(info.processedColour), 1.3f));
        });
        break;
    case 15: // ketchup bottles with white caps
        lids(info.processedColour, 0xF2F2F2);
        break;
    default: // bread loaves with scored tops
        for (int i = 0; i < 2; ++i) {
            const float x = 16.0f + i * 32.0f;
            t.ellipse(x, 32, 13, 28, ink);
            t.ellipse(x, 32, 12, 27, rgb(info.processedColour));
            for (int k = 0; k < 4; ++k)
                t.line(x - 6, 14.0f + k * 12.0f, x + 6, 10.0f + k * 12.0f, 2.0f,
                       shade(rgb(info.processedColour), 1.35f));
        }
        break;
    }
    return t;
}

// A crate side: boards, a band in the crop's colour and a label with the product on it.
Canvas crateSide(int product)
{
    const CropInfo& info = cropOfProduct(product);
    Canvas t(128, 80, rgb(0xC99A5B));
    for (int i = 0; i < 3; ++i)
        t.fillRect(0, 26.0f + i * 26.0f, 128, 2.5f, rgb(0x8E6330));
    t.fillRect(0, 0, 128, 9, rgb(info.colour));
    t.fillRect(0, 0, 5, 80, rgb(0x8E6330));
    t.fillRect(123, 0, 5, 80, rgb(0x8E6330));
    t.roundRect(30, 12, 68, 64, 8, rgb(0xFFF6DC));
    drawProduct(t, product, 64, 46, 62);
    t.noise(uint32_t(product) + 70, 6);
    return t;
}

// The crate fills from empty (frame 0) to full (frame 20) when a product is dropped in. Open on
// top: the walls are labelled with the product, and what fills it is the product seen from above.
void cargoBox(Context& c, int product)
{
    const CropInfo& info = cropOfProduct(product);
    const bool processed = product % 2 == 1;
    Model m;
    const int wall = m.texturedMaterial(crateSide(product));
    const int floor = m.material(colour(0x6E4A22));
    const int goods = m.texturedMaterial(goodsSeenFromAbove(product));
    const int crate = m.node("crate");
    const float w = 1.0f, h = 0.75f;
    sides(m, crate, wall, {0, h * 0.5f, 0}, {w, h, w});
    top(m, crate, floor, {0, 0.03f, 0}, {w, w});
    // The goods heap up in the middle: a low frustum from just under the rim.
    const int fill = m.node("goods", crate, {0, 0.03f, 0});
    const float e = w * 0.49f, i = w * 0.22f, y0 = h - 0.12f, y1 = h + (processed ? 0.0f : 0.1f);
    const glm::vec3 o[4] = {{-e, y0, -e}, {-e, y0, e}, {e, y0, e}, {e, y0, -e}};
    const glm::vec3 in[4] = {{-i, y1, -i}, {-i, y1, i}, {i, y1, i}, {i, y1, -i}};
    for (int k = 0; k < 4; ++k)
        m.quad(fill, goods, o[k], o[(k + 1) % 4], in[(k + 1) % 4], in[k], {1.0f, 0.5f});
    m.quad(fill, goods, in[0], in[1], in[2], in[3], {0.5f, 0.5f});
    Animation& a = m.animation("fill");
    m.keyS(a, fill, 0, {1, 0.001f, 1});
    m.keyS(a, fill, 1, {1, 0.2f, 1});
    m.keyS(a, fill, 14, {1, 1.12f, 1});
    m.keyS(a, fill, 20, {1, 1, 1});
    writeGlb(c.out, std::string("Models/Boxes/") + info.name + (processed ? " product box.tva" : " box.tva"),
             m);
}

// Frames 1 to 285 eat, 286 to 329 walk (the crop file adds those two ranges).
void boar(Context& c)
{
    Model m;
    // Violet-grey with a dark mane: no soil, grass or crop is that colour, so a player spots it.
    const int fur = m.material(colour(0x8A6CC8));
    const int belly = m.material(colour(0xB9A6E6));
    const int dark = m.material(colour(0x35264F));
    const int snout = m.material(colour(0xF29AAE));
    const int tusk = m.material(colour(0xFFFFF4));
    const int eye = m.material(colour(0xFFE066));
    const int whole = m.node("boar");
    m.at(whole).scale = glm::vec3(kBoarSize);
    m.blobShadow(whole, {0, 0.03f, 0.1f}, {0.75f, 1.25f}, 0.5f); // over the pen's soil
    const int body = m.node("body", whole, {0, 0.75f, 0});
    m.sphere(body, fur, {0, 0, 0}, {0.55f, 0.5f, 0.9f}, 5, 8);
    m.sphere(body, belly, {0, -0.18f, 0.05f}, {0.45f, 0.3f, 0.7f}, 3, 6);
    // The bristly mane along the back, from the neck to the rump.
    // Nodes of their own: drawn blended, a node is drawn whole after those farther away, so the
    // mane on top shows over the body.
    const int mane = m.node("mane", body);
    m.cylinder(mane, dark, {0, 0.3f, -0.7f}, 0.14f, 1.5f, 4, 0.02f, pitch(kPi / 2 - 0.2f));
    m.cylinder(mane, dark, {0, -0.05f, -0.88f}, 0.05f, 0.35f, 4, 0.01f, pitch(-2.4f)); // tail
    const int head = m.node("head", body, {0, 0.05f, 0.8f});
    m.sphere(head, fur, {0, 0, 0.15f}, {0.36f, 0.34f, 0.42f}, 4, 8);
    m.cylinder(head, snout, {0, -0.05f, 0.45f}, 0.16f, 0.14f, 8, -1, pitch(kPi / 2));
    m.box(head, tusk, {0.17f, -0.02f, 0.52f}, {0.06f, 0.26f, 0.06f}, roll(-0.3f));
    m.box(head, tusk, {-0.17f, -0.02f, 0.52f}, {0.06f, 0.26f, 0.06f}, roll(0.3f));
    m.box(head, eye, {0.18f, 0.12f, 0.38f}, {0.08f, 0.08f, 0.04f});
    m.box(head, eye, {-0.18f, 0.12f, 0.38f}, {0.08f, 0.08f, 0.04f});
    const int ears = m.node("ears", head);
    m.cylinder(ears, dark, {0.22f, 0.22f, 0.05f}, 0.11f, 0.3f, 4, 0.0f, roll(-0.5f));
    m.cylinder(ears, dark, {-0.22f, 0.22f, 0.05f}, 0.11f, 0.3f, 4, 0.0f, roll(0.5f));
    int legs[4];
    const float lx[4] = {0.27f, -0.27f, 0.27f, -0.27f}, lz[4] = {0.45f, 0.45f, -0.45f, -0.45f};
    for (int i = 0; i < 4; ++i) {
        legs[i] = m.node("leg", body, {lx[i], -0.25f, lz[i]});
        m.box(legs[i], dark, {0, -0.25f, 0}, {0.16f, 0.5f, 0.16f});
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
    m.orderForBlending(kGameView);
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

// Processing machines: frames 1 to 40 raise the machine out of its crate base, 41 to 100 are the
// working loop. Each one's shape says what it makes; its product stands beside it, big.
struct Machine {
    Model m;
    int base = 0, body = 0;
    Animation* a = nullptr;
    int dark = 0, steel = 0, wood = 0;
};

// Machines are built with their front on +z and turned to face the road and the camera (-z).
void startMachine(Machine& k)
{
    k.dark = k.m.material(colour(0x4A535B));
    k.steel = k.m.material(colour(0xB9C3CC));
    k.wood = k.m.material(colour(0xA8743F));
    k.base = k.m.node("base");
    k.m.at(k.base).scale = glm::vec3(1.3f); // big enough to tell apart from the crop's camera
    k.m.blobShadow(k.base, {0, 0, 0}, {2.3f, 1.9f}, 0.35f);
    k.m.box(k.base, k.dark, {0, 0.08f, 0}, {3.2f, 0.16f, 2.4f});
    k.body = k.m.node("body", k.base, {0, 0.16f, 0});
    k.m.at(k.body).rotation = yaw(kPi);
    k.a = &k.m.animation("machine");
    Animation& a = *k.a;
    k.m.keyS(a, k.body, 0, {1, 0.05f, 1});
    k.m.keyS(a, k.body, 1, {1, 0.05f, 1});
    k.m.keyS(a, k.body, 30, {1, 1.08f, 1});
    k.m.keyS(a, k.body, 40, {1, 1, 1});
    k.m.keyS(a, k.body, 100, {1, 1, 1});
}

// A part going round its own axis once per working loop (`turns` times), still while unfolding.
void spin(Machine& k, int node, glm::vec3 axis, float turns = 1.0f)
{
    const int steps = int(std::lround(6.0f * turns)); // a sixth of a turn per key, never the short way back
    k.m.keyR(*k.a, node, 0, glm::quat(1, 0, 0, 0));
    k.m.keyR(*k.a, node, 41, glm::quat(1, 0, 0, 0));
    for (int i = 1; i <= steps; ++i)
        k.m.keyR(*k.a, node, 41 + float(i) * 59.0f / float(steps), glm::angleAxis(float(i) * kPi / 3, axis));
}

// A part moving between `rest` and `rest + lift` `strokes` times in the working loop.
void stroke(Machine& k, int node, glm::vec3 rest, glm::vec3 lift, int strokes)
{
    const float span = 60.0f / float(strokes);
    k.m.keyT(*k.a, node, 0, rest);
    for (int i = 0; i < strokes; ++i) {
        k.m.keyT(*k.a, node, 41 + i * span, rest);
        k.m.keyT(*k.a, node, 41 + i * span + span * 0.5f, rest + lift);
    }
    k.m.keyT(*k.a, node, 100, rest);
}

// Tins, bottles or jars riding a belt from one end to the other through the working loop.
void conveyor(Machine& k, int node, glm::vec3 from, glm::vec3 to)
{
    k.m.keyT(*k.a, node, 0, from);
    k.m.keyT(*k.a, node, 41, from);
    k.m.keyT(*k.a, node, 100, to);
}

// Staves of a barrel or churn with dark hoops at the given heights (0 bottom, 1 top): painted,
// not modelled, as a blended model shows what is drawn last and a hoop round it would vanish.
Canvas staves(uint32_t wood, std::initializer_list<float> hoops, uint32_t hoop = 0x3A3F45, float width = 6.0f)
{
    Canvas t(64, 64, rgb(wood));
    t.fillRect(0, 0, 2, 64, shade(rgb(wood), 0.7f));
    t.fillRect(31, 0, 2, 64, shade(rgb(wood), 0.8f));
    for (float h : hoops)
        t.fillRect(0, 64.0f * (1.0f - h) - width * 0.5f, 64, width, rgb(hoop));
    t.noise(33, 8);
    return t;
}

void bottleShape(Model& m, int node, glm::vec3 p, float s, int glass, int cap)
{
    m.cylinder(node, glass, p, 0.22f * s, 0.55f * s, 5);
    m.cylinder(node, glass, p + glm::vec3(0, 0.55f * s, 0), 0.22f * s, 0.2f * s, 5, 0.08f * s);
    m.cylinder(node, cap, p + glm::vec3(0, 0.75f * s, 0), 0.09f * s, 0.1f * s, 5);
}

void jarShape(Model& m, int node, glm::vec3 p, float s, int content, int lid)
{
    m.cylinder(node, content, p, 0.3f * s, 0.45f * s, 8);
    m.cylinder(node, lid, p + glm::vec3(0, 0.45f * s, 0), 0.33f * s, 0.1f * s, 8);
}

// Apple juice: a slatted barrel under a screw press, the juice running into a big bottle.
void juicePress(Machine& k, const CropInfo& info)
{
    Model& m = k.m;
    const int barrel = m.texturedMaterial(staves(0xC08A50, {0.2f, 0.75f}));
    const int hoop = m.material(colour(0x3A3F45));
    const int apple = m.material(colour(info.rawColour));
    const int juice = m.material(colour(info.processedColour));
    const int cap = m.material(colour(0x4CAF3A));
    m.cylinder(k.body, barrel, {-0.4f, 0, 0}, 0.85f, 1.1f, 8, 0.8f);
    m.sphere(k.body, apple, {-0.55f, 1.15f, 0.2f}, glm::vec3(0.28f), 3, 6);
    m.sphere(k.body, apple, {-0.15f, 1.15f, -0.25f}, glm::vec3(0.26f), 3, 6);
    for (float x : {-1.35f, 0.55f})
        m.box(k.body, k.wood, {x, 1.25f, 0}, {0.2f, 2.5f, 0.3f});
    m.box(k.body, k.wood, {-0.4f, 2.4f, 0}, {2.1f, 0.25f, 0.35f});
    const int screw = m.node("screw", k.body, {-0.4f, 1.25f, 0});
    m.cylinder(screw, hoop, {0, 0, 0}, 0.1f, 1.6f, 6);
    m.box(screw, k.dark, {0, 1.7f, 0}, {1.2f, 0.1f, 0.1f});
    m.cylinder(screw, k.wood, {0, -0.1f, 0}, 0.7f, 0.12f, 8);
    spin(k, screw, {0, 1, 0});
    stroke(k, screw, {-0.4f, 1.25f, 0}, {0, -0.25f, 0}, 2);
    m.box(k.body, hoop, {-0.4f, 0.35f, 0.95f}, {0.14f, 0.1f, 0.35f});
    bottleShape(m, k.body, {1.1f, 0, 0.5f}, 1.9f, juice, cap);
}

// Carrot cake: a baker's oven with a glowing door and a carrot cake on top.
void cakeOven(Machine& k, const CropInfo& info)
{
    Model& m = k.m;
    const int enamel = m.material(colour(0xF2E8D0));
    const int glow = m.material(colour(0xFF9A2E));
    const int sponge = m.material(colour(info.processedColour));
    const int icing = m.material(colour(0xFFF4E0));
    const int carrot = m.material(colour(info.rawColour));
    const int leaf = m.material(colour(0x4CAF3A));
    m.box(k.body, enamel, {0, 0.8f, 0}, {2.6f, 1.6f, 1.9f});
    m.box(k.body, k.dark, {0, 0.75f, 0.96f}, {1.9f, 1.0f, 0.04f});
    const int door = m.node("glow", k.body, {0, 0.75f, 0.99f});
    m.box(door, glow, {0, 0, 0}, {1.6f, 0.7f, 0.03f});
    m.box(k.body, k.steel, {0, 1.42f, 0.97f}, {2.2f, 0.16f, 0.04f});
    m.cylinder(k.body, k.dark, {0.95f, 1.6f, -0.6f}, 0.16f, 0.9f, 6);
    m.cylinder(k.body, sponge, {-0.2f, 1.6f, 0}, 0.75f, 0.45f, 8);
    m.cylinder(k.body, icing, {-0.2f, 2.05f, 0}, 0.78f, 0.14f, 8);
    m.cylinder(k.body, carrot, {-0.2f, 2.55f, 0}, 0.12f, 0.5f, 5, 0.0f,
               glm::angleAxis(kPi, glm::vec3(1, 0, 0)));
    m.cylinder(k.body, leaf, {-0.2f, 2.55f, 0}, 0.1f, 0.25f, 4, 0.0f);
    for (int i = 0; i < 3; ++i) {
        k.m.keyS(*k.a, door, 41 + i * 20, {1, 1, 1});
        k.m.keyS(*k.a, door, 51 + i * 20, {1.05f, 1.15f, 1});
    }
    k.m.keyS(*k.a, door, 100, {1, 1, 1});
}

// Mayonnaise: a stand mixer beating eggs in a big bowl, a jar of mayonnaise beside it.
void mixer(Machine& k, const CropInfo& info)
{
    Model& m = k.m;
    const int paint = m.material(colour(0xE8E2F0));
    const int cream = m.material(colour(info.processedColour));
    const int lid = m.material(colour(0x3D78C2));
    const int egg = m.material(colour(info.rawColour));
    m.box(k.body, paint, {-0.3f, 0.15f, 0}, {1.8f, 0.3f, 1.6f});
    m.box(k.body, paint, {-1.0f, 1.1f, 0}, {0.45f, 1.9f, 0.6f});
    m.box(k.body, paint, {-0.45f, 2.15f, 0}, {1.6f, 0.5f, 0.65f});
    m.cylinder(k.body, k.steel, {-0.2f, 0.3f, 0}, 0.45f, 0.9f, 8, 0.8f);
    m.cylinder(k.body, m.material(colour(0xFAF3C0)), {-0.2f, 1.1f, 0}, 0.72f, 0.06f, 8); // beaten, paler
    const int whisk = m.node("whisk", k.body, {-0.2f, 1.9f, 0});
    m.cylinder(whisk, k.steel, {0, -0.3f, 0}, 0.06f, 0.4f, 4);
    for (int i = 0; i < 2; ++i)
        m.box(whisk, k.steel, {0, -0.6f, 0}, {0.5f, 0.6f, 0.05f}, yaw(i * kPi / 2));
    spin(k, whisk, {0, 1, 0}, 4.0f);
    jarShape(m, k.body, {1.0f, 0, 0.3f}, 2.2f, cream, lid);
    m.sphere(k.body, egg, {1.1f, 0.25f, -0.7f}, {0.2f, 0.25f, 0.2f}, 3, 6);
}

// Cheese: a tall wooden churn with its plunger going, cheese wheels stacked beside it.
void churn(Machine& k, const CropInfo& info)
{
    Model& m = k.m;
    const int churnWood = m.texturedMaterial(staves(0xB07A42, {0.12f, 0.55f, 0.9f}));
    const int cheese = m.material(colour(info.processedColour));
    const int rind = m.material(colour(0xE0A22A));
    m.cylinder(k.body, churnWood, {-0.5f, 0, 0}, 0.8f, 1.9f, 8, 0.6f);
    m.cylinder(k.body, k.wood, {-0.5f, 1.9f, 0}, 0.65f, 0.1f, 8);
    const int plunger = m.node("plunger", k.body, {-0.5f, 2.0f, 0});
    m.cylinder(plunger, k.wood, {0, 0, 0}, 0.07f, 1.0f, 5);
    m.box(plunger, k.wood, {0, 1.0f, 0}, {0.6f, 0.1f, 0.1f});
    stroke(k, plunger, {-0.5f, 2.0f, 0}, {0, 0.4f, 0}, 4);
    for (int i = 0; i < 3; ++i) {
        const float y = i * 0.42f;
        m.cylinder(k.body, rind, {0.9f, y, 0.1f}, 0.62f - i * 0.05f, 0.04f, 8);
        m.cylinder(k.body, cheese, {0.9f, y + 0.04f, 0.1f}, 0.6f - i * 0.05f, 0.34f, 8);
    }
}

// Jam: a copper pot on a brick stove with a fire under it and a spoon stirring, a jam jar beside.
void jamPot(Machine& k, const CropInfo& info)
{
    Model& m = k.m;
    const int brick = m.material(colour(0xA84A32));
    const int copper = m.material(colour(0xD08A4A));
    const int jam = m.material(colour(info.processedColour));
    const int fire = m.material(colour(0xFFB02E));
    const int lid = m.material(colour(0xE0352B));
    m.box(k.body, brick, {-0.35f, 0.4f, 0}, {2.0f, 0.8f, 1.8f});
    m.box(k.body, k.dark, {-0.35f, 0.35f, 0.91f}, {0.9f, 0.45f, 0.04f});
    const int flames = m.node("fire", k.body, {-0.35f, 0.15f, 0.93f});
    for (int i = -1; i <= 1; ++i)
        m.cylinder(flames, fire, {i * 0.25f, 0, 0}, 0.12f, 0.4f, 4, 0.0f);
    m.cylinder(k.body, copper, {-0.35f, 0.8f, 0}, 0.7f, 0.7f, 8, 0.85f);
    // A material of its own (a blended model orders by material): the jam boiling in the pot.
    const int boiling = m.material(colour(0x9A1A44));
    m.cylinder(k.body, boiling, {-0.35f, 1.5f, 0}, 0.8f, 0.04f, 8);
    const int spoon = m.node("spoon", k.body, {-0.35f, 1.5f, 0});
    m.box(spoon, k.wood, {0.35f, 0.4f, 0}, {0.1f, 1.0f, 0.1f}, roll(-0.35f));
    spin(k, spoon, {0, 1, 0}, 2.0f);
    for (int i = 0; i < 3; ++i) {
        k.m.keyS(*k.a, flames, 41 + i * 20, {1, 1, 1});
        k.m.keyS(*k.a, flames, 51 + i * 20, {1.1f, 1.4f, 1.1f});
    }
    k.m.keyS(*k.a, flames, 100, {1, 1, 1});
    jarShape(m, k.body, {1.05f, 0, 0.3f}, 2.0f, jam, lid);
}

// Canned fish: tins riding a belt under a stamping press, a fish on the roof as its sign.
void cannery(Machine& k)
{
    Model& m = k.m;
    const int paint = m.material(colour(0x3A8FC4));
    const int belt = m.material(colour(0x2A2E33));
    const int tin = m.material(colour(0xD9E0E6));
    const int fish = m.material(colour(0xF08A1C));
    const int label = m.texturedMaterial(staves(0xD9E0E6, {0.45f}, 0x2F5E8E, 34.0f));
    m.box(k.body, k.steel, {0, 0.35f, 0.4f}, {3.0f, 0.7f, 0.9f});
    m.box(k.body, belt, {0, 0.72f, 0.4f}, {3.0f, 0.04f, 0.8f});
    m.box(k.body, paint, {-0.2f, 1.2f, -0.45f}, {1.6f, 2.4f, 0.9f});
    m.box(k.body, paint, {-0.2f, 2.2f, 0.25f}, {1.0f, 0.4f, 0.6f});
    const int ram = m.node("stamp", k.body, {-0.2f, 1.6f, 0.4f});
    m.box(ram, k.dark, {0, 0, 0}, {0.6f, 0.5f, 0.6f});
    stroke(k, ram, {-0.2f, 1.6f, 0.4f}, {0, -0.6f, 0}, 3);
    for (int i = 0; i < 3; ++i) {
        const int can = m.node("tin", k.body, {-1.3f + i * 1.0f, 0.74f, 0.4f});
        m.cylinder(can, tin, {0, 0, 0}, 0.22f, 0.3f, 6);
        conveyor(k, can, {-1.3f + i * 1.0f, 0.74f, 0.4f}, {-0.3f + i * 1.0f, 0.74f, 0.4f});
    }
    const int sign = m.node("fish sign", k.body, {-0.2f, 2.75f, -0.45f});
    m.sphere(sign, fish, {0, 0, 0}, {0.75f, 0.32f, 0.12f}, 3, 6);
    m.triangle(sign, fish, {0.65f, 0, 0}, {1.1f, 0.35f, 0}, {1.1f, -0.35f, 0});
    m.cylinder(k.body, label, {1.05f, 0, -0.5f}, 0.42f, 1.3f, 8);
}

// Yarn: a spinning wheel turning, fleece on one side and a ball of yarn on the other.
void spinningWheel(Machine& k, const CropInfo& info)
{
    Model& m = k.m;
    const int yarn = m.material(colour(info.processedColour));
    const int fleece = m.material(colour(info.rawColour));
    m.box(k.body, k.wood, {0, 0.15f, 0}, {2.4f, 0.3f, 0.8f});
    for (float z : {-0.25f, 0.25f})
        m.box(k.body, k.wood, {0, 0.95f, z}, {0.12f, 1.5f, 0.1f});
    const int wheel = m.node("wheel", k.body, {0, 1.45f, 0});
    for (int i = 0; i < 8; ++i) {
        const glm::quat turn = glm::angleAxis(float(i) * kPi / 4, glm::vec3(0, 0, 1));
        m.box(wheel, k.wood, turn * glm::vec3(0, 1.0f, 0), {0.85f, 0.16f, 0.3f}, turn);
        if (i % 2 == 0)
            m.box(wheel, k.dark, turn * glm::vec3(0, 0.5f, 0), {0.06f, 1.0f, 0.06f}, turn);
    }
    spin(k, wheel, {0, 0, 1}, 2.0f);
    m.cylinder(k.body, k.wood, {0.9f, 0.3f, 0}, 0.06f, 0.7f, 4);
    m.sphere(k.body, yarn, {0.9f, 1.2f, 0}, glm::vec3(0.45f), 4, 7);
    m.sphere(k.body, fleece, {-0.95f, 0.7f, 0}, {0.55f, 0.45f, 0.5f}, 4, 7);
}

// Ketchup: a tomato-red tank with a tomato on top, filling bottles that ride a belt under it.
void ketchupTank(Machine& k, const CropInfo& info)
{
    Model& m = k.m;
    const int tomato = m.material(colour(info.rawColour));
    const int leaf = m.material(colour(0x4CAF3A));
    const int ketchup = m.material(colour(info.processedColour));
    const int cap = m.material(colour(0xF2F2F2));
    const int belt = m.material(colour(0x2A2E33));
    for (int i = 0; i < 4; ++i)
        m.box(k.body, k.dark, {-0.4f + (i % 2 ? 0.7f : -0.7f), 0.5f, i / 2 ? -0.5f : -0.9f},
              {0.12f, 1.0f, 0.12f});
    const int tank = m.texturedMaterial(staves(0xC9D2D9, {0.5f}, info.colour, 26.0f));
    m.cylinder(k.body, tank, {-0.4f, 1.0f, -0.7f}, 0.85f, 1.1f, 8);
    m.sphere(k.body, tomato, {-0.4f, 2.45f, -0.7f}, {0.55f, 0.45f, 0.55f}, 4, 7);
    m.cylinder(k.body, leaf, {-0.4f, 2.85f, -0.7f}, 0.25f, 0.12f, 5, 0.0f);
    m.cylinder(k.body, k.steel, {-0.4f, 0.75f, 0.05f}, 0.08f, 0.3f, 5);
    m.box(k.body, k.steel, {0, 0.25f, 0.45f}, {3.0f, 0.5f, 0.7f});
    m.box(k.body, belt, {0, 0.52f, 0.45f}, {3.0f, 0.04f, 0.6f});
    for (int i = 0; i < 3; ++i) {
        const int bottle = m.node("bottle", k.body, {-1.3f + i * 1.0f, 0.54f, 0.45f});
        bottleShape(m, bottle, {0, 0, 0}, 0.8f, ketchup, cap);
        conveyor(k, bottle, {-1.3f + i * 1.0f, 0.54f, 0.45f}, {-0.3f + i * 1.0f, 0.54f, 0.45f});
    }
}

// Red bricks in offset courses between pale mortar.
Canvas bricks(uint32_t brick)
{
    Canvas t(64, 64, rgb(0xD8C8B0));
    for (int row = 0; row < 4; ++row)
        for (int i = -1; i < 3; ++i) {
            const float x = float(i * 32 + (row % 2) * 16);
            t.fillRect(x + 1, float(row * 16) + 1, 30, 14, shade(rgb(brick), 0.85f + 0.1f * float((row + i) % 3)));
        }
    t.noise(41, 10);
    return t;
}

// Bread: a brick dome oven with a chimney behind and a glowing arched mouth on the side the
// crop's camera sees, loaves on a board beside it.
void breadOven(Machine& k, const CropInfo& info)
{
    Model& m = k.m;
    const int brick = m.texturedMaterial(bricks(0xB85C3A));
    const int glow = m.material(colour(0xFF9A2E));
    const int loaf = m.material(colour(info.processedColour));
    m.box(k.body, brick, {-0.3f, 0.3f, 0}, {2.4f, 0.6f, 2.0f});
    m.sphere(k.body, brick, {-0.3f, 0.6f, -0.1f}, {1.1f, 1.2f, 0.9f}, 4, 8);
    // The mouth: a dark arch round the fire.
    m.box(k.body, k.dark, {-0.3f, 0.95f, 0.75f}, {0.8f, 0.65f, 0.3f});
    m.cylinder(k.body, k.dark, {-0.3f, 1.27f, 0.6f}, 0.4f, 0.3f, 8, -1, pitch(kPi / 2));
    const int fire = m.node("glow", k.body, {-0.3f, 0.85f, 0.91f});
    m.box(fire, glow, {0, 0, 0}, {0.6f, 0.4f, 0.02f});
    m.cylinder(k.body, brick, {0.3f, 1.2f, -0.6f}, 0.22f, 1.3f, 6);
    m.box(k.body, k.wood, {1.25f, 0.55f, 0.2f}, {0.9f, 0.1f, 1.6f});
    for (int i = 0; i < 2; ++i)
        m.sphere(k.body, loaf, {1.25f, 0.75f, -0.3f + i * 0.7f}, {0.32f, 0.22f, 0.3f}, 3, 6);
    for (int i = 0; i < 3; ++i) {
        k.m.keyS(*k.a, fire, 41 + i * 20, {1, 1, 1});
        k.m.keyS(*k.a, fire, 51 + i * 20, {1.1f, 1.25f, 1});
    }
    k.m.keyS(*k.a, fire, 100, {1, 1, 1});
}

void processingMachine(Context& c, int type)
{
    const CropInfo& info = crop(type);
    Machine k;
    startMachine(k);
    switch (type) {
    case 0:
        juicePress(k, info);
        break;
    case 1:
        cakeOven(k, info);
        break;
    case 2:
        mixer(k, info);
        break;
    case 3:
        churn(k, info);
        break;
    case 4:
        jamPot(k, info);
        break;
    case 5:
        cannery(k);
        break;
    case 6:
        spinningWheel(k, info);
        break;
    case 7:
        ketchupTank(k, info);
        break;
    default:
        breadOven(k, info);
        break;
    }
    // A plate in the crop's colour on the plinth's front says whose machine it is.
    k.m.box(k.base, k.m.material(colour(info.colour)), {0, 0.08f, -1.21f}, {2.4f, 0.12f, 0.02f});
    k.m.orderForBlending(kGameView);
    writeGlb(c.out, std::string("Models/Machines/") + info.name + " processing machine.tva", k.m);
}

// The production-increase machines, one loop each. The spreader throws fertiliser from a hopper
// on wheels with a spinning disc; the feeder is a grain silo over a trough.
void productionMachine(Context& c, bool animals)
{
    Model m;
    const int dark = m.material(colour(0x4A535B));
    const int base = m.node("base");
    m.at(base).scale = glm::vec3(1.3f);
    m.blobShadow(base, {0, 0, 0}, {1.6f, 1.4f}, 0.35f);
    Animation& a = m.animation("work");
    if (!animals) {
        const int paint = m.material(colour(0x4FA84A));
        const int pellets = m.material(colour(0xF2F2F2));
        const int tyre = m.material(colour(0x2A2E33));
        m.cylinder(base, paint, {0, 0.9f, 0}, 0.35f, 1.1f, 8, 0.95f);
        m.cylinder(base, pellets, {0, 2.0f, 0}, 0.9f, 0.05f, 8);
        m.box(base, dark, {0, 0.55f, 0}, {1.6f, 0.1f, 0.15f});
        for (float side : {1.0f, -1.0f})
            m.cylinder(base, tyre, {side * 0.85f, 0.5f, 0}, 0.5f, 0.18f, 8, -1, roll(side * kPi / 2));
        m.box(base, dark, {0, 0.6f, -1.0f}, {0.1f, 0.1f, 1.6f});
        const int disc = m.node("disc", base, {0, 0.6f, 0});
        m.cylinder(disc, dark, {0, 0, 0}, 0.55f, 0.05f, 8);
        for (int i = 0; i < 3; ++i)
            m.box(disc, paint, {0, 0.1f, 0}, {1.1f, 0.12f, 0.06f}, yaw(i * kPi / 3));
        for (int k = 0; k <= 6; ++k)
            m.keyR(a, disc, k * 5, yaw(k * kPi / 3));
    } else {
        const int silo = m.material(colour(0xE0A22A));
        const int grain = m.material(colour(0xF2D27A));
        for (int i = 0; i < 4; ++i)
            m.box(base, dark, {i % 2 ? 0.5f : -0.5f, 0.8f, i / 2 ? 0.5f : -0.5f}, {0.1f, 1.6f, 0.1f});
        m.cylinder(base, silo, {0, 1.1f, 0}, 0.2f, 0.6f, 8, 0.75f);
        m.cylinder(base, silo, {0, 1.7f, 0}, 0.75f, 1.0f, 8);
        m.cylinder(base, silo, {0, 2.7f, 0}, 0.8f, 0.4f, 8, 0.0f);
        m.box(base, m.material(colour(0x8E6330)), {0, 0.2f, 0}, {2.0f, 0.4f, 0.8f});
        const int heap = m.node("grain", base, {0, 0.4f, 0});
        m.box(heap, grain, {0, 0, 0}, {1.8f, 0.06f, 0.6f});
        m.keyS(a, heap, 0, {1, 1, 1});
        m.keyS(a, heap, 15, {1, 2.5f, 1});
        m.keyS(a, heap, 30, {1, 1, 1});
    }
    m.orderForBlending(kGameView);
    writeGlb(c.out, std::string("Models/Machines/") + (animals ? "Feeder.tva" : "Spreader.tva"), m);
}

// The resource-reducing machine: a hand pump on a stone slab, its handle nodding, water running
// from the spout into a trough.
void resourceMachine(Context& c)
{
    Model m;
    const int iron = m.material(colour(0x2F5E8E));
    const int stone = m.material(colour(0x9A9A92));
    const int water = m.material(colour(0x5FB4F0));
    const int wood = m.material(colour(0x8E6330));
    const int base = m.node("pump");
    m.at(base).scale = glm::vec3(1.3f);
    m.blobShadow(base, {0, 0, 0}, {1.6f, 1.4f}, 0.35f);
    m.box(base, stone, {0, 0.12f, 0}, {1.6f, 0.24f, 1.6f});
    m.cylinder(base, iron, {0, 0.24f, -0.2f}, 0.22f, 1.7f, 8);
    m.cylinder(base, iron, {0, 1.94f, -0.2f}, 0.28f, 0.2f, 8, 0.1f);
    m.box(base, iron, {0, 1.45f, 0.2f}, {0.16f, 0.16f, 0.7f}, pitch(0.35f));
    m.box(base, wood, {0, 0.45f, 0.95f}, {1.2f, 0.5f, 0.6f});
    m.box(base, water, {0, 0.71f, 0.95f}, {1.0f, 0.03f, 0.45f});
    const int stream = m.node("water", base, {0, 1.3f, 0.5f});
    m.box(stream, water, {0, -0.3f, 0}, {0.08f, 0.6f, 0.08f});
    const int arm = m.node("handle", base, {0, 1.85f, -0.2f});
    m.box(arm, iron, {0, 0, -0.6f}, {0.12f, 0.12f, 1.3f});
    m.sphere(arm, iron, {0, 0, -1.25f}, glm::vec3(0.1f), 3, 5);
    Animation& a = m.animation("pump");
    m.keyR(a, arm, 0, pitch(0.35f));
    m.keyR(a, arm, 30, pitch(-0.35f));
    m.keyR(a, arm, 60, pitch(0.35f));
    m.keyS(a, stream, 0, {1, 0.2f, 1});
    m.keyS(a, stream, 30, {1, 1, 1});
    m.keyS(a, stream, 60, {1, 0.2f, 1});
    m.orderForBlending(kGameView);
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
    const int grille = m.material(colour(0xD9DDE0));
    const float len = 5.0f + model * 0.6f, width = 2.2f + model * 0.1f;
    m.blobShadow(0, {0, 0, 0}, {width * 0.75f, len * 0.6f}, 0.5f);
    const int body = m.node("truck", 0, {0, 0.5f, 0});
    m.box(body, dark, {0, 0.15f, 0}, {width * 0.9f, 0.3f, len});
    // A cab behind a short bonnet, windows all round, bumper, grille and lamps in front.
    const float front = len * 0.5f;
    m.box(body, paint, {0, 0.65f, front - 0.45f}, {width, 0.7f, 0.9f});
    m.box(body, grille, {0, 0.62f, front + 0.01f}, {width * 0.5f, 0.4f, 0.02f});
    m.box(body, dark, {0, 0.25f, front + 0.05f}, {width * 1.02f, 0.22f, 0.12f});
    m.box(body, paint, {0, 1.15f, front - 1.5f}, {width, 1.7f, 1.3f});
    m.box(body, glass, {0, 1.55f, front - 0.84f}, {width * 0.82f, 0.6f, 0.02f});
    for (float side : {1.0f, -1.0f}) {
        m.box(body, glass, {side * (width * 0.5f + 0.01f), 1.55f, front - 1.45f}, {0.02f, 0.55f, 0.9f});
        m.box(body, light, {side * width * 0.36f, 0.65f, front + 0.02f}, {0.3f, 0.2f, 0.02f});
    }
    m.box(body, paint, {0, 2.02f, front - 1.5f}, {width * 1.02f, 0.06f, 1.36f});
    const float bedFront = front - 2.2f, bedLen = len - 2.3f, bedMid = bedFront - bedLen * 0.5f;
    m.box(body, wood, {0, 0.4f, bedMid}, {width, 0.2f, bedLen});
    m.box(body, wood, {width * 0.48f, 0.8f, bedMid}, {0.06f, 0.6f, bedLen});
    m.box(body, wood, {-width * 0.48f, 0.8f, bedMid}, {0.06f, 0.6f, bedLen});
    m.box(body, wood, {0, 0.8f, bedMid - bedLen * 0.5f}, {width, 0.6f, 0.06f});
    m.box(body, wood, {0, 0.95f, bedFront}, {width, 0.9f, 0.06f});
    // A stripe per truck size on the cab roof: the bigger the truck, the more stripes.
    for (int i = 0; i <= model; ++i)
        m.box(body, light, {0, 2.06f, front - 1.0f - i * 0.25f}, {width * 0.6f, 0.03f, 0.12f});
    const float axles[] = {len * 0.5f - 0.7f, -len * 0.5f + 1.0f, -len * 0.5f + 2.2f};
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
        m.quad(n, roof, {side * 6.6f, 6.2f, 8.6f}, {0, 10.5f, 8.6f}, {0, 10.5f, -8.6f},
               {side * 6.6f, 6.2f, -8.6f});
        m.triangle(n, wall, {side * 6.0f, 6.4f, 8.0f * side}, {0, 10.2f, 8.0f * side},
                   {-side * 6.0f, 6.4f, 8.0f * side});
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
    const float spots[][3] = {
        {0, 0, 0}, {0.4f, 0.1f, 0.2f}, {-0.35f, 0.15f, -0.2f}, {0.1f, 0.3f, -0.4f}, {-0.1f, 0.25f, 0.4f}};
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
