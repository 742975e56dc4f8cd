/*
 * Checks the path of a window message through TStateManager: queueMessage turns it into an Event
 * at the back of mEvents, and dispatchEvents later hands the queued events to the current state in
 * order. It also checks the registry of named states and the calls a state gets when it is added,
 * entered, left or removed. RecordingState stands in for real states, keeping the events it
 * receives and writing its calls to a shared journal, so the order across several states can be
 * compared. Most tests use a manager of their own; the last one works on the global window's
 * manager and must leave it empty.
 */
#include "framework/screen2d.h"
#include "framework/state_manager.h"
#include "framework/window.h"
#include "tests/framework/log_capture.h"
#include "tests/framework/recording_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using testing_support::RecordingState;
using zelc::Event;
using zelc::EventType;
using zelc::MouseButton;
using zelc::TStateManager;

namespace {

using Journal = std::vector<std::string>;

// One row of the table: a raw message and the event it must become. The expected parameters are
// doubles so that one type can hold both the whole numbers and the fractions.
struct Translation {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    EventType type;
    bool floats; // parameters are floats (mouse movement, size)
    double param1;
    double param2;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const Translation& translation, std::ostream* out)
{
    *out << translation.name;
}

// Gives the translation a known window of 800 x 600, which the mouse rows need because their
// positions become percentages of it.
class QueueMessage : public testing::TestWithParam<Translation> {
protected:
    void SetUp() override
    {
        // The window is global, so its mode is saved here and put back in TearDown; otherwise
        // later tests in the same process would see 800 x 600.
        gWindowMode = zelc::gWindow.mVideoMode;
        zelc::gWindow.mVideoMode.mWidth = 800;
        zelc::gWindow.mVideoMode.mHeight = 600;
        zelc::gScreen2D = new zelc::TScreen2D;
    }
    void TearDown() override
    {
        zelc::gScreen2D->destroy();
        zelc::gWindow.mVideoMode = gWindowMode;
    }
    zelc::TVideoMode gWindowMode;
};

TEST_P(QueueMessage, TranslatesByTheTable)
{
    const Translation& t = GetParam();
    TStateManager manager;
    ASSERT_TRUE(manager.queueMessage(t.message, t.wParam, t.lParam));
    // Asserted rather than expected, since back() on an empty queue is undefined.
    ASSERT_EQ(manager.mEvents.size(), 1u);
    const Event& event = manager.mEvents.back();
    EXPECT_EQ(event.mType, t.type);
    // Picks which member of the parameters to read. The second parameter is compared only for
    // mouse movement and size; the other rows check just the first.
    if (t.floats) {
        EXPECT_FLOAT_EQ(event.mParam1.mFloat, static_cast<float>(t.param1));
        EXPECT_FLOAT_EQ(event.mParam2.mFloat, static_cast<float>(t.param2));
    } else {
        EXPECT_EQ(event.mParam1.mInt, static_cast<int32_t>(t.param1));
    }
}

// Builds the wParam of a wheel message, with the signed delta in the high word. Going through
// SHORT and WORD keeps the bits of a negative delta: -240 is stored as 0xFF10.
constexpr WPARAM wheel(int delta)
{
    return MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(delta)));
}

