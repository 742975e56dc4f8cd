#include "game/farm/view/game_camera.h"

#include "game/farm/support/engine_values.h"
#include "tests/farm/farm_world.h"

#include <gtest/gtest.h>

#include <cmath>

using game::TCamera;

namespace {

struct CameraFile {
    float x = 0.0f, y = 100.0f, z = -40.0f;
    float rx = 0.0f, ry = 0.0f, rz = 0.0f;
    float distanceLimit = 5.0f;
    float flightSpeed = 15.0f; // 2000 ms per flight
    float zoomSpeed = 30.0f;   // 1000 ms per zoom step
    float zoomStep = 2.5f;
    int zoomSteps = 3;
};

std::string cameraText(const CameraFile& f)
{
    // Keys are not looked at: entries are taken by position.
    auto line = [](const char* key, auto value) {
        return std::string(key) + "=" + std::to_string(value) + "\n";
    };
    return "[Camera]\n" + line("Position x", f.x) + line("Position y", f.y) + line("Position z", f.z) +
           line("Rotation x", f.rx) + line("Rotation y", f.ry) + line("Rotation z", f.rz) +
           line("Distance limit", f.distanceLimit) + line("Flight speed", f.flightSpeed) +
           line("Zoom speed", f.zoomSpeed) + line("Zoom step", f.zoomStep) +
           line("Zoom steps num", f.zoomSteps);
}

class CameraTest : public farm_test::FarmWorld {
protected:
    // The file where the data tree keeps it; the game asks for it in lower case.
    void writeCamera(const CameraFile& file) { writeFile("Data/Scripts/camera.dat", cameraText(file)); }
    void load(const CameraFile& file = {})
    {
        writeCamera(file);
        ASSERT_TRUE(mGameCamera.load()) << mLog.text();
    }
    // Frames of `ms` milliseconds, each followed by the camera's own update.
    void run(float ms, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            advance(ms);
            mGameCamera.update();
        }
    }
    glm::vec3 enginePosition() { return game::toVec3(mCamera.GetPosition()); }

    TCamera mGameCamera;
};

