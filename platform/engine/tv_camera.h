// The engine's main camera, the one scenes are drawn with: position, rotation, moves along its
// own axes, flights along a path, and the test of a point against its view volume.
#pragma once

#include "platform/engine/tv_types.h"

class CTVPath;

// Constructing one is CameraHandleInit: every CTVCamera is bound to the main camera of the
// engine. Perspective with a 60 degree vertical field of view, near 0.5, far 3000. Rotation
// (x, y, z) in radians applies roll z, then pitch x, then yaw y; positive pitch looks down.
class CTVCamera {
public:
    CTVCamera() = default;

    void SetPosition(float x, float y, float z);
    void SetRotation(float x, float y, float z);
    TV_3DVECTOR GetPosition();
    TV_3DVECTOR GetRotation();
    // Moves along the camera's own forward, up and right axes; the orientation stays.
    void MoveRelative(float forward, float up, float right, bool keepOrientation = true);

    // While a path is set the engine places the camera on it every frame (not at once: the game
    // resets the parameter before it lets go of the path); faceAlong false keeps the camera's
    // rotation. A null path ends the flight where the camera is.
    void SetPath(CTVPath* path, bool faceAlong);
    // Every frame the path parameter grows by frame milliseconds x 0.0001 x speed. The game
    // passes (speed, 1.0, 1); the other two values change nothing.
    void SetPathSpeed(float speed, float scale = 1.0f, int mode = 1);
    float GetPathPosition();
    void SetPathPosition(float position);

    // Whether a world point lies inside the view volume.
    bool IsPointInFrustum(const TV_3DVECTOR& point);
};
