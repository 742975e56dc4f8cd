// The nine pens and what grows or lives in them. Plants have one growth animation; the
// animals stand (frames 0-59), walk (60-89) and eat (90-149); fish jump (0-45).
#include "tools/datagen/art.h"
#include "tools/datagen/catalogue.h"
#include "tools/datagen/generators.h"
#include "tools/datagen/glb.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

Canvas groundTexture(uint32_t base, uint32_t line, int stripes, uint32_t seed)
{
    Canvas t(128, 128, rgb(base));
    for (int i = 0; i < stripes; ++i)
        t.fillRect(0, (i + 0.25f) * 128.0f / float(stripes), 128, 128.0f / float(stripes) * 0.35f, rgb(line));
    t.noise(seed, 14);
    return t;
}

void fence(Model& m, int n, float half, float gate)
{
    const int wood = m.material(colour(0xB08050));
    const int post = m.material(colour(0x7A5430));
    auto side = [&](glm::vec3 a, glm::vec3 b) {
        const glm::vec3 d = b - a;
        const float len = glm::length(d);
        const int posts = std::max(1, int(len / 4.0f));
        for (int i = 0; i <= posts; ++i)
            m.box(n, post, a + d * (float(i) / float(posts)) + glm::vec3(0, 0.6f, 0), {0.22f, 1.2f, 0.22f});
        const glm::vec3 mid = (a + b) * 0.5f;
        const glm::quat turn = glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0));
        for (float y : {0.5f, 0.95f})
            m.box(n, wood, mid + glm::vec3(0, y, 0), {0.08f, 0.14f, len}, turn);
    };
    side({-half, 0, -half}, {-half, 0, half});
    side({-half, 0, half}, {half, 0, half});
    side({half, 0, half}, {half, 0, -half});
    side({-half, 0, -half}, {-gate, 0, -half});
    side({gate, 0, -half}, {half, 0, -half});
}

void pen(Context& c, int type)
{
    const CropInfo& info = crop(type);
    Model m;
    const int n = m.node("pen");
    const float half = 12.0f;
    if (type == 5) {
        const int grass = m.texturedMaterial(groundTexture(0x78B656, 0x70AC4F, 8, 51));
        m.quad(n, grass, {-half, 0.02f, -half}, {half, 0.02f, -half}, {half, 0.02f, half},
               {-half, 0.02f, half}, {4, 4});
        const int sand = m.material(colour(0xE6D29A));
        const int water = m.material(colour(0x2C78A8, 0.72f), true);
        m.cylinder(n, sand, {0, 0, 0}, 9.0f, 0.08f, 16);
        m.cylinder(n, water, {0, 0.0f, 0}, 8.3f, 0.12f, 16);
        const int reed = m.material(colour(0x4E8A33));
        for (int i = 0; i < 10; ++i) {
            const float a = i * 0.63f;
            m.cylinder(n, reed, {std::cos(a) * 8.8f, 0, std::sin(a) * 8.8f}, 0.06f, 1.2f, 4, 0.01f);
        }
    } else if (info.animal) {
        const int grass = m.texturedMaterial(groundTexture(0x84BF5C, 0x7BB554, 6, 40 + uint32_t(type)));
        m.quad(n, grass, {-half, 0.02f, -half}, {half, 0.02f, -half}, {half, 0.02f, half},
               {-half, 0.02f, half}, {3, 3});
        const int trough = m.material(colour(0x8E6330));
        const int water = m.material(colour(0x5FB4F0));
        m.box(n, trough, {half - 1.2f, 0.3f, 4}, {1.2f, 0.6f, 4.0f});
        m.box(n, water, {half - 1.2f, 0.62f, 4}, {0.9f, 0.05f, 3.6f});
        m.box(n, m.material(colour(0xE6C15A)), {-half + 1.5f, 0.4f, 8.5f}, {2.0f, 0.8f, 2.0f});
    } else {
        const int soil = m.texturedMaterial(groundTexture(0x8A5A32, 0x6E4424, 10, 20 + uint32_t(type)));
        m.quad(n, soil, {-half, 0.03f, -half}, {half, 0.03f, -half}, {half, 0.03f, half},
               {-half, 0.03f, half}, {1, 1});
    }
    fence(m, n, half, 3.0f);
    // A sign by the gate shows what grows here.
    Canvas sign(128, 96, rgb(0xF2E2BC));
    sign.roundRectOutline(0, 0, 128, 96, 6, 6, rgb(0x7A5430));
    drawCrop(sign, type, 64, 48, 80);
    const int picture = m.texturedMaterial(sign);
    const int post = m.material(colour(0x7A5430));
    m.box(n, post, {-5.6f, 0.8f, -half - 0.4f}, {0.15f, 1.6f, 0.15f});
    m.box(n, post, {-3.6f, 0.8f, -half - 0.4f}, {0.15f, 1.6f, 0.15f});
    // Seen from the road (the -z side) the picture reads left to right.
    m.quad(n, picture, {-5.8f, 1.0f, -half - 0.5f}, {-3.4f, 1.0f, -half - 0.5f}, {-3.4f, 2.8f, -half - 0.5f},
           {-5.8f, 2.8f, -half - 0.5f});
    m.quad(n, picture, {-3.4f, 1.0f, -half - 0.45f}, {-5.8f, 1.0f, -half - 0.45f},
           {-5.8f, 2.8f, -half - 0.45f}, {-3.4f, 2.8f, -half - 0.45f});
    writeGlb(c.out, std::string("Models/Pens/") + info.name + " pen.tvm", m);
}

