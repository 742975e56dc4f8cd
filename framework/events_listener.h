// The base of every game state: the manager calls its hooks on registration and state changes
// and hands it the queued input, then its update and render; false from those ends the loop.
#pragma once

#include "framework/event.h"

#include <string>

namespace zelc {

class TEventsListener {
public:
    virtual void onAdded(TEventsListener* current);
    virtual void onRemoved(TEventsListener* current);
    virtual void onLeave(TEventsListener* entered);
    virtual void onEnter(TEventsListener* left);
    virtual bool handleEvent(const Event& event) = 0;
    virtual bool update(float seconds, int milliseconds) = 0;
    virtual bool render() = 0;
    // These act on the window's state manager, whichever state they are called on.
    virtual void addState(TEventsListener* state, const std::string& name);
    virtual void removeState(const std::string& name);
    virtual void changeState(const std::string& name);
    virtual ~TEventsListener() = default;
};

} // namespace zelc
