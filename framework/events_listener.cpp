/*
 * The empty hooks let a state override just those it needs, while the three state requests are
 * passed unchanged to the one manager in gWindow, so gWindow must exist before a state calls them.
 */
#include "framework/events_listener.h"

#include "framework/window.h"

namespace zelc {

void TEventsListener::onAdded(TEventsListener*) {}

void TEventsListener::onRemoved(TEventsListener*) {}

void TEventsListener::onLeave(TEventsListener*) {}

void TEventsListener::onEnter(TEventsListener*) {}

void TEventsListener::addState(TEventsListener* state, const std::string& name)
{
    gWindow.mStateManager.addState(state, name);
}

void TEventsListener::removeState(const std::string& name)
{
    gWindow.mStateManager.removeState(name);
}

void TEventsListener::changeState(const std::string& name)
{
    gWindow.mStateManager.changeState(name);
}

} // namespace zelc
