// Catmull-Rom paths and the actors that follow them.
#include "tests/platform/engine_test_support.h"

#include <cmath>
#include <numbers>
#include <ostream>

namespace {

using engine_test::EngineTest;

constexpr float kTolerance = 1e-3f;

void expectNear(const TV_3DVECTOR& actual, float x, float y, float z, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// Four nodes 10 apart along x.
CTVPath straightPath()
{
    CTVPath path;
    for (float x : {0.0f, 10.0f, 20.0f, 30.0f})
        path.AddNode({x, 0.0f, 0.0f});
    return path;
}

// The corners of a 10 x 10 square in the ground plane.
CTVPath squarePath(bool closed)
{
    CTVPath path(closed);
    path.AddNode({0, 0, 0});
    path.AddNode({10, 0, 0});
    path.AddNode({10, 0, 10});
    path.AddNode({0, 0, 10});
    return path;
}

struct SplineCase {
    bool closed;
    float t;
    TV_3DVECTOR expected;
};

void PrintTo(const SplineCase& c, std::ostream* os)
{
    *os << (c.closed ? "closed" : "open") << " t=" << c.t;
}

class SplineValues : public ::testing::TestWithParam<SplineCase> {};

// Midway between P1 and P2 a uniform Catmull-Rom segment is at (-P0 + 9 P1 + 9 P2 - P3) / 16.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplineValues,
    ::testing::Values(SplineCase{false, 0.0f, {0, 0, 0}},        // whole t: the nodes themselves
                      SplineCase{false, 2.0f, {10, 0, 10}},      //
                      SplineCase{false, 3.0f, {0, 0, 10}},       //
                      SplineCase{false, 1.5f, {11.25f, 0, 5}},   // a middle segment
                      SplineCase{false, 0.5f, {5, 0, -0.625f}},  // end node repeated as P0
                      SplineCase{false, -2.0f, {0, 0, 0}},       // clamped before the start
                      SplineCase{false, 7.5f, {0, 0, 10}},       // clamped after the end
                      SplineCase{true, 0.5f, {5, 0, -1.25f}},    // closed: node 3 is P0
                      SplineCase{true, 3.5f, {-1.25f, 0, 5}},    // from the last node to the first
                      SplineCase{true, 4.0f, {0, 0, 0}},         // wraps modulo n
                      SplineCase{true, 9.0f, {10, 0, 0}},        //
                      SplineCase{true, -0.5f, {-1.25f, 0, 5}})); // negative t wraps too

TEST_P(SplineValues, EvaluateAtParameter)
{
    CTVPath path = squarePath(GetParam().closed);
    const TV_3DVECTOR& e = GetParam().expected;
    expectNear(path.GetPosition(GetParam().t), e.x, e.y, e.z);
}

TEST(Path, EmptyAndSingleNodePaths)
{
    CTVPath empty;
    expectNear(empty.GetPosition(1.5f), 0, 0, 0);
    expectNear(empty.GetNode(0), 0, 0, 0);
    CTVPath single(true);
    single.AddNode({3, 4, 5});
    expectNear(single.GetPosition(2.7f), 3, 4, 5);
}

TEST(Path, NodesCanBeMovedReadAndCleared)
{
    CTVPath path = straightPath();
    path.MoveNode(1, {10, 5, 0});
    path.MoveNode(7, {99, 99, 99}); // outside the path: nothing changes
    EXPECT_EQ(path.GetNodeCount(), 4);
    expectNear(path.GetNode(1), 10, 5, 0);
    expectNear(path.GetPosition(1.0f), 10, 5, 0);
    path.Clear();
    EXPECT_EQ(path.GetNodeCount(), 0);
}

class PathFollowing : public EngineTest {
protected:
    PathFollowing() { actor = scene.CreateActor(); }
    CTVScene scene;
    CTVActor* actor = nullptr;
};

TEST_F(PathFollowing, WorldUnitSpeedCoversSpeedTimesTimeAlongTheCurve)
{
    // On a straight path the distance along the curve is the distance from node 0.
    CTVPath path = straightPath();
    actor->SetPath(&path, true);
    actor->SetPathSpeed(5.0f, true);
    const struct {
        float milliseconds;
        float distance;
    } steps[] = {{250, 1.25f}, {750, 5.0f}, {2000, 15.0f}, {2000, 25.0f}};
    for (const auto& step : steps) {
        advance(step.milliseconds);
        expectNear(actor->GetPosition(), step.distance, 0, 0, 2e-3f);
    }
}

TEST_F(PathFollowing, WorldUnitSpeedDoesNotDependOnTheFrameRate)
{
    // Round the corners of a closed square: one long step and many short ones go as far.
    CTVPath path = squarePath(true);
    actor->SetPath(&path, false);
    actor->SetPathSpeed(3.0f, true);
    advance(4000);
    float oneStep = actor->GetPathPosition();
    actor->SetPathPosition(0.0f);
    for (int i = 0; i < 250; ++i)
        advance(16.0f);
    EXPECT_NEAR(actor->GetPathPosition(), oneStep, 1e-3f);
    EXPECT_GT(oneStep, 1.0f);
}

TEST_F(PathFollowing, ParameterSpeedAddsParameterUnitsPerSecond)
{
    CTVPath path = straightPath();
    actor->SetPath(&path, true);
    actor->SetPathSpeed(0.5f, false);
    advance(3000);
    EXPECT_NEAR(actor->GetPathPosition(), 1.5f, 1e-4f);
    expectNear(actor->GetPosition(), 15, 0, 0);
}

TEST_F(PathFollowing, ParameterKeepsGrowingPastTheLastNode)
{
    // The truck tests ceil(t) >= n, so t must pass n - 1 in both speed modes.
    for (bool worldUnits : {false, true}) {
        CTVPath path = straightPath();
        actor->SetPath(&path, true);
        actor->SetPathPosition(0.0f);
        actor->SetPathSpeed(worldUnits ? 10.0f : 1.0f, worldUnits);
        advance(5000);
        EXPECT_GT(actor->GetPathPosition(), 4.0f) << (worldUnits ? "world units" : "parameter units");
        expectNear(actor->GetPosition(), 30, 0, 0);
    }
}

TEST_F(PathFollowing, ClosedPathParameterIsNotWrapped)
{
    CTVPath path = squarePath(true);
    actor->SetPath(&path, false);
    actor->SetPathSpeed(1.0f, false);
    advance(5000);
    EXPECT_NEAR(actor->GetPathPosition(), 5.0f, 1e-4f);
    expectNear(actor->GetPosition(), 10, 0, 0);
}

TEST_F(PathFollowing, FacingTurnsTheYawAlongTheDirectionOfTravel)
{
    const struct {
        TV_3DVECTOR to;
        float yaw;
    } cases[] = {{{10, 0, 0}, std::numbers::pi_v<float> / 2},
                 {{0, 0, 10}, 0.0f},
                 {{-10, 0, 0}, -std::numbers::pi_v<float> / 2},
                 {{10, 3, 10}, std::numbers::pi_v<float> / 4}};
    for (const auto& c : cases) {
        CTVPath path;
        path.AddNode({0, 0, 0});
        path.AddNode(c.to);
        actor->SetRotation(0.3f, 0.0f, 0.2f);
        actor->SetPath(&path, true);
        actor->SetPathPosition(0.25f);
        advance(1);
        TV_3DVECTOR rotation = actor->GetRotation();
        EXPECT_NEAR(rotation.y, c.yaw, 1e-4f);
        EXPECT_FLOAT_EQ(rotation.x, 0.3f); // only the yaw follows the path
        EXPECT_FLOAT_EQ(rotation.z, 0.2f);
    }
}

TEST_F(PathFollowing, WithoutFacingTheRotationStays)
{
    CTVPath path = straightPath();
    actor->SetRotation(0.0f, 1.0f, 0.0f);
    actor->SetPath(&path, false);
    actor->SetPathSpeed(1.0f, false);
    advance(500);
    EXPECT_FLOAT_EQ(actor->GetRotation().y, 1.0f);
}

TEST_F(PathFollowing, NoPathLeavesTheActorWhereItStands)
{
    CTVPath path = straightPath();
    actor->SetPath(&path, true);
    actor->SetPathSpeed(1.0f, false);
    advance(1500);
    actor->SetPath(nullptr, true);
    advance(1000);
    expectNear(actor->GetPosition(), 15, 0, 0);
}

TEST_F(PathFollowing, ParameterSetBeforeLettingGoDoesNotMoveTheActor)
{
    // The truck resets its parameter when a ride ends and only then changes its path.
    CTVPath path = straightPath();
    actor->SetPath(&path, true);
    actor->SetPathPosition(2.0f);
    advance(10);
    actor->SetPathPosition(0.0f);
    actor->SetPath(nullptr, true);
    advance(10);
    expectNear(actor->GetPosition(), 20, 0, 0);
}

TEST_F(PathFollowing, MovedNodesMoveTheFollowers)
{
    CTVPath path = straightPath();
    actor->SetPath(&path, false);
    actor->SetPathPosition(1.0f);
    path.MoveNode(1, {10, 0, 7});
    advance(10);
    expectNear(actor->GetPosition(), 10, 0, 7);
}

} // namespace
