// The menu widget: a column of sprites hung from an anchor line that unfolds downwards one
// sprite after another and folds back up in reverse order. Owners hit-test the sprites themselves.
#pragma once

#include "framework/sprite.h"

#include <vector>

namespace game {

class SlidingPanel {
public:
    // Places the column at (x, y): folded above the anchor line, or unfolded below it.
    void setPosition(float x, float y);
    // Starts unfolding a folded, idle panel; does nothing otherwise.
    void show();
    // Starts folding an unfolded, idle panel; does nothing otherwise.
    void hide();
    // One movement step, then the sprites' own fades and bobbing.
    void update(float dt);
    // Draws the column bottom sprite first, so each sprite lies over the one below it.
    void draw();

    int mHidden = 1;
    std::vector<zelc::tv3du::TSprite> mSprites;
    float mSpeed = 170.0f;
    float mX = 5.0f;
    float mY = 0.0f;
    float mOverlap = 0.03f;
    bool mShowing = false;
    bool mHiding = false;
    bool mIdle = true;
    int mCurrent = 0;

private:
    // Where sprite i stands once the column is unfolded, given where sprite i - 1 stands now.
    float unfoldedY(size_t i);
    void unfoldStep(float dt);
    void foldStep(float dt);
};

} // namespace game
