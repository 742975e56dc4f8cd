// The five screens of the game: created and loaded in start-up's order, registered under their
// names, and released again at shutdown, only those that were made.
#pragma once

namespace zelc {
class TStateManager;
}

namespace game {

class IntroState;
class MenuState;
class PlayState;
class ShopState;
class StoryState;

struct GameStates {
    IntroState* mIntro = nullptr;
    StoryState* mStory = nullptr;
    PlayState* mPlay = nullptr;
    MenuState* mMenu = nullptr;
    ShopState* mShop = nullptr;
};

// Told the name of each screen once it is loaded (the start-up benchmark's trace).
using LoadedStep = void (*)(const char* screen, void* context);

// Intro, story, play, menu and shop, each created and loaded in turn; stops at the first load
// that fails and returns the text of its error box, or null when all are ready.
const wchar_t* createStates(GameStates& states, LoadedStep loaded = nullptr, void* context = nullptr);
// Menu, play, shop, intro and story under their state names.
void registerStates(zelc::TStateManager& manager, GameStates& states);
// Unloads what was loaded and deletes what was created, leaving every pointer null.
void releaseStates(GameStates& states);

} // namespace game