// Plants: animation 0 is one growing cycle; the field plays it once per product.
// A carrot: a fan of feathery fronds over an orange shoulder that rises out of its soil mound
// as it ripens. Even the first frames show a sprout a player can spot on the soil.
void carrot(Context& c)
{
    Model m;
    const int leafMat = m.material(colour(0x4FBF3A));
    const int leafDark = m.material(colour(0x2F8A2A));
    const int root = m.material(colour(0xF28A1E));
    const int soil = m.material(colour(0x5E3A1E));
    const int base = m.node("base");
    m.cylinder(base, soil, {0, 0, 0}, 0.58f, 0.08f, 8, 0.44f);
    const int top = m.node("leaves");
    for (int i = 0; i < 7; ++i) {
        const glm::quat lean = yaw(i * 0.898f) * roll(0.75f + (i % 2) * 0.2f);
        const int mat = i % 2 ? leafDark : leafMat;
        m.box(top, mat, lean * glm::vec3(0, 0.3f, 0), {0.05f, 0.6f, 0.05f}, lean);
        // The frond's blade: two crossed quads, wide enough to read from above.
        const glm::vec3 a = lean * glm::vec3(0, 0.35f, 0), b = lean * glm::vec3(0, 0.95f, 0);
        const glm::vec3 side = lean * glm::vec3(0, 0, 0.13f), flat = lean * glm::vec3(0.13f, 0, 0);
        m.quad(top, mat, a - side, a + side, b + side * 0.6f, b - side * 0.6f);
        m.quad(top, mat, a - flat, a + flat, b + flat * 0.6f, b - flat * 0.6f);
    }
    const int body = m.node("root", 0, {0, 0, 0});
    m.cylinder(body, root, {0, -0.5f, 0}, 0.03f, 0.64f, 8, 0.4f);
    Animation& a = m.animation("grow");
    m.keyS(a, top, 0, {0.45f, 0.45f, 0.45f});
    m.keyS(a, top, 150, {1, 1, 1});
    m.keyS(a, top, 180, {1.05f, 1.1f, 1.05f});
    // The fronds ride on the root's shoulder, spread wide so that its orange shows between them.
    m.keyT(a, top, 0, {0, 0.03f, 0});
    m.keyT(a, top, 150, {0, 0.18f, 0});
    m.keyT(a, top, 180, {0, 0.3f, 0});
    // The fronds sway a little while they grow.
    for (int k = 0; k <= 6; ++k)
        m.keyR(a, top, k * 30.0f, yaw(k % 2 ? 0.12f : -0.12f));
    m.keyS(a, body, 0, {0.45f, 0.45f, 0.45f});
    m.keyS(a, body, 100, {0.7f, 0.7f, 0.7f});
    m.keyS(a, body, 180, {1, 1, 1});
    m.keyT(a, body, 0, {0, -0.02f, 0});
    m.keyT(a, body, 150, {0, 0.08f, 0});
    m.keyT(a, body, 180, {0, 0.25f, 0});
    writeGlb(c.out, "Models/Crops/Carrot.tva", m);
}

// A point on an upright ellipsoid around `centre`, at `around` radians and `up` (0 the equator,
// 1 the top), pushed out by `out`: where fruit hangs visibly on a crown or a bush.
glm::vec3 onCrown(glm::vec3 centre, glm::vec3 radii, float around, float up, float out)
{
    const float lift = up * kPi * 0.5f;
    return centre + glm::vec3(std::cos(around) * std::cos(lift) * (radii.x + out),
                              std::sin(lift) * (radii.y + out),
                              std::sin(around) * std::cos(lift) * (radii.z + out));
}

