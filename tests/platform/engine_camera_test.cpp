// The main camera: path flights, moves along its own axes, projection and the frustum test.
#include "tests/platform/engine_test_support.h"

#include <cmath>
#include <numbers>

namespace {

using engine_test::EngineTest;

constexpr float kPi = std::numbers::pi_v<float>;

void expectNear(const TV_3DVECTOR& actual, float x, float y, float z, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

class Camera : public EngineTest {
protected:
    CTVCamera camera;
};

TEST_F(Camera, EveryCameraObjectIsTheMainCamera)
{
    camera.SetPosition(1, 2, 3);
    CTVCamera other;
    expectNear(other.GetPosition(), 1, 2, 3);
}

TEST_F(Camera, PathFlightGrowsTheParameterByMillisecondsTimesATenThousandthTimesSpeed)
{
    // The game's flight: node 0 where the camera is, nodes 1 and 2 on the target.
    camera.SetPosition(0, 10, 0);
    camera.SetRotation(0.5f, 0.25f, 0.0f);
    CTVPath path;
    path.AddNode({0, 10, 0});
    path.AddNode({20, 10, 0});
    path.AddNode({20, 10, 0});
    path.SetClosed(false);
    camera.SetPath(&path, false);
    camera.SetPathSpeed(40.0f, 1.0f, 1);
    advance(125);
    EXPECT_NEAR(camera.GetPathPosition(), 0.5f, 1e-5f);
    expectNear(camera.GetPosition(), path.GetPosition(0.5f).x, 10, 0);
    expectNear(camera.GetRotation(), 0.5f, 0.25f, 0.0f); // false keeps the orientation
    advance(125);
    expectNear(camera.GetPosition(), 20, 10, 0);
    // The flight ends at parameter 3: 30000 / speed milliseconds in all.
    advance(500);
    EXPECT_NEAR(camera.GetPathPosition(), 3.0f, 1e-4f);
    expectNear(camera.GetPosition(), 20, 10, 0);
}

TEST_F(Camera, EndingTheFlightLeavesTheCameraWhereItIs)
{
    // The game resets the parameter, then lets go of the path, then takes the position as home.
    CTVPath path;
    path.AddNode({0, 0, 0});
    path.AddNode({10, 0, 0});
    camera.SetPath(&path, false);
    camera.SetPathSpeed(10.0f, 1.0f, 1);
    advance(500);
    TV_3DVECTOR there = camera.GetPosition();
    camera.SetPathPosition(0.0f);
    camera.SetPath(nullptr, true);
    advance(500);
    expectNear(camera.GetPosition(), there.x, there.y, there.z);
    EXPECT_FLOAT_EQ(camera.GetPathPosition(), 0.0f);
}

struct MoveCase {
    TV_3DVECTOR rotation;
    float forward, up, right;
    TV_3DVECTOR expected; // from the origin
};

class MoveRelative : public Camera, public ::testing::WithParamInterface<MoveCase> {};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << "rotation (" << c.rotation.x << ", " << c.rotation.y << ", " << c.rotation.z << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Axes, MoveRelative,
    ::testing::Values(MoveCase{{0, 0, 0}, 2, 0, 0, {0, 0, 2}},        // forward is +z
                      MoveCase{{0, 0, 0}, 0, 3, 4, {4, 3, 0}},        // up +y, right +x
                      MoveCase{{0, kPi / 2, 0}, 2, 0, 0, {2, 0, 0}},  // yawed to face +x
                      MoveCase{{0, kPi / 2, 0}, 0, 0, 1, {0, 0, -1}}, // its right is -z
                      MoveCase{
                          {kPi / 4, 0, 0}, 2, 0, 0, {0, -std::sqrt(2.0f), std::sqrt(2.0f)}}, // pitched down
                      MoveCase{{kPi / 4, 0, 0}, 0, 2, 0, {0, std::sqrt(2.0f), std::sqrt(2.0f)}},
                      MoveCase{{0, 0, kPi / 2}, 0, 0, 1, {0, 1, 0}})); // rolled: right points up

TEST_P(MoveRelative, MovesAlongTheCamerasOwnAxesAndKeepsItsOrientation)
{
    const MoveCase& c = GetParam();
    camera.SetPosition(0, 0, 0);
    camera.SetRotation(c.rotation.x, c.rotation.y, c.rotation.z);
    camera.MoveRelative(c.forward, c.up, c.right, true);
    expectNear(camera.GetPosition(), c.expected.x, c.expected.y, c.expected.z);
    expectNear(camera.GetRotation(), c.rotation.x, c.rotation.y, c.rotation.z);
}

TEST_F(Camera, ProjectsKnownPointsToPixels)
{
    // 800 x 600, 60 degrees vertical: at distance d the frame's half height is d tan 30.
    CTVMathLibrary math;
    camera.SetPosition(0, 0, 0);
    camera.SetRotation(0, 0, 0);
    float half = 10.0f * std::tan(kPi / 6);
    const struct {
        TV_3DVECTOR point;
        float x, y;
    } cases[] = {{{0, 0, 10}, 400, 300},
                 {{0, half, 10}, 400, 0},
                 {{0, -half, 10}, 400, 600},
                 {{half * 800 / 600, 0, 10}, 800, 300},
                 {{-half * 400 / 600, half / 2, 10}, 200, 150}};
    for (const auto& c : cases) {
        TV_2DVECTOR pixel = math.Project3DPointTo2D(c.point);
        EXPECT_NEAR(pixel.x, c.x, 1e-2f);
        EXPECT_NEAR(pixel.y, c.y, 1e-2f);
    }
}

TEST_F(Camera, ProjectionFollowsTheCamera)
{
    CTVMathLibrary math;
    camera.SetPosition(100, 50, 0);
    camera.SetRotation(kPi / 2, 0, 0); // looking straight down
    TV_2DVECTOR pixel = math.Project3DPointTo2D({100, 0, 0});
    EXPECT_NEAR(pixel.x, 400, 1e-2f);
    EXPECT_NEAR(pixel.y, 300, 1e-2f);
    // Further along +z is higher up the picture when looking down with z forward.
    EXPECT_LT(math.Project3DPointTo2D({100, 0, 10}).y, 300);
}

TEST_F(Camera, PointsBehindTheCameraLandFarOffTheScreen)
{
    CTVMathLibrary math;
    camera.SetPosition(0, 0, 0);
    camera.SetRotation(0, 0, 0);
    TV_2DVECTOR pixel = math.Project3DPointTo2D({0, 0, -5});
    EXPECT_LT(pixel.x, -10000);
    EXPECT_LT(pixel.y, -10000);
}

TEST_F(Camera, FrustumHoldsWhatTheCameraSees)
{
    camera.SetPosition(0, 0, 0);
    camera.SetRotation(0, kPi / 2, 0); // facing +x
    const struct {
        TV_3DVECTOR point;
        bool inside;
    } cases[] = {{{10, 0, 0}, true},    {{-10, 0, 0}, false},  {{0, 0, 10}, false},
                 {{0.4f, 0, 0}, false}, {{0.6f, 0, 0}, true},  {{2999, 0, 0}, true},
                 {{3001, 0, 0}, false}, {{10, 5.6f, 0}, true}, {{10, 5.8f, 0}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(camera.IsPointInFrustum(c.point), c.inside)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
}

} // namespace
