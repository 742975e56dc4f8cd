// The registry of game states by name, the current state, and the queue of input events that
// the window procedure fills and the main loop hands to the current state in arrival order.
#pragma once

#include "framework/event.h"
#include "platform/win32/windows.h"

#include <deque>
#include <string>
#include <vector>

namespace zelc {

class TEventsListener;

class TStateManager {
public:
    TStateManager();

    // Translates one window message into an event at the back of the queue; false (nothing
    // queued) for a message that is not translated.
    bool queueMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Hands the queued events to the current state, oldest first; false as soon as the state
    // returns false, leaving the later events queued.
    bool dispatchEvents();

    // A null state or a name already taken changes nothing.
    void addState(TEventsListener* state, const std::string& name);
    void removeState(const std::string& name);
    // Leaves the current state and enters the named one; an unknown name changes nothing.
    void changeState(const std::string& name);

    std::vector<TEventsListener*> mStates;
    std::vector<std::string> mStateNames;
    TEventsListener* mCurrentState = nullptr;
    std::deque<Event> mEvents;
};

} // namespace zelc