void fruitPlant(Context& c, int type, int frames)
{
    const CropInfo& info = crop(type);
    Model m;
    int fruit = m.material(colour(info.rawColour));
    const int n = m.node("plant");
    std::vector<glm::vec3> spots;
    float fruitSize = 0.2f;
    int fruitRings = 3, fruitSegments = 6;
    bool clusters = false;
    int unripe = -1;
    if (type == 0) {
        const int trunk = m.material(colour(0x7A4F2A));
        const int crown = m.material(colour(0x3F9E34));
        const int light = m.material(colour(0x5DBA45));
        m.blobShadow(0, {0.1f, 0, 0.1f}, {1.9f, 1.9f});
        m.cylinder(n, trunk, {0, 0, 0}, 0.24f, 1.7f, 6, 0.16f);
        m.cylinder(n, trunk, {0, 1.2f, 0}, 0.09f, 0.8f, 4, 0.04f, roll(0.7f));
        const glm::vec3 centre{0, 2.5f, 0}, radii{1.5f, 1.15f, 1.5f};
        m.sphere(n, crown, centre, radii, 4, 8);
        m.sphere(n, light, {0.15f, 3.05f, -0.1f}, {1.0f, 0.75f, 1.0f}, 3, 7);
        // Apples all round the crown, most on the upper half that the camera looks at.
        for (int i = 0; i < 8; ++i)
            spots.push_back(onCrown(centre, radii, i * 2.4f, i < 3 ? 0.15f : (i < 6 ? 0.45f : 0.75f), 0.05f));
        fruitSize = 0.28f;
        fruitSegments = 5;
        unripe = m.material(colour(0x9ACD3C));
    } else if (type == 4) {
        const int bush = m.material(colour(0x2F7A2E));
        const int light = m.material(colour(0x459A3A));
        m.blobShadow(0, {0, 0, 0}, {1.4f, 1.4f});
        m.sphere(n, bush, {0, 0.6f, 0}, {1.1f, 0.7f, 1.1f}, 4, 7);
        m.sphere(n, light, {0.3f, 0.95f, 0.15f}, {0.65f, 0.45f, 0.65f}, 3, 6);
        m.sphere(n, light, {-0.45f, 0.85f, -0.3f}, {0.5f, 0.38f, 0.5f}, 3, 6);
        // Bright bunches of three berries over the leaves, not dark dots inside them.
        fruit = m.material(colour(0xD42A44));
        for (int i = 0; i < 9; ++i)
            spots.push_back(onCrown({0, 0.6f, 0}, {1.1f, 0.7f, 1.1f}, i * 2.2f, i < 5 ? 0.25f : 0.6f, 0.02f));
        fruitSize = 0.11f;
        fruitRings = 2;
        fruitSegments = 5;
        clusters = true;
    } else {
        const int stake = m.material(colour(0x9C7A4E));
        const int vine = m.material(colour(0x3F8F35));
        m.blobShadow(0, {0, 0, 0}, {0.7f, 0.7f});
        m.box(n, stake, {0, 0.9f, 0}, {0.08f, 1.8f, 0.08f});
        m.cylinder(n, vine, {0, 0, 0}, 0.08f, 1.5f, 5, 0.04f);
        for (int i = 0; i < 5; ++i)
            m.box(n, vine, {0, 0.35f + i * 0.28f, 0}, {0.7f, 0.05f, 0.35f}, yaw(i * 1.3f));
        spots = {{0.35f, 0.6f, 0.1f}, {-0.3f, 0.9f, 0.2f}, {0.25f, 1.2f, -0.25f}, {-0.2f, 1.4f, -0.2f}};
        fruitSize = 0.2f;
        unripe = m.material(colour(0x8CC63E));
    }
    Animation& a = m.animation("grow");
    // An apple tree's first cycle (frames 0 to `frames`) grows it from a sapling as its first
    // fruit sets; later cycles (the field file's ranges from frame `frames` + 1) ripen fruit on
    // the grown tree.
    const int cycles = type == 0 ? 2 : 1;
    if (type == 0) {
        m.keyS(a, n, 0, glm::vec3(0.35f));
        m.keyS(a, n, float(frames) * 0.6f, glm::vec3(1.0f));
        m.keyS(a, n, float(frames * 2 + 1), glm::vec3(1.0f));
    }
    for (size_t i = 0; i < spots.size(); ++i) {
        const int f = m.node("fruit", n, spots[i]);
        if (clusters) {
            for (const glm::vec3& berry :
                 {glm::vec3(0.0f), glm::vec3(0.15f, -0.08f, 0.05f), glm::vec3(-0.07f, -0.14f, -0.1f)})
                m.sphere(f, fruit, berry, glm::vec3(fruitSize), fruitRings, fruitSegments);
        } else {
            m.sphere(f, fruit, {0, 0, 0}, glm::vec3(fruitSize), fruitRings, fruitSegments);
        }
        const float start = float(i % 3) * frames * 0.08f;
        const int g = unripe >= 0 ? m.node("unripe", n, spots[i]) : -1;
        if (g >= 0) // green fruit sets first; the ripe colour swells out of it and hides it
            m.sphere(g, unripe, {0, 0, 0}, glm::vec3(fruitSize * 0.9f), 3, 5);
        for (int cycle = 0; cycle < cycles; ++cycle) {
            const float from = float(cycle * (frames + 1));
            if (g >= 0) {
                m.keyS(a, g, from, {0.05f, 0.05f, 0.05f});
                m.keyS(a, g, from + float(frames) * 0.3f, {0.85f, 0.85f, 0.85f});
                m.keyS(a, g, from + float(frames), {0.85f, 0.85f, 0.85f});
            }
            m.keyS(a, f, from, {0.05f, 0.05f, 0.05f});
            m.keyS(a, f, from + start + 1, {0.05f, 0.05f, 0.05f});
            m.keyS(a, f, from + float(frames) * 0.85f, {1, 1, 1});
            m.keyS(a, f, from + float(frames), {1.1f, 1.1f, 1.1f});
        }
    }
    writeGlb(c.out, std::string("Models/Crops/") + info.name + ".tva", m);
}

