// The scenery of World.dat: ground, the road along the network of Road.dat, trees, bushes,
// rocks, flowers, hills, a pond, the farmhouse and a windmill that turns.
#include "tools/datagen/generators.h"
#include "tools/datagen/glb.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

// The driven curves of the road file: every segment's nodes but its last (never driven).
std::vector<std::vector<glm::vec3>> roadCurves(const std::filesystem::path& file,
                                               std::vector<glm::vec3>& stops)
{
    std::ifstream in(file);
    std::vector<std::vector<glm::vec3>> curves;
    std::string line;
    int remaining = 0;
    glm::vec3 p{0};
    int axis = 0;
    glm::vec3 waypoint{0};
    bool driveway = false; // the turning loops out of crops and the storehouse lie on their yards
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const float value = std::strtof(line.c_str() + eq + 1, nullptr);
        if (key == "Waypoint type") {
            driveway = line.substr(eq + 1) != "Crossroad";
        } else if (key == "Path nodes") {
            remaining = int(value);
            curves.emplace_back();
            if (driveway)
                remaining = 0;
        } else if (key == "Path node x" || key == "Path node y" || key == "Path node z") {
            p[axis] = value;
            if (++axis == 3) {
                axis = 0;
                if (--remaining > 0)
                    curves.back().push_back(p);
            }
        } else if (key == "Position x" || key == "Position y" || key == "Position z") {
            waypoint[key.back() - 'x'] = value;
            if (key == "Position z")
                stops.push_back(waypoint);
        }
    }
    return curves;
}

glm::vec3 catmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t)
{
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Canvas texture(uint32_t base, uint32_t seed, int amount)
{
    Canvas t(128, 128, rgb(base));
    t.noise(seed, amount);
    return t;
}

// A strip of ground along a curve through `points`, `half` wide each side, just over the ground.
void strip(Model& m, int node, int material, const std::vector<glm::vec3>& points, float half, float lift)
{
    std::vector<glm::vec3> samples;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec3 p1 = points[i], p2 = points[i + 1];
        // The neighbours brought to this span's length: a long straight before or after a short
        // corner span would otherwise swing the curve out past the corner in a spike.
        const float span = glm::length(p2 - p1);
        auto near = [span](glm::vec3 from, glm::vec3 to) {
            const float d = glm::length(to - from);
            return d > span ? from + (to - from) * (span / d) : to;
        };
        const glm::vec3 p0 = near(p1, points[i == 0 ? 0 : i - 1]);
        const glm::vec3 p3 = near(p2, points[std::min(i + 2, points.size() - 1)]);
        const int steps = std::max(2, int(glm::length(p2 - p1) / 1.5f));
        for (int s = 0; s < steps; ++s)
            samples.push_back(catmullRom(p0, p1, p2, p3, float(s) / float(steps)));
    }
    samples.push_back(points.back());
    // Whether the samples between `from` and `to` lie on the line between them (a hair off at most).
    auto straight = [&samples](size_t from, size_t to) {
        const glm::vec3 p = samples[from], d = samples[to] - p;
        const float length = glm::length(d);
        if (length < 1e-4f)
            return false;
        for (size_t k = from + 1; k < to; ++k) {
            const glm::vec3 q = samples[k] - p;
            if (glm::length(q - d * (glm::dot(q, d) / (length * length))) > 0.02f)
                return false;
        }
        return true;
    };
    // A straight stretch is one quad, the texture repeating along it once a sample as before.
    std::vector<size_t> breaks{0};
    for (size_t to = 1; to < samples.size(); ++to) {
        if (to + 1 < samples.size() && straight(breaks.back(), to + 1))
            continue;
        glm::vec3 d = samples[to] - samples[breaks.back()];
        d.y = 0;
        if (glm::length(d) >= 1e-4f)
            breaks.push_back(to);
    }
    if (breaks.size() < 2)
        return;
    std::vector<glm::vec3> directions;
    for (size_t k = 0; k + 1 < breaks.size(); ++k) {
        glm::vec3 d = samples[breaks[k + 1]] - samples[breaks[k]];
        d.y = 0;
        directions.push_back(glm::normalize(d));
    }
    // Neighbouring quads share their edge across a bend (mitred), so that a bend leaves no
    // wedge of grass on its outside and no sliver over its inside; sharp bends are bevelled.
    std::vector<glm::vec3> sides;
    for (size_t k = 0; k < breaks.size(); ++k) {
        const glm::vec3 in = directions[k == 0 ? 0 : k - 1], out = directions[std::min(k, directions.size() - 1)];
        glm::vec3 t = in + out;
        t = glm::length(t) < 1e-4f ? out : glm::normalize(t);
        const float mitre = half / std::max(glm::dot(t, out), 0.85f);
        sides.push_back(glm::vec3{-t.z, 0, t.x} * mitre);
    }
    const glm::vec3 up{0, lift, 0};
    for (size_t k = 0; k + 1 < breaks.size(); ++k) {
        const glm::vec3 p = samples[breaks[k]], q = samples[breaks[k + 1]];
        m.quad(node, material, p - sides[k] + up, p + sides[k] + up, q + sides[k + 1] + up, q - sides[k + 1] + up,
               {1, float(breaks[k + 1] - breaks[k])});
    }
}

