/*
 * Connects window messages to the current game state. Messages are translated into events and wait
 * in mEvents until dispatchEvents hands them over, so a state handles input there and not inside
 * the window procedure. States are registered under unique names in two parallel vectors, where
 * one index stands for the same state in both. Registering a state does not make it current;
 * changeState does that and tells both states about the switch.
 */
#include "framework/state_manager.h"

#include "framework/debug_log.h"
#include "framework/events_listener.h"
#include "framework/screen2d.h"
#include "framework/window.h"

namespace zelc {

namespace {

// For event types whose first parameter is read through mInt; the second is set to 0.
Event intEvent(EventType type, int32_t param1)
{
    Event event{};
    event.mType = type;
    event.mParam1.mInt = param1;
    event.mParam2.mInt = 0;
    return event;
}

// For mouse moves and resizes, whose parameters must be read through mFloat, since both members
// share the same bytes.
Event floatEvent(EventType type, float param1, float param2)
{
    Event event{};
    event.mType = type;
    event.mParam1.mFloat = param1;
    event.mParam2.mFloat = param2;
    return event;
}

// The screen size that mouse positions are given in percent of.
void actualSize(float& width, float& height)
{
    // Until gScreen2D is made, the window's video mode supplies the size.
    if (gScreen2D) {
        width = gScreen2D->mActualWidth;
        height = gScreen2D->mActualHeight;
    } else {
        width = static_cast<float>(gWindow.mVideoMode.mWidth);
        height = static_cast<float>(gWindow.mVideoMode.mHeight);
    }
}

} // namespace

TStateManager::TStateManager()
{
    // Room made in advance, not a limit.
    mStates.reserve(32);
    mStateNames.reserve(32);
}

bool TStateManager::queueMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto low = static_cast<std::uint64_t>(lParam);
    Event event{};
    switch (message) {
    case WM_CHAR:
        event = intEvent(EventType::Char, static_cast<int32_t>(LOWORD(wParam)));
        break;
    case WM_KEYDOWN:
        // The virtual-key code. Windows repeats this message while a key is held, and the repeats
        // are queued as further KeyDown events.
        event = intEvent(EventType::KeyDown, static_cast<int32_t>(wParam));
        break;
    case WM_KEYUP:
        event = intEvent(EventType::KeyUp, static_cast<int32_t>(wParam));
        break;
    case WM_LBUTTONDOWN:
        event = intEvent(EventType::ButtonDown, static_cast<int32_t>(MouseButton::Left));
        break;
    case WM_RBUTTONDOWN:
        event = intEvent(EventType::ButtonDown, static_cast<int32_t>(MouseButton::Right));
        break;
    case WM_MBUTTONDOWN:
        event = intEvent(EventType::ButtonDown, static_cast<int32_t>(MouseButton::Middle));
        break;
    case WM_LBUTTONUP:
        event = intEvent(EventType::ButtonUp, static_cast<int32_t>(MouseButton::Left));
        break;
    case WM_RBUTTONUP:
        event = intEvent(EventType::ButtonUp, static_cast<int32_t>(MouseButton::Right));
        break;
    case WM_MBUTTONUP:
        event = intEvent(EventType::ButtonUp, static_cast<int32_t>(MouseButton::Middle));
        break;
    // One notch is 120: a delta of 240 gives 2, and -120 gives -1.
    case WM_MOUSEWHEEL:
        // Integer division truncates toward zero: a half notch is no notch.
        event = intEvent(EventType::Wheel, GET_WHEEL_DELTA_WPARAM(wParam) / 120);
        break;
    case WM_MOUSEMOVE: {
        float width = 0.0f;
        float height = 0.0f;
        actualSize(width, height);
        // The low word is x and the high word is y, in client pixels: x 960 on a 1920-pixel screen
        // becomes 50.
        event = floatEvent(EventType::MouseMove, static_cast<float>(LOWORD(low)) * 100.0f / width,
                           static_cast<float>(HIWORD(low)) * 100.0f / height);
        break;
    }
    case WM_CLOSE:
        event = intEvent(EventType::Close, 0);
        break;
    case WM_SIZE:
        // Unlike mouse positions, the new client size stays in pixels.
        event =
            floatEvent(EventType::Resize, static_cast<float>(LOWORD(low)), static_cast<float>(HIWORD(low)));
        break;
    case WM_ACTIVATE: {
        // The low word holds the activation state; the high word tells whether the window is
        // minimised and must be left out of the comparison. WM_SETFOCUS maps to the same event, so
        // a state can get FocusGained twice for one switch.
        WORD state = LOWORD(wParam);
        bool gained = state == WA_ACTIVE || state == WA_CLICKACTIVE;
        event = intEvent(gained ? EventType::FocusGained : EventType::FocusLost, 0);
        break;
    }
    case WM_SETFOCUS:
        event = intEvent(EventType::FocusGained, 0);
        break;
    case WM_KILLFOCUS:
        event = intEvent(EventType::FocusLost, 0);
        break;
    default:
        return false;
    }
    mEvents.push_back(event);
    return true;
}

bool TStateManager::dispatchEvents()
{
    // With no current state the events stay queued for the first state entered, and true keeps the
    // main loop running.
    if (!mCurrentState)
        return true;
    while (!mEvents.empty()) {
        // Looked up again for every event: a state change while handling one sends the rest
        // to the new state.
        // In arrival order, so a quick click reaches the state as a press, then a release.
        // Taken off before it is handled, so a message queued meanwhile is not lost in its place.
        Event event = mEvents.front();
        mEvents.pop_front();
        if (!mCurrentState->handleEvent(event))
            return false;
    }
    return true;
}

// Stores the pointer without taking ownership. The hook receives the current state, which is null
// before the first changeState.
void TStateManager::addState(TEventsListener* state, const std::string& name)
{
    if (!state)
        return;
    for (const std::string& taken : mStateNames)
        if (taken == name)
            return;
    mStates.push_back(state);
    mStateNames.push_back(name);
    state->onAdded(mCurrentState);
}

void TStateManager::removeState(const std::string& name)
{
    for (size_t i = 0; i < mStateNames.size(); ++i) {
        if (mStateNames[i] != name)
            continue;
        // Fetched while the index still fits both vectors; the hook is called through this
        // pointer, and the state object is not deleted here.
        TEventsListener* state = mStates[i];
        mStateNames.erase(mStateNames.begin() + static_cast<std::ptrdiff_t>(i));
        state->onRemoved(mCurrentState);
        mStates.erase(mStates.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// The old state's onLeave runs first, then the new state's onEnter, and mCurrentState moves last,
// so during both hooks it still points to the old state. On the first change there is nothing to
// leave and onEnter receives null. Naming the current state runs both hooks on it.
void TStateManager::changeState(const std::string& name)
{
    for (size_t i = 0; i < mStateNames.size(); ++i) {
        if (mStateNames[i] != name)
            continue;
        TEventsListener* next = mStates[i];
        TEventsListener* current = mCurrentState;
        if (current)
            current->onLeave(next);
        next->onEnter(current);
        mCurrentState = next;
        return;
    }
    // Nothing changes, but a misspelt name must not pass unseen.
    TDebugLog::instance()->write("<TStateManager: changeState()> No state named \"%s\"", name.c_str());
}

} // namespace zelc