// Wheat comes up as green blades, then golden stalks with ears grow through them and the green
// dies back as the field ripens.
void wheat(Context& c)
{
    Model m;
    const int stalk = m.material(colour(0xC9B84E));
    const int ear = m.material(colour(0xE6C15A));
    const int blade = m.material(colour(0x6CC24A));
    const int clump = m.node("clump");
    const int ears = m.node("ears", clump);
    const int green = m.node("green");
    for (int i = 0; i < 9; ++i) {
        const float x = (i % 3 - 1) * 0.3f, z = (i / 3 - 1) * 0.3f;
        m.box(clump, stalk, {x, 0.6f, z}, {0.07f, 1.2f, 0.07f}, roll(x * 0.3f));
        m.sphere(ears, ear, {x * 1.1f, 1.3f, z * 1.1f}, {0.1f, 0.25f, 0.1f}, 3, 5);
        const glm::quat lean = yaw(i * 1.9f) * roll(0.5f);
        const glm::vec3 root{x * 0.9f, 0, z * 0.9f}, tip = root + lean * glm::vec3(0, 0.7f, 0);
        const glm::vec3 side = lean * glm::vec3(0.12f, 0, 0);
        m.triangle(green, blade, root - side, root + side, tip);
        m.triangle(green, blade, root + side, root - side, tip);
    }
    Animation& a = m.animation("grow");
    m.keyS(a, clump, 0, {1, 0.15f, 1});
    m.keyS(a, clump, 100, {1, 1, 1});
    m.keyS(a, clump, 120, {1, 1, 1});
    m.keyS(a, ears, 0, {0.05f, 0.05f, 0.05f});
    m.keyS(a, ears, 70, {0.3f, 0.3f, 0.3f});
    m.keyS(a, ears, 120, {1, 1, 1});
    m.keyS(a, green, 0, {1, 0.8f, 1});
    m.keyS(a, green, 60, {1.1f, 1.2f, 1.1f});
    m.keyS(a, green, 95, {1, 1, 1});
    m.keyS(a, green, 115, {0.6f, 0.05f, 0.6f});
    m.keyS(a, green, 120, {0.6f, 0.05f, 0.6f});
    writeGlb(c.out, "Models/Crops/Wheat.tva", m);
}

struct AnimalRig {
    int body, head;
    std::vector<int> legs;
    int tail = -1;
};

struct AnimalMotion {
    float headDip;     // pitch of the head at the bottom of a bite
    float swing;       // pitch of a leg at the end of a stride
    int bites = 3;     // head dips while eating
    float wag = 0.35f; // roll of the tail at the end of a swish
};

