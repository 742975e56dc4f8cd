/*
 * Gives screen tests a private folder to run in and ready-made input events. The fixture makes a
 * temporary folder the process's working folder and empties the window's state manager, restoring
 * both at the end, so relative paths opened during a test resolve to the files its helpers wrote.
 * The event builders touch no shared state; their results can go straight to a screen's
 * handleEvent.
 */
#include "tests/screens/screen_fixture.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace screens_test {

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that did not open adds nothing here, so the result is empty, just as for an empty
    // file.
    bytes << in.rdbuf();
    return bytes.str();
}

ScreenTest::ScreenTest(int width, int height)
    : mScreen(width, height), mOldCwd(fs::current_path()), mSavedStates(zelc::gWindow.mStateManager)
{
    zelc::gWindow.mStateManager = zelc::TStateManager();
    fs::current_path(mRoot.path());
}

ScreenTest::~ScreenTest()
{
    // This body runs before the members are destroyed, so the process has left mRoot's folder by
    // then; Windows will not delete a folder that is a process's current one.
    fs::current_path(mOldCwd);
    zelc::gWindow.mStateManager = mSavedStates;
}

void ScreenTest::write(const std::string& relative, const std::string& text) const
{
    mRoot.write(relative, text);
}

void ScreenTest::image(const std::string& relative) const
{
    std::ifstream in(testing_support::fixture("images/sheet.png"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    mRoot.write(relative, bytes.str());
}

void ScreenTest::truncatedImage(const std::string& relative) const
{
    std::ifstream in(testing_support::fixture("images/sheet.png"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // 100 bytes cover the PNG signature (8) and header chunk (25), so the picture's size is still
    // readable while later data is cut off.
    mRoot.write(relative, bytes.str().substr(0, 100));
}

void ScreenTest::remove(const std::string& relative) const
{
    // Removing a file that is not there is no error.
    fs::remove(mRoot.path() / relative);
}

namespace {

zelc::Event intEvent(zelc::EventType type, int value)
{
    // The braces zero every field, so the parameters not set here are 0.
    zelc::Event event{};
    event.mType = type;
    event.mParam1.mInt = value;
    return event;
}

} // namespace

zelc::Event keyDown(int key)
{
    return intEvent(zelc::EventType::KeyDown, key);
}

zelc::Event keyUp(int key)
{
    return intEvent(zelc::EventType::KeyUp, key);
}

zelc::Event charEvent(int code)
{
    return intEvent(zelc::EventType::Char, code);
}

zelc::Event buttonDown(zelc::MouseButton button)
{
    return intEvent(zelc::EventType::ButtonDown, static_cast<int>(button));
}

zelc::Event buttonUp(zelc::MouseButton button)
{
    return intEvent(zelc::EventType::ButtonUp, static_cast<int>(button));
}

zelc::Event mouseMove(float x, float y)
{
    // Coordinates travel as floats in both parameters, so intEvent cannot build this one.
    zelc::Event event{};
    event.mType = zelc::EventType::MouseMove;
    event.mParam1.mFloat = x;
    event.mParam2.mFloat = y;
    return event;
}

zelc::Event wheel(int steps)
{
    return intEvent(zelc::EventType::Wheel, steps);
}

zelc::Event focusLost()
{
    return intEvent(zelc::EventType::FocusLost, 0);
}

zelc::Event focusGained()
{
    return intEvent(zelc::EventType::FocusGained, 0);
}

} // namespace screens_test