void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(CameraTest, ConstructionRestsWithNothingCreated)
{
    EXPECT_EQ(mGameCamera.mCamera, nullptr);
    EXPECT_EQ(mGameCamera.mPath, nullptr);
    EXPECT_TRUE(mGameCamera.mIdle);
    EXPECT_TRUE(mGameCamera.mZoomIdle);
    EXPECT_EQ(mGameCamera.mZoomIndex, 0);
    EXPECT_EQ(mGameCamera.mZoomStepCount, 0);
    EXPECT_FALSE(mGameCamera.isLocked());
    // Nothing to move before the file is read.
    mGameCamera.update();
    mGameCamera.flyTo({1.0f, 2.0f, 3.0f});
    mGameCamera.zoomIn();
    mGameCamera.orbit(1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(mGameCamera.mIdle);
}

TEST_F(CameraTest, LoadPlacesTheEngineCameraAndReadsEveryEntryByPosition)
{
    load({1.5f, 80.0f, -30.0f, 1.0f, 0.25f, 0.0f, 45.0f, 15.0f, 40.0f, 2.0f, 4});
    ASSERT_NE(mGameCamera.mCamera, nullptr);
    ASSERT_NE(mGameCamera.mPath, nullptr);
    EXPECT_EQ(enginePosition(), glm::vec3(1.5f, 80.0f, -30.0f));
    EXPECT_EQ(game::toVec3(mCamera.GetRotation()), glm::vec3(1.0f, 0.25f, 0.0f));
    EXPECT_EQ(mGameCamera.mPosition, glm::vec3(1.5f, 80.0f, -30.0f));
    EXPECT_EQ(mGameCamera.mHome, glm::vec3(1.5f, 80.0f, -30.0f));
    EXPECT_EQ(mGameCamera.mRotation, glm::vec3(1.0f, 0.25f, 0.0f));
    EXPECT_EQ(mGameCamera.mDistanceLimit, 45.0f);
    EXPECT_EQ(mGameCamera.mLoadedDistanceLimit, 45.0f);
    EXPECT_EQ(mGameCamera.mFlightSpeed, 15.0f);
    EXPECT_EQ(mGameCamera.mZoomSpeed, 40.0f);
    EXPECT_EQ(mGameCamera.mZoomStep, 2.0f);
    EXPECT_EQ(mGameCamera.mZoomStepCount, 4);
    EXPECT_EQ(mGameCamera.mPath->GetNodeCount(), 3);
    // The message carries its own line break: an empty line follows it.
    EXPECT_NE(mLog.text().find("TCamera: load(): Loading camera info SUCCEED\n\n"), std::string::npos);
}

TEST_F(CameraTest, BadFilesFailBeforeAnythingIsCreated)
{
    std::string full = cameraText({});
    struct Case {
        const char* name;
        bool write;
        std::string text;
        std::string line;
    } cases[] = {
        {"missing", false, "",
         "TCamera: load(): Loading camera info file \"data\\scripts\\camera.dat\" FAILED\n"},
        {"empty", true, "", "holds 0 of its 11 entries"},
        {"ten entries", true, full.substr(0, full.rfind("Zoom steps num")), "holds 10 of its 11 entries"},
        {"no section header", true, "x=1\ny=2\n", "holds 0 of its 11 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(mDir.path() / "Data");
        if (c.write)
            writeFile("Data/Scripts/camera.dat", c.text);
        TCamera camera;
        EXPECT_FALSE(camera.load());
        EXPECT_NE(mLog.text().find(c.line), std::string::npos) << mLog.text();
        EXPECT_EQ(camera.mCamera, nullptr);
        EXPECT_EQ(camera.mPath, nullptr);
    }
}

TEST_F(CameraTest, AFlightLastsThirtyThousandMillisecondsOverItsSpeed)
{
    load();
    const glm::vec3 target{20.0f, 60.0f, 10.0f};
    mGameCamera.flyTo(target);
    EXPECT_FALSE(mGameCamera.mIdle);
    EXPECT_EQ(mGameCamera.mZoomIndex, 0);
    run(100.0f, 19); // 1900 ms of the 2000
    EXPECT_FALSE(mGameCamera.mIdle);
    // Past parameter 1 the camera hovers about the target.
    expectNear(mGameCamera.mPosition, target, 2.0f);
    run(150.0f);
    EXPECT_TRUE(mGameCamera.mIdle);
    EXPECT_TRUE(mGameCamera.mZoomIdle);
    expectNear(mGameCamera.mPosition, target);
    expectNear(mGameCamera.mHome, target);
    EXPECT_EQ(mGameCamera.mCamera->GetPathPosition(), 0.0f);
    // Detached: more time does not move it.
    run(500.0f);
    expectNear(enginePosition(), target);
}

TEST_F(CameraTest, AFlightPassingTheEndInOneLongFrameEndsInThatFrame)
{
    load();
    mGameCamera.flyTo({5.0f, 50.0f, 5.0f});
    run(60000.0f);
    EXPECT_TRUE(mGameCamera.mIdle);
    expectNear(mGameCamera.mHome, {5.0f, 50.0f, 5.0f});
}

TEST_F(CameraTest, WhileFlyingNeitherAnotherFlightNorAZoomStarts)
{
    load();
    mGameCamera.flyTo({20.0f, 60.0f, 10.0f});
    run(100.0f);
    mGameCamera.flyTo({-50.0f, 10.0f, -50.0f});
    mGameCamera.zoomIn();
    mGameCamera.zoomOut();
    EXPECT_TRUE(mGameCamera.mZoomIdle);
    EXPECT_EQ(mGameCamera.mZoomIndex, 0);
    run(100.0f, 20);
    EXPECT_TRUE(mGameCamera.mIdle);
    expectNear(mGameCamera.mPosition, {20.0f, 60.0f, 10.0f});
}

TEST_F(CameraTest, ZoomStepsRiseUpToTheCountAndSinkBackToTheFlightHeight)
{
    load();
    mGameCamera.flyTo({0.0f, 50.0f, 0.0f});
    run(2100.0f);
    ASSERT_TRUE(mGameCamera.mIdle);

    // Right after a flight there is nothing below.
    mGameCamera.zoomOut();
    EXPECT_TRUE(mGameCamera.mZoomIdle);

    struct Step {
        bool in;
        int index;
        float height;
    } steps[] = {
        {true, 1, 52.5f},  // up
        {true, 2, 55.0f},  // up
        {true, 3, 57.5f},  // up to the top
        {true, 3, 57.5f},  // no further
        {false, 2, 55.0f}, // down
        {false, 1, 52.5f}, // down
        {false, 0, 50.0f}, // back at the flight's height
        {false, 0, 50.0f}, // no further
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.in ? "in to " : "out to ") << step.index);
        if (step.in)
            mGameCamera.zoomIn();
        else
            mGameCamera.zoomOut();
        EXPECT_EQ(mGameCamera.mZoomIndex, step.index);
        // Further wheel steps during the zoom flight do nothing.
        if (!mGameCamera.mZoomIdle) {
            mGameCamera.zoomIn();
            mGameCamera.zoomOut();
            EXPECT_EQ(mGameCamera.mZoomIndex, step.index);
        }
        run(1050.0f); // a zoom step takes 1000 ms at speed 30
        EXPECT_TRUE(mGameCamera.mZoomIdle);
        EXPECT_TRUE(mGameCamera.mIdle);
        EXPECT_NEAR(mGameCamera.mPosition.y, step.height, 1e-3f);
    }
    // A flight starts again from zoom step 0.
    mGameCamera.zoomIn();
    run(1050.0f);
    mGameCamera.flyTo({3.0f, 40.0f, 3.0f});
    EXPECT_EQ(mGameCamera.mZoomIndex, 0);
}

