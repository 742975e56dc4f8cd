// A headless screen of a given size, a working folder for the "Data\..." files a test writes,
// a captured log and a state manager of the test's own, for tests of the game's screens.
#pragma once

#include "framework/event.h"
#include "framework/events_listener.h"
#include "framework/window.h"
#include "tests/framework/headless_screen.h"
#include "tests/framework/log_capture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace screens_test {

class ScreenTest : public testing::Test {
protected:
    ScreenTest(int width, int height);
    ~ScreenTest() override;

public:
    // A file below the working folder ("Data/Scripts/Story.dat").
    void write(const std::string& relative, const std::string& text) const;
    // A real image below the working folder, or the same image cut short.
    void image(const std::string& relative) const;
    void truncatedImage(const std::string& relative) const;
    void remove(const std::string& relative) const;
    std::string log() const { return mLog.text(); }

protected:
    testing_support::HeadlessScreen mScreen;
    testing_support::TempDir mRoot;
    testing_support::LogCapture mLog;

private:
    std::filesystem::path mOldCwd;
    zelc::TStateManager mSavedStates;
};

// Events as the window queues them.
zelc::Event keyDown(int key);
zelc::Event keyUp(int key);
zelc::Event charEvent(int code);
zelc::Event buttonDown(zelc::MouseButton button);
zelc::Event buttonUp(zelc::MouseButton button);
zelc::Event mouseMove(float x, float y);
zelc::Event wheel(int steps);
zelc::Event focusLost();
zelc::Event focusGained();

// The file's bytes as stored, or "" when it cannot be read.
std::string readBytes(const std::filesystem::path& path);

// A state that only counts its entries.
class StandInState : public zelc::TEventsListener {
public:
    void onEnter(TEventsListener*) override { ++mEntered; }
    bool handleEvent(const zelc::Event&) override { return true; }
    bool update(float, int) override { return true; }
    bool render() override { return true; }
    int mEntered = 0;
};

} // namespace screens_test