// Wheel deltas are divided by 120 and cut toward zero, so -200 gives -1, and 60 gives 0 but still
// queues an event. Mouse positions are percentages: 400 of 800 is 50 and 150 of 600 is 25. Their
// words are read as unsigned, so 0xFFFF counts as 65535 and not -1. A size stays in pixels. The
// row names become parts of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Messages, QueueMessage,
    testing::Values(
        Translation{"Char", WM_CHAR, 'a', 0, EventType::Char, false, 97, 0},
        Translation{"CharKeepsLow16Bits", WM_CHAR, 0x1234E9, 0, EventType::Char, false, 0x34E9, 0},
        Translation{"KeyDown", WM_KEYDOWN, 0x41, 0x1E0001, EventType::KeyDown, false, 0x41, 0},
        Translation{"KeyUpEscape", WM_KEYUP, VK_ESCAPE, 0, EventType::KeyUp, false, VK_ESCAPE, 0},
        Translation{"LeftDown", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), EventType::ButtonDown, false, 1,
                    0},
        Translation{"RightDown", WM_RBUTTONDOWN, 0, 0, EventType::ButtonDown, false, 2, 0},
        Translation{"MiddleDown", WM_MBUTTONDOWN, 0, 0, EventType::ButtonDown, false, 4, 0},
        Translation{"LeftUp", WM_LBUTTONUP, 0, 0, EventType::ButtonUp, false, 1, 0},
        Translation{"RightUp", WM_RBUTTONUP, 0, 0, EventType::ButtonUp, false, 2, 0},
        Translation{"MiddleUp", WM_MBUTTONUP, 0, 0, EventType::ButtonUp, false, 4, 0},
        Translation{"WheelOneNotch", WM_MOUSEWHEEL, wheel(120), 0, EventType::Wheel, false, 1, 0},
        Translation{"WheelHalfNotchIsNone", WM_MOUSEWHEEL, wheel(60), 0, EventType::Wheel, false, 0, 0},
        Translation{"WheelBackTwo", WM_MOUSEWHEEL, wheel(-240), 0, EventType::Wheel, false, -2, 0},
        Translation{"WheelTruncatesTowardZero", WM_MOUSEWHEEL, wheel(-200), 0, EventType::Wheel, false, -1,
                    0},
        Translation{"MouseMoveInPercent", WM_MOUSEMOVE, 0, MAKELPARAM(400, 150), EventType::MouseMove, true,
                    50.0, 25.0},
        Translation{"MouseMoveUnsignedWords", WM_MOUSEMOVE, 0, MAKELPARAM(0xFFFF, 0), EventType::MouseMove,
                    true, 65535.0 * 100.0 / 800.0, 0.0},
        Translation{"Close", WM_CLOSE, 0, 0, EventType::Close, false, 0, 0},
        Translation{"SizeInPixels", WM_SIZE, SIZE_RESTORED, MAKELPARAM(1024, 768), EventType::Resize, true,
                    1024, 768},
        Translation{"Activated", WM_ACTIVATE, WA_ACTIVE, 0, EventType::FocusGained, false, 0, 0},
        Translation{"ClickActivated", WM_ACTIVATE, WA_CLICKACTIVE, 0, EventType::FocusGained, false, 0, 0},
        Translation{"Deactivated", WM_ACTIVATE, WA_INACTIVE, 0, EventType::FocusLost, false, 0, 0},
        Translation{"SetFocus", WM_SETFOCUS, 0, 0, EventType::FocusGained, false, 0, 0},
        Translation{"KillFocus", WM_KILLFOCUS, 0, 0, EventType::FocusLost, false, 0, 0}),
    [](const testing::TestParamInfo<Translation>& info) { return std::string(info.param.name); });

// The false result tells the caller that the message was not taken, and nothing may be left in the
// queue for it.
TEST(StateManager, OtherMessagesAreNotTranslated)
{
    TStateManager manager;
    // Null, quit, double click, system key down and up.
    for (UINT message : {WM_NULL, WM_QUIT, 0x0203u, 0x0104u, 0x0105u, 0x0106u})
        EXPECT_FALSE(manager.queueMessage(message, 0, 0)) << message;
    EXPECT_TRUE(manager.mEvents.empty());
}

// Key presses and clicks share one queue, so their order relative to each other survives until
// dispatch. Nothing reaches the state before dispatchEvents is called.
TEST(StateManager, DispatchesInArrivalOrder)
{
    TStateManager manager;
    RecordingState state("S");
    manager.addState(&state, "S");
    manager.changeState("S");
    // A key press: the key down, then the character translation posts.
    manager.queueMessage(WM_KEYDOWN, 0x41, 0);
    manager.queueMessage(WM_CHAR, 'a', 0);
    // Quick clicks of both buttons between two idle passes.
    manager.queueMessage(WM_LBUTTONDOWN, 0, 0);
    manager.queueMessage(WM_LBUTTONUP, 0, 0);
    manager.queueMessage(WM_RBUTTONDOWN, 0, 0);
    manager.queueMessage(WM_RBUTTONUP, 0, 0);
    EXPECT_TRUE(manager.dispatchEvents());
    // Asserted first because the checks below index the events directly.
    ASSERT_EQ(state.mEvents.size(), 6u);
    EXPECT_EQ(state.mEvents[0].mType, EventType::KeyDown);
    EXPECT_EQ(state.mEvents[0].mParam1.mInt, 0x41);
    EXPECT_EQ(state.mEvents[1].mType, EventType::Char);
    EXPECT_EQ(state.mEvents[1].mParam1.mInt, 97);
    const std::pair<EventType, MouseButton> clicks[] = {{EventType::ButtonDown, MouseButton::Left},
                                                        {EventType::ButtonUp, MouseButton::Left},
                                                        {EventType::ButtonDown, MouseButton::Right},
                                                        {EventType::ButtonUp, MouseButton::Right}};
    // The two key events come first, so the clicks start at index 2. Each press and release must
    // arrive by itself, even when a whole click happened between two dispatches.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(state.mEvents[2 + i].mType, clicks[i].first) << i;
        EXPECT_EQ(state.mEvents[2 + i].mParam1.mInt, static_cast<int>(clicks[i].second)) << i;
    }
    EXPECT_TRUE(manager.mEvents.empty());
}

