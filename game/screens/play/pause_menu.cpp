/*
 * Builds the pause column from a script, finds the button under a point and draws the column over
 * a tinted screen. Nothing is kept here: PauseMenuOf passes in its own panel and its array of
 * sprite pointers. Each button is loaded through a temporary heap sprite and copied into the
 * panel, and the temporaries are freed before loading ends. Hit testing and drawing then work on
 * the panel alone.
 */
#include "game/screens/play/pause_menu.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "framework/screen2d.h"
#include "game/services/c_numbers.h"
#include "platform/engine/tv_screen2d_immediate.h"

#include <new>

using zelc::gScreen2D;
using zelc::file::TCfgFile;
using zelc::tv3du::TSprite;

namespace game::pause_menu {

namespace {

const wchar_t* const menuScript = L"Data\\Scripts\\Pause Menu.dat";
// Per button: the image file, then the source rectangle x, y, width, height.
constexpr size_t entriesPerButton = 5;
// The tint: warm at the top edge, fading out towards the bottom.
constexpr uint32_t tintTop = 0x99F6DD0Du;
constexpr uint32_t tintBottomLeft = 0x00000000u;
constexpr uint32_t tintBottomRight = 0x00FFFFFFu;

void log(const char* message)
{
    zelc::TDebugLog::instance()->write("%s", message);
}

} // namespace

bool loadButtons(SlidingPanel& panel, TSprite* (&loadSprites)[buttonCount])
{
    TCfgFile script;
    if (!script.load(menuScript, false, "")) {
        log("<PauseMenu: load()> Loading config file FAILED");
        return false;
    }
    TCfgFile::Section* section = script.getSectionAt(0);
    if (!section) {
        log("<PauseMenu: load()> Unable to get main section");
        return false;
    }
    // A file too short for all three buttons is refused before any is built.
    const std::vector<TCfgFile::Entry>& entries = section->mEntries;
    // Three buttons of five entries need at least 15; button 1 reads entries 5 to 9. Further
    // entries are ignored.
    if (entries.size() < entriesPerButton * buttonCount) {
        log("<PauseMenu: load()> Loading sprite FAILED");
        return false;
    }

    for (size_t i = 0; i < buttonCount; ++i) {
        loadSprites[i] = new (std::nothrow) TSprite;
        if (!loadSprites[i]) {
            log("<PauseMenu: load()> Not enough memory to create sprites!");
            releaseSprites(loadSprites);
            return false;
        }
        const TCfgFile::Entry* button = &entries[entriesPerButton * i];
        if (!loadSprites[i]->loadTexture(button[0].mValue, textToInt(button[1].mValue),
                                         textToInt(button[2].mValue), textToInt(button[3].mValue),
                                         textToInt(button[4].mValue))) {
            log("<PauseMenu: load()> Loading sprite FAILED");
            releaseSprites(loadSprites);
            return false;
        }
        // The panel holds a copy, which is why the temporary sprites can be deleted at the end.
        panel.mSprites.push_back(*loadSprites[i]);
        panel.setPosition(panel.mX, panel.mY);
    }

    // Centred horizontally, hanging from the top edge: folded, the column lies above the screen.
    panel.setPosition(50.0f - panel.mSprites[0].getWidth() / 2.0f, 0.0f);
    releaseSprites(loadSprites);
    return true;
}

void releaseSprites(TSprite* (&loadSprites)[buttonCount])
{
    for (TSprite*& sprite : loadSprites) {
        delete sprite;
        // Nulled after the delete, so the call from the menu's destructor after loadButtons has
        // already released them does nothing.
        sprite = nullptr;
    }
}

int buttonAt(SlidingPanel& panel, glm::vec2 point)
{
    for (size_t i = 0; i < panel.mSprites.size() && i < buttonCount; ++i) {
        if (panel.mSprites[i].contains(point.x, point.y))
            return static_cast<int>(i);
    }
    return -1;
}

void draw(SlidingPanel& panel)
{
    // Both conditions are needed: while the column is still folding it is hidden but not idle, and
    // it must stay visible with its tint until the movement ends.
    if (panel.mHidden == 1 && panel.mIdle)
        return;
    gScreen2D->mScreen2D->DrawFilledBox(0.0f, 0.0f, gScreen2D->mActualWidth, gScreen2D->mActualHeight,
                                        tintTop, tintTop, tintBottomLeft, tintBottomRight);
    panel.draw();
}

} // namespace game::pause_menu
