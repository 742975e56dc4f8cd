// The message queue: the calls of win_message_queue.h.
#include "platform/win32/win_message_queue.h"

#include "platform/win32/event_translation.h"

#include "platform/win32/win_messages.h"
#include "platform/win32/win_system.h"
#include "platform/win32/window_registry.h"

#include <deque>

using namespace platform::win32;

namespace {

// A posted quit is a flag beside the deque, not an entry in it, so it can be held back behind
// waiting messages and dropMessagesFor leaves it alone.
struct Queue {
    std::deque<MSG> messages;
    bool quitPosted = false;
    AltTextFilter altText;
    int exitCode = 0;
};

Queue& queue()
{
    static Queue q;
    return q;
}

// Activation and focus follow what the window procedure was last told, so the focus event SDL
// reports after ShowWindow has already activated a window gives no second WM_ACTIVATE.
bool changesFocusState(const MSG& msg)
{
    // A handle that is no longer live has no state to compare, so its message passes.
    HWND hwnd = detail::liveWindow(msg.hwnd);
    if (!hwnd)
        return true;
    switch (msg.message) {
    case WM_ACTIVATE: {
        bool active = LOWORD(msg.wParam) != WA_INACTIVE;
        if (hwnd->active == active)
            return false;
        // The state changes as the message is queued, so a second gain in the same batch is
        // already dropped. Call this once per message.
        hwnd->active = active;
        return true;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        bool focused = msg.message == WM_SETFOCUS;
        if (hwnd->focused == focused)
            return false;
        hwnd->focused = focused;
        return true;
    }
    default:
        return true;
    }
}

// SDL gathers input once, then the loop empties its queue in batches of 64. The Alt filter must
// see each event, in order, before translation.
void pumpEvents()
{
    if (!detail::videoStarted())
        return;
    SDL_PumpEvents();
    SDL_Event events[64];
    int count;
    while ((count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            if (!queue().altText.passes(events[i]))
                continue;
            for (const MSG& msg : translateEvent(events[i], detail::lookupWindow, timeGetTime()))
                if (changesFocusState(msg))
                    queue().messages.push_back(msg);
        }
    }
}

// A null hwnd accepts every window, and a range of 0 to 0 every message; otherwise both ends of
// the range are included.
bool matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (hwnd && msg.hwnd != hwnd)
        return false;
    return (filterMin == 0 && filterMax == 0) || (msg.message >= filterMin && msg.message <= filterMax);
}

// Takes the oldest match and leaves those before it queued. Without PM_REMOVE it stays, so the
// next call finds it again.
bool takeMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    std::deque<MSG>& messages = queue().messages;
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        if (matches(*it, hwnd, filterMin, filterMax)) {
            *msg = *it;
            if (removeFlags & PM_REMOVE)
                messages.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace

namespace platform::win32::detail {

void dropMessagesFor(HWND hwnd)
{
    std::erase_if(queue().messages, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

} // namespace platform::win32::detail

// Messages already queued are served first; SDL is asked for new events only when none of them
// matches.
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg)
        return FALSE;
    if (takeMessage(msg, hwnd, filterMin, filterMax, removeFlags))
        return TRUE;
    pumpEvents();
    if (takeMessage(msg, hwnd, filterMin, filterMax, removeFlags))
        return TRUE;
    // WM_QUIT is taken whatever the filter, once nothing else is waiting.
    Queue& q = queue();
    if (q.quitPosted) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.exitCode), 0, timeGetTime(), {0, 0}};
        if (removeFlags & PM_REMOVE)
            q.quitPosted = false;
        return TRUE;
    }
    return FALSE;
}

// Only reports whether this was a key message. The WM_CHAR messages were queued during event
// translation, so making them here would double each character.
BOOL TranslateMessage(const MSG* msg)
{
    return msg && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) ? TRUE : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    return detail::sendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// No message has a default action: a WM_CLOSE passed on to here leaves the window open.
LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

// Posting twice before the quit is taken still gives one WM_QUIT, with the later exit code.
void PostQuitMessage(int exitCode)
{
    queue().quitPosted = true;
    queue().exitCode = exitCode;
}