// Grass in patches of lighter and darker green over a fine speckle, tiling every 32 units.
Canvas grassTexture()
{
    Canvas grass(256, 256, rgb(0x68A646));
    const uint32_t tones[] = {0x5E9A40, 0x74B04F, 0x6FA842, 0x7DB556, 0x5A9440};
    for (int i = 0; i < 70; ++i) {
        const float x = float((i * 83 + 17) % 256), y = float((i * 149 + 41) % 256);
        const float r = 10.0f + float((i * 7) % 23);
        // Drawn at the tile's neighbours too, so the patches run on over the seams.
        for (float dx : {-256.0f, 0.0f, 256.0f})
            for (float dy : {-256.0f, 0.0f, 256.0f})
                grass.circle(x + dx, y + dy, r, rgb(tones[i % 5], 90));
    }
    for (int i = 0; i < 400; ++i) {
        const float x = float((i * 37) % 256), y = float((i * 101 + i / 7) % 256);
        grass.line(x, y, x + float(i % 3) - 1.0f, y - 3.0f, 1.0f, rgb(i % 2 ? 0x4E8A36 : 0x86C060, 160));
    }
    grass.noise(3, 10);
    return grass;
}

// Packed gravel: light stones on a grey-beige bed.
Canvas yardTexture()
{
    Canvas t(128, 128, rgb(0xAFA58C));
    uint32_t seed = 77;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 260; ++i) {
        const float x = next() * 128.0f, y = next() * 128.0f;
        t.circle(x, y, 1.2f + float(i % 3) * 0.6f, rgb(i % 2 ? 0xD8D0BC : 0x9A9282));
    }
    t.noise(21, 8);
    return t;
}

void ground(Context& c)
{
    Model m;
    const int mat = m.texturedMaterial(grassTexture());
    const int n = m.node("ground");
    // Out to the sky's foot, beyond the hills.
    const float h = 520.0f;
    m.quad(n, mat, {-h, 0, -h + 40}, {h, 0, -h + 40}, {h, 0, h + 40}, {-h, 0, h + 40}, {32.5f, 32.5f});
    writeGlb(c.out, "Models/World/Ground.tvm", m);
}

void road(Context& c)
{
    std::vector<glm::vec3> waypoints;
    const auto curves = roadCurves(c.source / "Scripts" / "Road.dat", waypoints);
    if (curves.empty()) {
        c.out.fail("Road.dat has no segments for the road mesh");
        return;
    }
    Model m;
    const int dirt = m.texturedMaterial(texture(0xB98E5A, 9, 14));
    const int n = m.node("road");
    const float half = 2.6f;
    for (const auto& nodes : curves)
        if (nodes.size() >= 2)
            strip(m, n, dirt, nodes, half, 0.04f);
    const int yard = m.texturedMaterial(yardTexture());
    const int kerb = m.material(colour(0xB4B0A6));
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (i < 9) {
            // A crop's truck stop: a gravel bay from the road to the pen, around the loop the truck
            // turns on, kerbed on three sides.
            const glm::vec3 w = waypoints[i];
            const float x0 = w.x - 2.4f, x1 = w.x + 5.6f, z0 = w.z - 5.6f, z1 = w.z + 3.6f;
            m.quad(n, yard, {x0, 0.05f, z0}, {x0, 0.05f, z1}, {x1, 0.05f, z1}, {x1, 0.05f, z0}, {2, 2});
            m.box(n, kerb, {x0 - 0.15f, 0.1f, (z0 + z1) * 0.5f}, {0.3f, 0.2f, z1 - z0});
            m.box(n, kerb, {x1 + 0.15f, 0.1f, (z0 + z1) * 0.5f}, {0.3f, 0.2f, z1 - z0});
            m.box(n, kerb, {(x0 + x1) * 0.5f, 0.1f, z1 + 0.15f}, {x1 - x0 + 0.6f, 0.2f, 0.3f});
        } else if (i > 9) {
            // The road's own dirt over a junction: the farm's roads meet square along x and z,
            // so a square of the road's width fills where their ends meet without a bulge.
            const glm::vec3 w = waypoints[i];
            m.quad(n, dirt, {w.x - half, 0.04f, w.z - half}, {w.x - half, 0.04f, w.z + half},
                   {w.x + half, 0.04f, w.z + half}, {w.x + half, 0.04f, w.z - half}, {1, 1});
        }
    }
    // Footpaths from the farmhouse to the pond, the windmill and the road behind it.
    const int path = m.texturedMaterial(texture(0xA88B5E, 13, 16));
    strip(m, n, path, {{-6, 0, 56}, {-14, 0, 58}, {-22, 0, 57}, {-29, 0, 58}}, 0.9f, 0.03f);
    strip(m, n, path, {{-6, 0, 56}, {4, 0, 54}, {16, 0, 56}, {28, 0, 55}}, 0.9f, 0.03f);
    strip(m, n, path, {{-6, 0, 58}, {-8, 0, 66}, {-6, 0, 72}, {-7, 0, 78}}, 0.9f, 0.03f);
    // The storehouse yard, from the crossroad to the loading door, kerbed along its sides.
    m.quad(n, yard, {98.5f, 0.06f, 33}, {98.5f, 0.06f, 50}, {113.5f, 0.06f, 50}, {113.5f, 0.06f, 33}, {3, 3});
    m.box(n, kerb, {106, 0.1f, 32.85f}, {15.3f, 0.2f, 0.3f});
    m.box(n, kerb, {106, 0.1f, 50.15f}, {15.3f, 0.2f, 0.3f});
    writeGlb(c.out, "Models/World/Road.tvm", m);
}

