/*
 * Moves the engine camera along one reused path for both crop flights and zoom steps, and shifts
 * it directly for drags. mIdle and mZoomIdle mark which kind of flight is running; update() raises
 * both again when the path is finished and makes the resting point the new home, from which drags
 * are measured. load() has to succeed first, since it creates the camera and the path.
 */
#include "game/farm/view/game_camera.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/support/engine_values.h"
#include "game/farm/support/whole_number.h"
#include "platform/paths/paths.h"

#include <cmath>
#include <string>

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {

const wchar_t* const cameraFile = L"data\\scripts\\camera.dat";
constexpr size_t cameraEntries = 11;
constexpr int flightNodes = 3;

} // namespace

TCamera::TCamera() = default;
TCamera::~TCamera() = default;

bool TCamera::load()
{
    std::string path = platform::narrow(cameraFile);
    TCfgFile file;
    if (!file.load(cameraFile, false, "")) {
        TDebugLog::instance()->write("TCamera: load(): Loading camera info file \"%s\" FAILED", path.c_str());
        return false;
    }
    // A short file fails before anything is created, like a missing one.
    const TCfgFile::Section* section = file.getSectionAt(0);
    if (!section || section->mEntries.size() < cameraEntries) {
        TDebugLog::instance()->write("TCamera: load(): Camera info file \"%s\" holds %zu of its %zu entries",
                                     path.c_str(), section ? section->mEntries.size() : size_t{0},
                                     cameraEntries);
        return false;
    }

    if (!mCamera)
        mCamera = std::make_unique<CTVCamera>();
    // The flight path gets its three nodes once: a second load must not make flights longer.
    bool newPath = !mPath;
    if (newPath)
        mPath = std::make_unique<CTVPath>();

    // The order of the reads is the file's layout: three position values, three rotation values
    // and five settings, the 11 entries checked above. Text that is no number is not refused but
    // reads as 0.
    EntryReader reader(*section);
    glm::vec3 position, rotation;
    position.x = reader.nextFloat();
    position.y = reader.nextFloat();
    position.z = reader.nextFloat();
    rotation.x = reader.nextFloat();
    rotation.y = reader.nextFloat();
    rotation.z = reader.nextFloat();
    mDistanceLimit = reader.nextFloat();
    // flyTo() puts the limit back from this copy.
    mLoadedDistanceLimit = mDistanceLimit;
    mFlightSpeed = reader.nextFloat();
    mZoomSpeed = reader.nextFloat();
    mZoomStep = reader.nextFloat();
    mZoomStepCount = reader.nextInt();

    mCamera->SetPosition(position.x, position.y, position.z);
    mCamera->SetRotation(rotation.x, rotation.y, rotation.z);
    mPosition = position;
    mRotation = rotation;
    mHome = position;

    if (newPath) {
        // The nodes only have to exist here; startFlight() moves them to real points before the
        // path is attached.
        for (int i = 0; i < flightNodes; ++i)
            mPath->AddNode(TV_3DVECTOR{});
    }
    TDebugLog::instance()->write("TCamera: load(): Loading camera info SUCCEED\n");
    return true;
}

void TCamera::update()
{
    if (!mCamera)
        return;
    if (!mIdle || !mZoomIdle) {
        float parameter = mCamera->GetPathPosition();
        // With three nodes the flight ends once the parameter reaches 3.0; 2.99 still floors to 2
        // and goes on.
        if (truncateToInt(std::floor(parameter)) >= mPath->GetNodeCount()) {
            // Detached first: our engine places an attached camera at once when its parameter
            // is set, which would throw it back to the start of the flight.
            mCamera->SetPath(nullptr, true);
            mCamera->SetPathPosition(0.0f);
            mIdle = true;
            mZoomIdle = true;
            // A crop flight moves home to the new place, while a zoom step changes only its
            // height.
            mHome = cameraPosition();
        }
    }
    // Taken at rest as well, because orbit() holds the height stored here.
    mPosition = cameraPosition();
    mRotation = toVec3(mCamera->GetRotation());
}

void TCamera::startFlight(const glm::vec3& target, float speed)
{
    // Starting from where the camera is now avoids a jump. Nodes 1 and 2 share the target, so the
    // stretch between them has no length.
    mPath->MoveNode(0, mCamera->GetPosition());
    mPath->MoveNode(1, toTV(target));
    mPath->MoveNode(2, toTV(target));
    mCamera->SetPath(mPath.get(), false);
    mCamera->SetPathSpeed(speed, 1.0f, 1);
    mPath->SetClosed(false);
}

void TCamera::flyTo(const glm::vec3& target)
{
    if (!mIdle || !mCamera)
        return;
    // The height at the target becomes the lowest zoom level, as zoomOut() refuses to go below
    // index 0.
    mZoomIndex = 0;
    // The path parameter is 0 here: the previous flight's end reset it.
    startFlight(target, mFlightSpeed);
    mDistanceLimit = mLoadedDistanceLimit;
    mIdle = false;
}

void TCamera::zoomIn()
{
    if (!mCamera || !mIdle || !mZoomIdle || mZoomIndex >= mZoomStepCount)
        return;
    glm::vec3 here = cameraPosition();
    // Back over home as well: a drag may have carried the camera away from it.
    startFlight({mHome.x, here.y + mZoomStep, mHome.z}, mZoomSpeed);
    // Counted when the step starts, not when it arrives; mZoomIdle then holds back further steps
    // until update() ends this one. With a step count of 3 the index runs from 0 to 3.
    mZoomIndex += 1;
    mZoomIdle = false;
}

void TCamera::zoomOut()
{
    if (!mCamera || !mIdle || !mZoomIdle || mZoomIndex <= 0)
        return;
    glm::vec3 here = cameraPosition();
    startFlight({mHome.x, here.y - mZoomStep, mHome.z}, mZoomSpeed);
    mZoomIndex -= 1;
    mZoomIdle = false;
}

void TCamera::orbit(float forward, float up, float right)
{
    if (!mCamera)
        return;
    mPanRestore = cameraPosition();
    mCamera->MoveRelative(forward, up, right, true);
    glm::vec3 moved = cameraPosition();
    // Moving along the axes of a tilted camera also changes its height, so y goes back to the last
    // stored value.
    mCamera->SetPosition(moved.x, mPosition.y, moved.z);
    float dx = mHome.x - moved.x;
    float dz = mHome.z - moved.z;
    // Only the horizontal distance counts: dx 3 and dz 4 make 5, which a limit of 5 still allows.
    if (std::sqrt(dx * dx + dz * dz) > mDistanceLimit)
        mCamera->SetPosition(mPanRestore.x, mPanRestore.y, mPanRestore.z);
    mPosition = cameraPosition();
    mRotation = toVec3(mCamera->GetRotation());
}

glm::vec3 TCamera::cameraPosition() const
{
    return toVec3(mCamera->GetPosition());
}

} // namespace game
