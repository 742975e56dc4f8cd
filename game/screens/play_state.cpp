/*
 * Answers the play screen's calls with fixed results: events and frames count as handled, while
 * loading and saving report failure.
 */
#include "game/screens/play_state.h"

namespace game {

PlayState::PlayState(StoryState* storyState) : mStoryState(storyState) {}

PlayState::~PlayState() = default;

void PlayState::onEnter(TEventsListener*) {}
bool PlayState::handleEvent(const zelc::Event&)
{
    return true;
}
bool PlayState::update(float, int)
{
    return true;
}
bool PlayState::render()
{
    return true;
}
bool PlayState::loadGame(const std::wstring&, MenuState* menu)
{
    // The menu is kept before the failure is returned, so a later notice can still reach it.
    mMenuState = menu;
    return false;
}
bool PlayState::saveGame()
{
    return false;
}
void PlayState::unloadGame() {}
void PlayState::reset() {}
void PlayState::quit()
{
    // Only a request; updateQuit leaves the screen once the fade has finished.
    mQuitting = true;
}
std::string PlayState::savedText()
{
    return {};
}
std::string PlayState::ownText() const
{
    return {};
}
int PlayState::currentGoal() const
{
    return 0;
}
void PlayState::addCash(long long) {}

std::wstring timeText(uint32_t)
{
    return {};
}
int levelBonus(int, int, int)
{
    return 0;
}

} // namespace game