// Standing 0-59 (breathing, a glance), walking 60-89 (legs swing), eating 90-149 (head dips);
// the tail swishes through all three, so that even a standing animal moves.
void animateAnimal(Model& m, const AnimalRig& r, glm::vec3 bodyAt, const AnimalMotion& motion)
{
    const float headDip = motion.headDip, swing = motion.swing;
    Animation& a = m.animation("life");
    m.keyT(a, r.body, 0, bodyAt);
    m.keyT(a, r.body, 30, bodyAt + glm::vec3(0, 0.03f, 0));
    m.keyT(a, r.body, 59, bodyAt);
    m.keyR(a, r.head, 0, yaw(0));
    m.keyR(a, r.head, 20, yaw(0.45f));
    m.keyR(a, r.head, 40, yaw(-0.35f));
    m.keyR(a, r.head, 59, yaw(0));
    for (int leg : r.legs) {
        m.keyR(a, leg, 0, pitch(0));
        m.keyR(a, leg, 59, pitch(0));
    }
    for (int k = 0; k <= 4; ++k) {
        const float f = 60 + k * 7.25f;
        m.keyT(a, r.body, f, bodyAt + glm::vec3(0, k % 2 ? 0.05f : 0.0f, 0));
        m.keyR(a, r.head, f, pitch(k % 2 ? 0.12f : -0.06f));
        for (size_t i = 0; i < r.legs.size(); ++i) {
            const bool pair = (i == 0 || i == 3);
            m.keyR(a, r.legs[i], f, pitch(((k % 2 == 0) == pair) ? swing : -swing));
        }
    }
    for (int leg : r.legs)
        m.keyR(a, leg, 90, pitch(0));
    m.keyT(a, r.body, 90, bodyAt);
    m.keyT(a, r.body, 149, bodyAt);
    m.keyR(a, r.head, 90, pitch(0));
    const float bite = 54.0f / float(motion.bites);
    for (int k = 0; k < motion.bites; ++k) {
        m.keyR(a, r.head, 92 + k * bite + bite * 0.3f, pitch(headDip));
        m.keyR(a, r.head, 92 + k * bite + bite * 0.6f, pitch(headDip * 0.8f));
        m.keyR(a, r.head, 92 + k * bite + bite, pitch(0.1f));
    }
    m.keyR(a, r.head, 149, pitch(0));
    for (int leg : r.legs)
        m.keyR(a, leg, 149, pitch(0));
    if (r.tail >= 0)
        for (int k = 0; k <= 10; ++k)
            m.keyR(a, r.tail, std::min(149.0f, k * 15.0f), yaw(k % 2 ? motion.wag : -motion.wag));
}

void chicken(Context& c, const std::string& file, uint32_t feathers)
{
    Model m;
    const int body = m.material(colour(feathers));
    const int wing = m.material(glm::vec4(glm::vec3(colour(feathers)) * 0.8f, 1.0f));
    const int red = m.material(colour(0xE0352B));
    const int beak = m.material(colour(0xF2A81D));
    const int dark = m.material(colour(0x2B2116));
    m.blobShadow(0, {0, 0, 0.05f}, {0.55f, 0.7f});
    // Built a half larger than life: the camera is high and a hen must not be a speck.
    const int size = m.node("size");
    m.at(size).scale = glm::vec3(1.5f);
    AnimalRig r;
    const glm::vec3 at{0, 0.35f, 0};
    r.body = m.node("body", size, at);
    m.sphere(r.body, body, {0, 0, 0}, {0.23f, 0.21f, 0.29f}, 4, 7);
    m.box(r.body, wing, {0.21f, 0.03f, -0.02f}, {0.06f, 0.15f, 0.3f}, pitch(0.15f));
    m.box(r.body, wing, {-0.21f, 0.03f, -0.02f}, {0.06f, 0.15f, 0.3f}, pitch(0.15f));
    r.tail = m.node("tail", r.body, {0, 0.08f, -0.24f});
    m.box(r.tail, wing, {0, 0.1f, -0.04f}, {0.08f, 0.26f, 0.16f}, pitch(-0.5f));
    m.box(r.tail, body, {0, 0.12f, -0.1f}, {0.04f, 0.22f, 0.12f}, pitch(-0.8f));
    r.head = m.node("head", r.body, {0, 0.15f, 0.2f});
    m.sphere(r.head, body, {0, 0.1f, 0.04f}, {0.13f, 0.14f, 0.13f}, 4, 6);
    m.cylinder(r.head, beak, {0, 0.08f, 0.15f}, 0.05f, 0.12f, 4, 0.0f, pitch(kPi / 2));
    m.box(r.head, red, {0, 0.26f, 0.04f}, {0.05f, 0.12f, 0.2f});
    m.box(r.head, red, {0, 0.0f, 0.14f}, {0.04f, 0.09f, 0.05f});
    m.box(r.head, dark, {0.09f, 0.13f, 0.1f}, {0.02f, 0.04f, 0.04f});
    m.box(r.head, dark, {-0.09f, 0.13f, 0.1f}, {0.02f, 0.04f, 0.04f});
    for (float x : {0.08f, -0.08f}) {
        const int leg = m.node("leg", r.body, {x, -0.15f, 0});
        m.box(leg, beak, {0, -0.1f, 0}, {0.035f, 0.2f, 0.035f});
        m.box(leg, beak, {0, -0.2f, 0.04f}, {0.07f, 0.02f, 0.11f});
        r.legs.push_back(leg);
    }
    // A hen pecks: many quick dips.
    animateAnimal(m, r, at, {1.0f, 0.55f, 6, 0.2f});
    writeGlb(c.out, "Models/Crops/" + file, m);
}

