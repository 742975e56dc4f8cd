/*
 * Drives the loaded interface through its event and update calls. A sprite's centre in screen
 * percent becomes a mouse move, while a press or release carries the button alone, so a test has
 * to point first and click second. SetUp must succeed before that, as it loads the interface with
 * the recording sound player.
 */
#include "tests/screens/interface_fixture.h"

#include "tests/screens/screen_fixture.h"

namespace screens_test {

InterfaceTest::InterfaceTest(int width, int height) : mScreen(width, height) {}

void InterfaceTest::SetUp()
{
    ASSERT_TRUE(mInterface.load(&mSounds.mPlayer)) << mLog.text();
    mSounds.played();
}

float InterfaceTest::middleX(zelc::tv3du::TSprite* sprite)
{
    return sprite->mX + sprite->getWidth() / 2.0f;
}

float InterfaceTest::middleY(zelc::tv3du::TSprite* sprite)
{
    return sprite->mY + sprite->getHeight() / 2.0f;
}

void InterfaceTest::pointAt(float x, float y)
{
    mInterface.handleEvent(mouseMove(x, y));
}

void InterfaceTest::pointAt(zelc::tv3du::TSprite* sprite)
{
    pointAt(middleX(sprite), middleY(sprite));
}

bool InterfaceTest::press(zelc::MouseButton button)
{
    return mInterface.handleEvent(buttonDown(button));
}

bool InterfaceTest::release(zelc::MouseButton button)
{
    return mInterface.handleEvent(buttonUp(button));
}

void InterfaceTest::run(float seconds, float dt)
{
    // Rounds to the nearest whole frame: 1 s at 0.02 s gives about 50.5, cut to 50, where plain
    // truncation could lose a frame to float error.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i)
        mInterface.update(dt);
}

game::Order InterfaceTest::order(int uid, int productType, int toCollect) const
{
    game::Order made;
    made.mUid = uid;
    made.mAvailabilityTime = 60;
    made.mProductType = productType;
    made.mProductsToCollect = toCollect;
    return made;
}

} // namespace screens_test
