// The 12-byte input record the window queues and every game state receives; its parameters are
// an int or a float according to the event type.
#pragma once

#include <cstdint>

namespace zelc {

enum class EventType : int32_t {
    Char = 3,
    KeyDown = 4,
    KeyUp = 5,
    ButtonDown = 6,
    ButtonUp = 7,
    Wheel = 8,
    MouseMove = 9,
    Close = 10,
    Resize = 11,
    FocusGained = 12,
    FocusLost = 13,
};

enum class MouseButton : int32_t {
    Left = 1,
    Right = 2,
    Middle = 4,
};

union EventParam {
    int32_t mInt;
    float mFloat;
};

struct Event {
    EventType mType;
    EventParam mParam1;
    EventParam mParam2;
};
static_assert(sizeof(Event) == 12, "an event is three 32-bit fields");

} // namespace zelc
