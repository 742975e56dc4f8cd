// The developer editing mode: the road editor and the selected crop's boar-path editor take
// the input first and draw over the farm. Nothing in either program switches the mode on.
#include "game/screens/play/play_state.h"

#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/road.h"
#include "platform/win32/windows.h"

using zelc::Event;
using zelc::EventType;

namespace game {

bool PlayState::handleEditor(const Event& event)
{
    if (mFarm->mRoad && mFarm->mRoad->handleEditorEvent(event))
        return true;
    int selected = mFarm->mSelectedCrop;
    Crop* crop =
        selected >= 0 && selected < cropCount ? mFarm->mCrops[static_cast<size_t>(selected)] : nullptr;
    if (!crop)
        return false;
    PathModifier& path = crop->mBoar.mPathModifier;
    switch (event.mType) {
    case EventType::Char:
        // The boar attacks on its next update.
        if (event.mParam1.mInt == 'b')
            crop->mBoar.attackNow();
        break;
    case EventType::KeyDown:
        switch (event.mParam1.mInt) {
        case VK_UP:
            path.decreaseNodeX();
            break;
        case VK_DOWN:
            path.increaseNodeX();
            break;
        case VK_LEFT:
            path.decreaseNodeZ();
            break;
        case VK_RIGHT:
            path.increaseNodeZ();
            break;
        case VK_INSERT:
            path.insertNode();
            break;
        case VK_DELETE:
            path.deleteNode();
            break;
        default:
            break;
        }
        break;
    case EventType::KeyUp:
        if (event.mParam1.mInt == VK_RETURN) {
            path.savePath();
            return true;
        }
        break;
    case EventType::ButtonUp:
        path.pickNode(mMousePosition.x, mMousePosition.y);
        break;
    default:
        break;
    }
    return false;
}

void PlayState::renderEditor()
{
    if (mFarm->mRoad)
        mFarm->mRoad->drawEditor();
    int selected = mFarm->mSelectedCrop;
    if (selected >= 0 && selected < cropCount) {
        if (Crop* crop = mFarm->mCrops[static_cast<size_t>(selected)])
            crop->mBoar.mPathModifier.drawPath();
    }
}

} // namespace game