// The same message three times, as a held key sends it, gives three events; the queue does not
// merge equal ones.
TEST(StateManager, AutoRepeatsQueueOneKeyDownEach)
{
    TStateManager manager;
    for (int i = 0; i < 3; ++i)
        manager.queueMessage(WM_KEYDOWN, VK_LEFT, 0x40000001);
    EXPECT_EQ(manager.mEvents.size(), 3u);
}

// With no current state, dispatchEvents still returns true but leaves the queue alone, so early
// events are not lost.
TEST(StateManager, EventsWaitForACurrentState)
{
    TStateManager manager;
    RecordingState state("S");
    manager.addState(&state, "S");
    manager.queueMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(manager.dispatchEvents());
    EXPECT_EQ(manager.mEvents.size(), 1u);
    EXPECT_TRUE(state.mEvents.empty());

    // Entering a state does not deliver the waiting event by itself; the next dispatch does.
    manager.changeState("S");
    EXPECT_TRUE(manager.dispatchEvents());
    EXPECT_EQ(state.mEvents.size(), 1u);
    EXPECT_TRUE(manager.mEvents.empty());
}

// A false from the state ends the dispatch at once and becomes its result. The event that was
// refused is already used up, while those behind it stay queued.
TEST(StateManager, FalseFromHandleEventStopsAndKeepsLaterEvents)
{
    TStateManager manager;
    RecordingState state("S");
    // Refuses only the key release, the third of the five events queued below.
    state.mOnEvent = [](const Event& event) { return event.mType != EventType::KeyUp; };
    manager.addState(&state, "S");
    manager.changeState("S");
    manager.queueMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    manager.queueMessage(WM_CHAR, 27, 0);
    manager.queueMessage(WM_KEYUP, VK_ESCAPE, 0);
    manager.queueMessage(WM_MOUSEMOVE, 0, 0);
    manager.queueMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(manager.dispatchEvents());
    // The state saw the key down, the character and the key up. The mouse movement and the close
    // remain, still in order.
    ASSERT_EQ(state.mEvents.size(), 3u);
    EXPECT_EQ(state.mEvents[2].mType, EventType::KeyUp);
    ASSERT_EQ(manager.mEvents.size(), 2u);
    EXPECT_EQ(manager.mEvents.front().mType, EventType::MouseMove);
    EXPECT_EQ(manager.mEvents.back().mType, EventType::Close);
}

// The receiver is looked up again for each event, not once per dispatch. A state may therefore
// change the state from inside its handler, and the rest of the queue goes to the new one.
TEST(StateManager, EventsAfterAStateChangeGoToTheNewState)
{
    TStateManager manager;
    Journal journal;
    RecordingState first("A", &journal);
    RecordingState second("B", &journal);
    manager.addState(&first, "A");
    manager.addState(&second, "B");
    manager.changeState("A");
    // Runs in the middle of dispatchEvents, so changeState must work while the queue is being
    // emptied.
    first.mOnEvent = [&](const Event&) {
        manager.changeState("B");
        return true;
    };
    manager.queueMessage(WM_KEYDOWN, 0x20, 0);
    manager.queueMessage(WM_KEYUP, 0x20, 0);
    EXPECT_TRUE(manager.dispatchEvents());
    ASSERT_EQ(first.mEvents.size(), 1u);
    EXPECT_EQ(first.mEvents[0].mType, EventType::KeyDown);
    ASSERT_EQ(second.mEvents.size(), 1u);
    EXPECT_EQ(second.mEvents[0].mType, EventType::KeyUp);
}

// A null state and a name already in use are both ignored, and the rejected state gets no added
// call. The text in brackets in the journal is the current state at that moment: null for the
// first, Menu once it has been entered.
TEST(StateManager, RegistrationKeepsTheFirstOfAName)
{
    TStateManager manager;
    Journal journal;
    RecordingState menu("Menu", &journal);
    RecordingState play("Play", &journal);
    RecordingState impostor("Impostor", &journal);
    manager.addState(nullptr, "Nothing");
    manager.addState(&menu, "Menu state");
    manager.changeState("Menu state");
    manager.addState(&play, "Play state");
    manager.addState(&impostor, "Menu state");
    // Names compare exactly.
    manager.addState(&impostor, "menu state");

    // Menu, Play and the impostor under its lower-case name. The names lie in a second vector at
    // the same indices as the states, so both must grow together.
    ASSERT_EQ(manager.mStates.size(), 3u);
    EXPECT_EQ(manager.mStates[0], &menu);
    EXPECT_EQ(manager.mStateNames[2], "menu state");
    // The impostor appears once although it was offered twice, which shows that the duplicate name
    // was turned down without a call.
    EXPECT_EQ(journal,
              (Journal{"Menu.added(null)", "Menu.enter(null)", "Play.added(Menu)", "Impostor.added(Menu)"}));
}