void tree(Context& c, bool pine)
{
    Model m;
    const int bark = m.material(colour(0x6E4526));
    const int n = m.node("tree");
    m.blobShadow(n, {0.4f, 0, 0.3f}, pine ? glm::vec2(2.6f) : glm::vec2(3.2f), 0.4f);
    if (pine) {
        const int needles = m.material(colour(0x2F7A3A));
        m.cylinder(n, bark, {0, 0, 0}, 0.3f, 2.0f, 6, 0.2f);
        for (int i = 0; i < 3; ++i)
            m.cylinder(n, needles, {0, 1.5f + i * 1.9f, 0}, 2.6f - i * 0.6f, 3.0f, 7, 0.0f);
    } else {
        const int leaves = m.material(colour(0x4E9E3A));
        const int light = m.material(colour(0x67B548));
        m.cylinder(n, bark, {0, 0, 0}, 0.35f, 3.2f, 6, 0.25f);
        m.sphere(n, leaves, {0, 4.6f, 0}, {2.6f, 2.2f, 2.6f}, 4, 7);
        m.sphere(n, light, {1.2f, 4.0f, 0.8f}, {1.5f, 1.3f, 1.5f}, 3, 6);
        m.sphere(n, leaves, {-1.1f, 4.2f, -0.6f}, {1.4f, 1.2f, 1.4f}, 3, 6);
    }
    writeGlb(c.out, pine ? "Models/World/Pine.tvm" : "Models/World/Oak.tvm", m);
}