void cow(Context& c, const std::string& file, uint32_t spots)
{
    Model m;
    const int hide = m.material(colour(0xF2EEE6));
    const int patch = m.material(colour(spots));
    const int nose = m.material(colour(0xF0A7A0));
    const int horn = m.material(colour(0xF5E6B8));
    const int hoof = m.material(colour(0x3A2A22));
    m.blobShadow(0, {0, 0, 0.2f}, {1.2f, 2.0f});
    // A quarter larger than the hens' scale would make them: a cow must look big beside a hen.
    const int size = m.node("size");
    m.at(size).scale = glm::vec3(1.25f);
    AnimalRig r;
    const glm::vec3 at{0, 1.15f, 0};
    r.body = m.node("body", size, at);
    m.box(r.body, hide, {0, 0, 0}, {1.0f, 0.85f, 2.0f});
    // Patches over the back and both flanks: the camera sees the back most.
    m.box(r.body, patch, {0.51f, 0.1f, 0.3f}, {0.02f, 0.5f, 0.7f});
    m.box(r.body, patch, {-0.51f, -0.05f, -0.4f}, {0.02f, 0.55f, 0.8f});
    m.box(r.body, patch, {0.1f, 0.43f, -0.35f}, {0.7f, 0.02f, 0.6f});
    m.box(r.body, patch, {-0.2f, 0.43f, 0.55f}, {0.5f, 0.02f, 0.45f});
    m.box(r.body, nose, {0, -0.5f, -0.5f}, {0.35f, 0.18f, 0.35f});
    r.tail = m.node("tail", r.body, {0, 0.35f, -1.0f});
    m.box(r.tail, hide, {0, -0.3f, -0.08f}, {0.07f, 0.65f, 0.07f}, pitch(0.25f));
    m.box(r.tail, patch, {0, -0.65f, -0.16f}, {0.13f, 0.18f, 0.13f});
    r.head = m.node("head", r.body, {0, 0.25f, 1.0f});
    m.box(r.head, hide, {0, 0, 0.25f}, {0.5f, 0.55f, 0.6f});
    m.box(r.head, patch, {0.15f, 0.15f, 0.35f}, {0.22f, 0.27f, 0.42f});
    m.box(r.head, nose, {0, -0.12f, 0.58f}, {0.46f, 0.3f, 0.14f});
    m.box(r.head, horn, {0.3f, 0.32f, 0.15f}, {0.22f, 0.08f, 0.08f}, roll(0.5f));
    m.box(r.head, horn, {-0.3f, 0.32f, 0.15f}, {0.22f, 0.08f, 0.08f}, roll(-0.5f));
    m.box(r.head, patch, {0.36f, 0.14f, 0.1f}, {0.24f, 0.08f, 0.14f}, roll(-0.3f));
    m.box(r.head, patch, {-0.36f, 0.14f, 0.1f}, {0.24f, 0.08f, 0.14f}, roll(0.3f));
    m.box(r.head, hoof, {0.16f, 0.1f, 0.56f}, {0.06f, 0.06f, 0.02f});
    m.box(r.head, hoof, {-0.16f, 0.1f, 0.56f}, {0.06f, 0.06f, 0.02f});
    const float lx[4] = {0.35f, -0.35f, 0.35f, -0.35f}, lz[4] = {0.75f, 0.75f, -0.75f, -0.75f};
    for (int i = 0; i < 4; ++i) {
        const int leg = m.node("leg", r.body, {lx[i], -0.4f, lz[i]});
        m.box(leg, hide, {0, -0.32f, 0}, {0.2f, 0.64f, 0.2f});
        m.box(leg, hoof, {0, -0.7f, 0}, {0.22f, 0.12f, 0.22f});
        r.legs.push_back(leg);
    }
    animateAnimal(m, r, at, {0.9f, 0.35f, 3, 0.45f});
    writeGlb(c.out, "Models/Crops/" + file, m);
}

