/*
 * Builds the game's screens in the order their dependencies demand, hands them to the state
 * manager, and takes them down again. GameStates carries the pointers between the three steps and
 * is filled as creation proceeds, so after a failed load it holds exactly the screens made so far
 * and releaseStates can clear them.
 */
#include "game/app/game_states.h"

#include "framework/state_manager.h"
#include "game/screens/common/state_names.h"
#include "game/screens/intro/intro_state.h"
#include "game/screens/intro/story_state.h"
#include "game/screens/menu/menu_state.h"
#include "game/screens/play/play_state.h"
#include "game/screens/shop/shop_state.h"

#include <new>

namespace game {

const wchar_t* createStates(GameStates& states, LoadedStep loaded, void* context)
{
    // The callback is optional. Play gets no step of its own, as nothing of it is loaded here.
    auto step = [&](const char* screen) {
        if (loaded)
            loaded(screen, context);
    };
    states.mIntro = new IntroState;
    if (!states.mIntro->load())
        return L"<Game: WindMain()> Loading intro data failed";
    step("intro");

    states.mStory = new StoryState;
    if (!states.mStory->resume())
        return L"<Game: WindMain()> Loading story data failed";
    step("story");

    // The play state's game is loaded later, by the menu.
    states.mPlay = new PlayState(states.mStory);

    // Loading the menu makes the one sound player and hands it to the intro, story and play.
    states.mMenu = new MenuState(states.mPlay, states.mIntro, states.mStory);
    if (!states.mMenu->load())
        return L"<Game: WinMain()> Loading menu data FAILED";
    step("menu");

    // Must follow the menu's load, which makes the sound player passed on here.
    states.mShop = new ShopState;
    if (!states.mShop->load(states.mMenu->mSoundPlayer, states.mPlay))
        return L"<Game: WindMain()> Loading shop data failed";
    step("shop");
    return nullptr;
}

void registerStates(zelc::TStateManager& manager, GameStates& states)
{
    manager.addState(states.mMenu, state_name::menu);
    manager.addState(states.mPlay, state_name::play);
    manager.addState(states.mShop, state_name::shop);
    manager.addState(states.mIntro, state_name::intro);
    manager.addState(states.mStory, state_name::story);
}

void releaseStates(GameStates& states)
{
    // All unloading comes before the first delete, because the menu and play were given pointers
    // to other screens.
    if (states.mMenu)
        states.mMenu->unload();
    if (states.mPlay)
        states.mPlay->unloadGame();
    if (states.mIntro)
        states.mIntro->unload();
    if (states.mStory) {
        states.mStory->mPages.clear();
        states.mStory->mLoaded = false;
    }
    delete states.mMenu;
    delete states.mShop;
    delete states.mPlay;
    delete states.mIntro;
    delete states.mStory;
    // With every pointer null again, a second call does nothing.
    states = GameStates{};
}

} // namespace game