// The old state is left before the new one is entered. The journal shows in brackets the other
// side of the change: leave is given the state to come, enter the one before.
TEST(StateManager, ChangesCallLeaveThenEnter)
{
    // Must exist before the first failing change, since it catches only what is logged during its
    // life.
    testing_support::LogCapture log;
    TStateManager manager;
    Journal journal;
    RecordingState intro("Intro", &journal);
    RecordingState story("Story", &journal);
    manager.addState(&intro, "Intro state");
    manager.addState(&story, "Story state");
    // Drops the entries made by the two registrations, so only the changes are compared.
    journal.clear();

    // An unknown name is logged and changes nothing: no state becomes current and no state is
    // called.
    manager.changeState("Unknown state");
    EXPECT_EQ(manager.mCurrentState, nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_NE(log.text().find("<TStateManager: changeState()> No state named \"Unknown state\""), std::string::npos)
        << log.text();

    // The first change has nothing to leave, so it only enters, with null. Changing to the state
    // already current is a full change too, leaving and entering Story again. The unknown name at
    // the end neither leaves Story nor clears it.
    manager.changeState("Intro state");
    manager.changeState("Story state");
    manager.changeState("Story state");
    manager.changeState("Unknown state");
    EXPECT_EQ(manager.mCurrentState, &story);
    EXPECT_EQ(journal, (Journal{"Intro.enter(null)", "Intro.leave(Story)", "Story.enter(Intro)",
                                "Story.leave(Story)", "Story.enter(Story)"}));
}

// Removing a state takes it out of the registry but does not leave it or clear mCurrentState. The
// removed state can go on receiving events, so its owner must keep it alive until another becomes
// current.
TEST(StateManager, RemovalTakesTheStateOutButKeepsItCurrent)
{
    TStateManager manager;
    Journal journal;
    RecordingState a("A", &journal);
    RecordingState b("B", &journal);
    manager.addState(&a, "A");
    manager.addState(&b, "B");
    manager.changeState("A");
    journal.clear();

    // A name that is not registered is passed over, which is why the journal holds a single entry
    // afterwards.
    manager.removeState("Missing");
    manager.removeState("A");
    EXPECT_EQ(journal, (Journal{"A.removed(A)"}));
    // The state and its name go together, so B moves to index 0 in both vectors.
    ASSERT_EQ(manager.mStates.size(), 1u);
    EXPECT_EQ(manager.mStates[0], &b);
    EXPECT_EQ(manager.mStateNames, (std::vector<std::string>{"B"}));
    EXPECT_EQ(manager.mCurrentState, &a);

    // Gone from the registry: a change to its name does nothing.
    manager.changeState("A");
    EXPECT_EQ(journal.size(), 1u);
}

// The add, change and remove calls that a state offers go to the global window's manager,
// whichever state they are called on. Here each one is made mostly through the other state to show
// that the caller does not matter.
TEST(StateManager, ListenerOperationsActOnTheWindowsManager)
{
    TStateManager& manager = zelc::gWindow.mStateManager;
    Journal journal;
    RecordingState a("A", &journal);
    RecordingState b("B", &journal);
    // Called on one state, acting on any.
    a.addState(&b, "test B");
    a.addState(&a, "test A");
    b.changeState("test A");
    a.changeState("test B");
    // B stays current through both removals, which is why both removed entries in the journal name
    // it.
    EXPECT_EQ(manager.mCurrentState, &b);
    b.removeState("test A");
    b.removeState("test B");
    EXPECT_EQ(journal, (Journal{"B.added(null)", "A.added(null)", "A.enter(null)", "A.leave(B)", "B.enter(A)",
                                "A.removed(B)", "B.removed(B)"}));
    // Removal does not clear the current state, and the manager outlives this test. Without this
    // line it would keep a pointer to a local object that is about to be destroyed.
    manager.mCurrentState = nullptr;
    EXPECT_TRUE(manager.mStates.empty());
}

} // namespace