void sheep(Context& c, const std::string& file, uint32_t woolColour)
{
    Model m;
    const int wool = m.material(colour(woolColour));
    const int face = m.material(colour(0x3A3330));
    m.blobShadow(0, {0, 0, 0.12f}, {0.9f, 1.25f});
    const int size = m.node("size");
    m.at(size).scale = glm::vec3(1.2f);
    AnimalRig r;
    const glm::vec3 at{0, 0.75f, 0};
    r.body = m.node("body", size, at);
    const float puffs[][3] = {{0, 0, 0},
                              {0.25f, 0.1f, 0.35f},
                              {-0.25f, 0.1f, 0.35f},
                              {0.25f, 0.05f, -0.35f},
                              {-0.25f, 0.05f, -0.35f},
                              {0, 0.25f, 0}};
    for (auto& p : puffs)
        m.sphere(r.body, wool, {p[0], p[1], p[2]}, {0.38f, 0.34f, 0.42f}, 4, 6);
    r.tail = m.node("tail", r.body, {0, 0.15f, -0.72f});
    m.sphere(r.tail, wool, {0, -0.05f, -0.05f}, {0.12f, 0.14f, 0.1f}, 3, 5);
    r.head = m.node("head", r.body, {0, 0.15f, 0.7f});
    m.box(r.head, face, {0, 0, 0.15f}, {0.3f, 0.32f, 0.4f});
    m.sphere(r.head, wool, {0, 0.18f, 0.05f}, {0.2f, 0.12f, 0.2f}, 3, 6);
    m.box(r.head, face, {0.22f, 0.05f, 0.05f}, {0.2f, 0.07f, 0.12f}, roll(-0.3f));
    m.box(r.head, face, {-0.22f, 0.05f, 0.05f}, {0.2f, 0.07f, 0.12f}, roll(0.3f));
    const float lx[4] = {0.22f, -0.22f, 0.22f, -0.22f}, lz[4] = {0.35f, 0.35f, -0.35f, -0.35f};
    for (int i = 0; i < 4; ++i) {
        const int leg = m.node("leg", r.body, {lx[i], -0.3f, lz[i]});
        m.box(leg, face, {0, -0.22f, 0}, {0.1f, 0.45f, 0.1f});
        r.legs.push_back(leg);
    }
    animateAnimal(m, r, at, {0.9f, 0.4f, 4, 0.5f});
    writeGlb(c.out, "Models/Crops/" + file, m);
}

// A ring lying flat at height y, for ripples on the water.
void ring(Model& m, int node, int material, float y, float radius, float width, int segments)
{
    for (int i = 0; i < segments; ++i) {
        const float a0 = float(i) / float(segments) * 2 * kPi, a1 = float(i + 1) / float(segments) * 2 * kPi;
        auto at = [&](float a, float r) { return glm::vec3(std::cos(a) * r, y, std::sin(a) * r); };
        m.quad(node, material, at(a0, radius), at(a0, radius + width), at(a1, radius + width),
               at(a1, radius));
    }
}

