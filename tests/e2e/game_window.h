// The framework's window and engine for one window test: the game's folder as working folder,
// frames under build/frames, the main loop's passes, xdotool, and everything undone afterwards.
#pragma once

#include "framework/events_listener.h"
#include "framework/video_mode.h"
#include "framework/window.h"
#include "tests/e2e/gl_test_support.h"

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

// A screen the test does not drive: takes every event and frame and does nothing.
class StandInState : public zelc::TEventsListener {
public:
    bool handleEvent(const zelc::Event&) override { return true; }
    bool update(float, int) override { return true; }
    bool render() override { return true; }
};

std::string readBytes(const std::filesystem::path& path);

// Destroys the framework's window and engine and forgets the registered states (without calling
// them: they may be gone with the test) and every waiting message.
void forgetGameWindow();

// The mean colour of the square of (2 half + 1) pixels a side around a pixel, to look past
// filtering and text edges.
gltest::Rgb averageColour(const gltest::Picture& picture, int x, int y, int half);

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow() { close(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The built game's folder as working folder until close; frames go to build/frames/<frames>.
    void enterGameFolder(const std::string& frames);
    // The mode set and the window, engine and screen object created; false when that fails.
    bool open(const zelc::TVideoMode& mode);
    // The X window behind the game's window, 0 when there is none.
    unsigned long xWindow() const;
    // Destroys the window and engine, forgets the registered states and every waiting message,
    // and returns to the old working folder. Safe to call twice.
    void close();

    // Main-loop passes: every waiting message, then one idle pass (a frame); false as soon as a
    // pass ends the loop.
    bool passes(int count);
    // Passes until `done` holds; false after `seconds` or when the loop ends.
    bool passUntil(const std::function<bool()>& done, double seconds = 30.0);
    // The last presented frame as <frames>/<name>.png, read back.
    gltest::Picture frame(const std::string& name);
    const std::filesystem::path& frames() const { return mFrames; }

    zelc::TWindow::LoopClock mClock;

private:
    std::filesystem::path mFrames;
    std::filesystem::path mOldCwd;
    bool mOpen = false;
};

// Runs xdotool with the arguments; whether it succeeded.
bool xdo(const std::string& arguments);

} // namespace testing_support