TEST_F(CameraTest, AZoomStepCountOfZeroMakesTheWheelDoNothing)
{
    CameraFile file;
    file.zoomSteps = 0;
    load(file);
    mGameCamera.zoomIn();
    mGameCamera.zoomOut();
    EXPECT_TRUE(mGameCamera.mZoomIdle);
    EXPECT_EQ(mGameCamera.mZoomIndex, 0);
}

TEST_F(CameraTest, DragStepsBeyondTheDistanceLimitAreUndoneWhole)
{
    // Rotation 0: forward is +z, right is +x. Limit 5 around home (0, 100, -40).
    struct Case {
        float forward, right;
        bool stands;
    } cases[] = {
        {4.0f, 3.0f, true},   // exactly at the limit
        {4.0f, 3.01f, false}, // just beyond: not clamped to the edge
        {-3.0f, -4.0f, true}, // backwards, also at the limit
        {6.0f, 0.0f, false},  // straight out of the circle
        {0.0f, 0.0f, true},   // no move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward << ", " << c.right);
        TCamera camera;
        writeCamera({});
        ASSERT_TRUE(camera.load());
        camera.orbit(c.forward, 0.0f, c.right);
        glm::vec3 expected =
            c.stands ? glm::vec3(c.right, 100.0f, -40.0f + c.forward) : glm::vec3(0, 100, -40);
        expectNear(camera.mPosition, expected, 1e-4f);
        expectNear(enginePosition(), expected, 1e-4f);
        EXPECT_EQ(camera.mPanRestore, glm::vec3(0.0f, 100.0f, -40.0f));
    }
}

TEST_F(CameraTest, DraggingATiltedCameraKeepsItsHeightAndOrientation)
{
    CameraFile file;
    file.rx = 1.0f; // looking down
    file.distanceLimit = 45.0f;
    load(file);
    for (int i = 0; i < 10; ++i)
        mGameCamera.orbit(2.0f, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(mGameCamera.mPosition.y, 100.0f);
    EXPECT_EQ(mGameCamera.mRotation, glm::vec3(1.0f, 0.0f, 0.0f));
    // Forward along the ground is the view direction without its downward component.
    EXPECT_NEAR(mGameCamera.mPosition.z, -40.0f + 20.0f * std::cos(1.0f), 1e-3f);
    EXPECT_NEAR(mGameCamera.mPosition.x, -10.0f, 1e-3f);
}

TEST_F(CameraTest, AZoomAfterADragFliesBackOverHome)
{
    load();
    mGameCamera.orbit(3.0f, 0.0f, 2.0f);
    ASSERT_NE(mGameCamera.mPosition, mGameCamera.mHome);
    mGameCamera.zoomIn();
    run(1050.0f);
    expectNear(mGameCamera.mPosition, {0.0f, 102.5f, -40.0f});
}

TEST_F(CameraTest, EveryFlightRestoresTheLoadedDistanceLimitAroundItsEnd)
{
    load();
    mGameCamera.mDistanceLimit = 0.5f;
    mGameCamera.flyTo({30.0f, 50.0f, 30.0f});
    EXPECT_EQ(mGameCamera.mDistanceLimit, 5.0f);
    run(2100.0f);
    // Home is now where the flight ended.
    mGameCamera.orbit(0.0f, 0.0f, 4.5f);
    expectNear(mGameCamera.mPosition, {34.5f, 50.0f, 30.0f}, 1e-3f);
    mGameCamera.orbit(0.0f, 0.0f, 1.0f);
    expectNear(mGameCamera.mPosition, {34.5f, 50.0f, 30.0f}, 1e-3f);
}

TEST_F(CameraTest, AFlightDuringAZoomContinuesFromTheZoomsParameter)
{
    load();
    mGameCamera.zoomIn();
    run(500.0f); // half of the zoom step: parameter 1.5
    mGameCamera.flyTo({20.0f, 60.0f, 10.0f});
    EXPECT_FALSE(mGameCamera.mIdle);
    // Already on the way: the flight ends after the rest of the parameter, 1.5 of 3.
    run(1050.0f);
    EXPECT_TRUE(mGameCamera.mIdle);
    EXPECT_TRUE(mGameCamera.mZoomIdle);
    expectNear(mGameCamera.mHome, {20.0f, 60.0f, 10.0f});
}

TEST_F(CameraTest, ASecondLoadKeepsTheFlightPathAtThreeNodes)
{
    load();
    mGameCamera.flyTo({10.0f, 50.0f, 0.0f});
    run(2100.0f);
    load();
    EXPECT_EQ(mGameCamera.mPath->GetNodeCount(), 3);
    // Flights still end at parameter 3 and rest at their target.
    mGameCamera.flyTo({-10.0f, 40.0f, 5.0f});
    run(2100.0f);
    EXPECT_TRUE(mGameCamera.mIdle);
    expectNear(mGameCamera.mPosition, {-10.0f, 40.0f, 5.0f});
}