// A fish rests just under the surface at frame 0, its back breaking the water in a ring of
// ripples, bent as if in mid-stroke (the game holds it still there); it jumps once through
// frames 0 to 45, the ripples spreading as it leaves and again where it splashes down.
// `heading` turns the whole fish with its jump and ripples, so that fish of one pond face
// different ways.
void fish(Context& c, const std::string& file, uint32_t scales, uint32_t back, float heading)
{
    Model m;
    const int body = m.material(colour(scales));
    const int belly = m.material(colour(0xE8F4FA));
    const int top = m.material(colour(back));
    const int fin = m.material(glm::vec4(glm::min(glm::vec3(colour(scales)) * 1.25f, glm::vec3(1.0f)), 1.0f));
    const int eye = m.material(colour(0x1A1A1A));
    // Opaque: a blended ring would sort behind the pond's own blended water.
    const int foam = m.material(colour(0xCFE8F5));
    // The actor stands 0.05 under the pond's rim; the water's top is 0.12 above the rim.
    const int turn = m.node("heading");
    m.at(turn).rotation = yaw(heading);
    const int ripple = m.node("ripple", turn, {0, 0.18f, 0});
    ring(m, ripple, foam, 0, 1.25f, 0.1f, 12);
    const glm::vec3 rest{0, 0.1f, 0};
    const int n = m.node("fish", turn, rest);
    m.at(n).scale = glm::vec3(1.8f); // fish ignore the field's scale: read from above they need the size
    m.sphere(n, body, {0, 0, 0.05f}, {0.27f, 0.22f, 0.5f}, 4, 8);
    m.sphere(n, belly, {0, -0.09f, 0.08f}, {0.19f, 0.14f, 0.4f}, 3, 6);
    m.sphere(n, top, {0, 0.08f, 0.02f}, {0.16f, 0.16f, 0.4f}, 3, 6);
    m.triangle(n, fin, {0, 0.22f, 0.2f}, {0, 0.42f, -0.1f}, {0, 0.22f, -0.25f});
    for (float x : {0.13f, -0.13f})
        m.box(n, eye, {x * 1.2f, 0.08f, 0.4f}, {0.04f, 0.06f, 0.06f});
    // Side fins spread flat: from above they make the shape a fish, not a leaf.
    for (float x : {1.0f, -1.0f})
        m.triangle(n, fin, {x * 0.22f, 0.02f, 0.25f}, {x * 0.52f, 0.08f, -0.02f}, {x * 0.22f, 0.02f, 0.02f});
    const int tail = m.node("tail", n, {0, 0, -0.42f});
    m.at(tail).rotation = yaw(0.4f);
    // A forked fan, spread sideways and upright.
    // Raised to the tips, so that they break the surface instead of blurring under the water.
    m.triangle(tail, fin, {0, 0.02f, 0.05f}, {0.38f, 0.16f, -0.45f}, {0, 0.1f, -0.24f});
    m.triangle(tail, fin, {0, 0.02f, 0.05f}, {0, 0.1f, -0.24f}, {-0.38f, 0.16f, -0.45f});
    m.triangle(tail, fin, {0, 0, 0.05f}, {0, 0.28f, -0.36f}, {0, -0.28f, -0.36f});
    m.at(n).rotation = yaw(-0.2f);
    Animation& a = m.animation("jump");
    m.keyT(a, n, 0, rest);
    m.keyT(a, n, 10, {0, 0.6f, 0.3f});
    m.keyT(a, n, 20, {0, 1.1f, 0.7f});
    m.keyT(a, n, 32, {0, 0.5f, 1.0f});
    m.keyT(a, n, 40, {0, -0.3f, 0.6f});
    m.keyT(a, n, 45, rest);
    m.keyR(a, n, 0, yaw(-0.2f));
    m.keyR(a, n, 8, pitch(-0.9f));
    m.keyR(a, n, 22, pitch(0.1f));
    m.keyR(a, n, 38, pitch(0.9f));
    m.keyR(a, n, 45, yaw(-0.2f));
    // Beats up to frame 40; the last key, back at rest, is frame 45's alone.
    for (int k = 0; k <= 8; ++k)
        m.keyR(a, tail, k * 5.0f, yaw(k % 2 ? 0.55f : -0.45f));
    m.keyR(a, tail, 45, yaw(0.4f));
    // Ripples: spread as the fish leaves, gone while it flies, back where it lands.
    m.keyS(a, ripple, 0, {1, 1, 1});
    m.keyS(a, ripple, 14, {1.8f, 1, 1.8f});
    m.keyS(a, ripple, 16, {0.01f, 1, 0.01f});
    m.keyT(a, ripple, 0, {0, 0.18f, 0});
    m.keyT(a, ripple, 36, {0, 0.18f, 0});
    m.keyS(a, ripple, 37, {0.3f, 1, 0.3f});
    m.keyT(a, ripple, 37, {0, 0.18f, 1.1f});
    m.keyT(a, ripple, 44, {0, 0.18f, 0.4f});
    m.keyS(a, ripple, 44, {1.6f, 1, 1.6f});
    m.keyS(a, ripple, 45, {1, 1, 1});
    m.keyT(a, ripple, 45, {0, 0.18f, 0});
    writeGlb(c.out, "Models/Crops/" + file, m);
}

} // namespace

void generateCropModels(Context& c)
{
    for (int t = 0; t < kCropCount; ++t)
        pen(c, t);
    carrot(c);
    fruitPlant(c, 0, 150);
    fruitPlant(c, 4, 120);
    fruitPlant(c, 7, 120);
    wheat(c);
    chicken(c, "Chicken white.tva", 0xFAF7EE);
    chicken(c, "Chicken brown.tva", 0xB8733A);
    cow(c, "Cow black.tva", 0x2B2B2B);
    cow(c, "Cow brown.tva", 0x8A5A32);
    sheep(c, "Sheep white.tva", 0xF2EFE6);
    sheep(c, "Sheep cream.tva", 0xE3D6B8);
    // The blue fish is a pale steel blue with a dark back: the pond itself is blue.
    fish(c, "Fish blue.tva", 0x9CCBEA, 0x24507A, 0.0f);
    fish(c, "Fish orange.tva", 0xF08A1C, 0xB8480E, 0.0f);
    fish(c, "Fish blue 2.tva", 0x9CCBEA, 0x24507A, 2.3f);
    fish(c, "Fish orange 2.tva", 0xF08A1C, 0xB8480E, 4.1f);
    fish(c, "Fish blue 3.tva", 0x9CCBEA, 0x24507A, -1.4f);
    fish(c, "Fish orange 3.tva", 0xF08A1C, 0xB8480E, 1.2f);
}

} // namespace datagen
