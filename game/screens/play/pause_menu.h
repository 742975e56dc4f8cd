// The in-level menu: continue, save and quit in a column that unfolds from the top over a tinted
// screen. While open it takes every input event; the farm and the town resume once it has folded.
#pragma once

#include "framework/event.h"
#include "framework/sprite.h"
#include "game/screens/common/sliding_panel.h"
#include "platform/win32/win_messages.h"

#include <glm/vec2.hpp>

namespace game {

// The parts that do not touch the owner, shared by every owner type.
namespace pause_menu {

// Buttons by their place in the column.
constexpr int continueButton = 0;
constexpr int saveButton = 1;
constexpr int quitButton = 2;
constexpr int buttonCount = 3;

// Reads "Data\Scripts\Pause Menu.dat" and fills the panel with the three buttons, placed
// centred at the top edge; false (logged) at the first failure.
bool loadButtons(SlidingPanel& panel, zelc::tv3du::TSprite* (&loadSprites)[buttonCount]);
void releaseSprites(zelc::tv3du::TSprite* (&loadSprites)[buttonCount]);
// The first button whose rectangle holds the point, edges included; -1 for none.
int buttonAt(SlidingPanel& panel, glm::vec2 point);
// The tint over the whole screen and the column, unless the column is folded away.
void draw(SlidingPanel& panel);

} // namespace pause_menu

// Owner is the play state; it pauses the farm and the town itself when it opens the menu.
template <typename Owner> class PauseMenuOf {
public:
    explicit PauseMenuOf(Owner* owner) : mOwner(owner) {}
    ~PauseMenuOf() { releaseSprites(); }
    PauseMenuOf(const PauseMenuOf&) = delete;
    PauseMenuOf& operator=(const PauseMenuOf&) = delete;

    bool load() { return pause_menu::loadButtons(mPanel, mLoadSprites); }
    // Unfolds the column; the menu counts as open from now on even if the panel was not idle.
    void open()
    {
        mPanel.show();
        mVisible = true;
    }
    // Folds the column; the menu stays open until the fold has ended.
    void close() { mPanel.hide(); }
    // False while closed; while open, takes every event.
    bool handleEvent(const zelc::Event& event);
    // Ends the close once folded, finds the button under the pointer, moves the column.
    void update(float dt);
    void render() { pause_menu::draw(mPanel); }
    void releaseSprites() { pause_menu::releaseSprites(mLoadSprites); }

    Owner* mOwner;
    SlidingPanel mPanel;
    zelc::tv3du::TSprite* mLoadSprites[pause_menu::buttonCount] = {};
    bool mVisible = false;
    // Off the screen until the first mouse move reaches the menu.
    glm::vec2 mMousePosition{-10.0f, -10.0f};
    int mHovered = -1;
};

template <typename Owner> bool PauseMenuOf<Owner>::handleEvent(const zelc::Event& event)
{
    if (!mVisible)
        return false;
    switch (event.mType) {
    case zelc::EventType::KeyUp:
        if (event.mParam1.mInt == VK_ESCAPE)
            close();
        break;
    case zelc::EventType::ButtonUp:
        if (event.mParam1.mInt != static_cast<int>(zelc::MouseButton::Left))
            break;
        if (mHovered == pause_menu::saveButton)
            mOwner->saveAndTell();
        else if (mHovered == pause_menu::quitButton)
            mOwner->quit();
        if (mHovered != -1)
            close();
        break;
    case zelc::EventType::MouseMove:
        mMousePosition = {event.mParam1.mFloat, event.mParam2.mFloat};
        break;
    default:
        break;
    }
    return true;
}

template <typename Owner> void PauseMenuOf<Owner>::update(float dt)
{
    if (mPanel.mHidden == 1 && mPanel.mIdle && mVisible) {
        mVisible = false;
        mOwner->mFarm->resume();
        mOwner->mTown->mPaused = false;
        mOwner->mTown->updateCropProducts();
        // The play screen forgets the pointer until it moves again.
        mOwner->mMousePosition = {-10.0f, -10.0f};
    }
    mHovered = pause_menu::buttonAt(mPanel, mMousePosition);
    mPanel.update(dt);
}

class PlayState;
using PauseMenu = PauseMenuOf<PlayState>;

} // namespace game
