// The play screen's camera: looks down on the farm, flies to a picked crop, rises and sinks in
// zoom steps, and slides while dragged, never further than a set distance from its home point.
#pragma once

#include <glm/vec3.hpp>

#include <memory>

class CTVCamera;
class CTVPath;

namespace game {

class TCamera {
public:
    TCamera();
    ~TCamera();
    TCamera(const TCamera&) = delete;
    TCamera& operator=(const TCamera&) = delete;

    // Reads "data\scripts\camera.dat" and places the engine camera; creates the engine camera
    // and the flight path on the first success.
    bool load();
    // Once per frame: ends a finished flight and takes the camera's position and rotation.
    void update();
    // Starts a flight to the point where the camera comes to rest; nothing while one runs.
    void flyTo(const glm::vec3& target);
    // One drag step along the camera's axes at a constant height; a step that would leave the
    // circle around home is undone whole.
    void orbit(float forward, float up, float right);
    // One zoom step up, away from the farm, and one step back down.
    void zoomIn();
    void zoomOut();
    // The camera has no lock in this game.
    bool isLocked() const { return false; }

    std::unique_ptr<CTVCamera> mCamera;
    glm::vec3 mPosition{0.0f};
    glm::vec3 mRotation{0.0f};
    glm::vec3 mPanRestore{0.0f};
    float mDistanceLimit = 0.0f;
    float mLoadedDistanceLimit = 0.0f;
    glm::vec3 mHome{0.0f};
    std::unique_ptr<CTVPath> mPath;
    float mFlightSpeed = 0.0f;
    bool mIdle = true;
    float mZoomSpeed = 0.0f;
    float mZoomStep = 0.0f;
    int mZoomStepCount = 0;
    int mZoomIndex = 0;
    bool mZoomIdle = true;

private:
    // Node 0 from the camera, nodes 1 and 2 at the target, path attached at `speed`.
    void startFlight(const glm::vec3& target, float speed);
    glm::vec3 cameraPosition() const;
};

} // namespace game