void smallThings(Context& c)
{
    {
        Model m;
        const int leaves = m.material(colour(0x3F8F35));
        const int n = m.node("bush");
        m.blobShadow(n, {0.3f, 0, 0.1f}, {1.8f, 1.5f}, 0.35f);
        m.sphere(n, leaves, {0, 0.6f, 0}, {1.2f, 0.8f, 1.2f}, 4, 7);
        m.sphere(n, leaves, {0.8f, 0.5f, 0.3f}, {0.7f, 0.6f, 0.7f}, 3, 6);
        writeGlb(c.out, "Models/World/Bush.tvm", m);
    }
    {
        Model m;
        const int stone = m.material(colour(0x9A9A92));
        const int n = m.node("rock");
        m.sphere(n, stone, {0, 0.3f, 0}, {1.0f, 0.7f, 0.8f}, 3, 5);
        m.sphere(n, stone, {0.7f, 0.2f, 0.4f}, {0.5f, 0.4f, 0.5f}, 3, 5);
        writeGlb(c.out, "Models/World/Rock.tvm", m);
    }
    {
        Model m;
        const int stem = m.material(colour(0x3F8F35));
        const uint32_t petals[] = {0xF2C230, 0xE0352B, 0xF2F2F2, 0xB04FC9};
        const int n = m.node("flowers");
        for (int i = 0; i < 16; ++i) {
            const float a = i * 2.4f, r = 0.4f + float(i % 5) * 0.45f;
            const glm::vec3 p{std::cos(a) * r, 0, std::sin(a) * r};
            m.cylinder(n, stem, p, 0.04f, 0.5f, 3, 0.0f);
            m.sphere(n, m.material(colour(petals[i % 4])), p + glm::vec3(0, 0.55f, 0), glm::vec3(0.16f), 2,
                     5);
        }
        writeGlb(c.out, "Models/World/Flowers.tvm", m);
    }
    {
        Model m;
        const int grass = m.material(colour(0x5E9E48));
        const int n = m.node("hill");
        // Rings close together near the top, so that it is round rather than a peak.
        m.sphere(n, grass, {0, -8, 0}, {40, 30, 40}, 8, 14);
        writeGlb(c.out, "Models/World/Hill.tvm", m);
    }
    {
        // The sky: a dome standing on the ground's edge, over the hills, pale at the horizon.
        Model m;
        const int n = m.node("sky");
        m.skyDome(n, {0, -2, 40}, 500.0f, 300.0f, {0xA4BCC8, 0x90B2CE, 0x7EA6CE, 0x6E9AC8, 0x6290C4}, 24);
        writeGlb(c.out, "Models/World/Sky.tvm", m);
    }
    {
        Model m;
        const int sand = m.material(colour(0xE6D29A));
        const int water = m.material(colour(0x3A8FC4, 0.8f), true);
        const int reed = m.material(colour(0x4E8A33));
        const int n = m.node("pond");
        m.cylinder(n, sand, {0, 0, 0}, 10.0f, 0.06f, 18);
        m.cylinder(n, water, {0, 0, 0}, 9.0f, 0.1f, 18);
        for (int i = 0; i < 12; ++i) {
            const float a = i * 0.52f;
            m.cylinder(n, reed, {std::cos(a) * 9.6f, 0, std::sin(a) * 9.6f}, 0.07f, 1.4f, 4, 0.01f);
        }
        writeGlb(c.out, "Models/World/Pond.tvm", m);
    }
    {
        Model m;
        const int wall = m.material(colour(0xF2E8D0));
        const int roof = m.material(colour(0x9C3A2C));
        const int wood = m.material(colour(0x7A5430));
        const int glass = m.material(colour(0x9ED8FF));
        const int n = m.node("house");
        m.box(n, wall, {0, 2.2f, 0}, {9, 4.4f, 7});
        // Mirrored sides wound the other way round, so that every face points outwards.
        for (float side : {1.0f, -1.0f}) {
            m.quad(n, roof, {-5 * side, 4.2f, side * 4.0f}, {5 * side, 4.2f, side * 4.0f}, {5 * side, 7.2f, 0},
                   {-5 * side, 7.2f, 0});
            m.triangle(n, wall, {side * 4.5f, 4.4f, -side * 3.5f}, {side * 4.5f, 7.0f, 0},
                       {side * 4.5f, 4.4f, side * 3.5f});
        }
        m.box(n, wood, {0, 1.1f, -3.55f}, {1.4f, 2.2f, 0.1f});
        for (float x : {-2.8f, 2.8f})
            m.box(n, glass, {x, 2.6f, -3.55f}, {1.4f, 1.2f, 0.1f});
        m.box(n, m.material(colour(0x8A8A8A)), {2.5f, 7.0f, 1.5f}, {0.8f, 1.6f, 0.8f});
        writeGlb(c.out, "Models/World/Farmhouse.tvm", m);
    }
}

// The windmill's sails turn once in 120 frames; the world plays it looping.
void windmill(Context& c)
{
    Model m;
    const int stone = m.material(colour(0xE8DCC0));
    const int roof = m.material(colour(0x7A3A2C));
    const int sail = m.material(colour(0xF4F1E6));
    const int wood = m.material(colour(0x7A5430));
    const int tower = m.node("tower");
    m.cylinder(tower, stone, {0, 0, 0}, 3.2f, 11.0f, 10, 2.2f);
    m.cylinder(tower, roof, {0, 11.0f, 0}, 2.6f, 3.0f, 10, 0.0f);
    m.box(tower, wood, {0, 1.2f, -2.9f}, {1.4f, 2.4f, 0.3f});
    const int hub = m.node("sails", tower, {0, 10.5f, -2.8f});
    m.box(hub, wood, {0, 0, -0.2f}, {0.6f, 0.6f, 0.6f});
    for (int i = 0; i < 4; ++i) {
        const glm::quat turn = glm::angleAxis(i * kPi / 2, glm::vec3(0, 0, 1));
        m.box(hub, wood, turn * glm::vec3(0, 4.2f, 0), {0.25f, 8.4f, 0.2f}, turn);
        m.box(hub, sail, turn * glm::vec3(0.9f, 5.0f, -0.05f), {1.5f, 6.0f, 0.08f}, turn);
    }
    Animation& a = m.animation("turn");
    for (int k = 0; k <= 4; ++k)
        m.keyR(a, hub, k * 30.0f, glm::angleAxis(-k * kPi / 2, glm::vec3(0, 0, 1)));
    writeGlb(c.out, "Models/World/Windmill.tva", m);
}

} // namespace

void generateWorldModels(Context& c)
{
    ground(c);
    road(c);
    tree(c, true);
    tree(c, false);
    smallThings(c);
    windmill(c);
}

} // namespace datagen
