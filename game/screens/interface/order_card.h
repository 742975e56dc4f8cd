// One card of the order row along the bottom edge (picture, time bar, ready/ordered count) and
// the label a finished card leaves behind: its reward rising and fading, or a failure icon.
#pragma once

#include "framework/sprite.h"

#include <string>

namespace game {

// Card states; 1 to 4 are the order's own states and never appear on a card.
namespace card_state {
constexpr int shown = 0;
constexpr int leaving = 5;
constexpr int free = 6;
} // namespace card_state

struct OrderCard {
    zelc::tv3du::TSprite mCardSprite;
    zelc::tv3du::TSprite mProductIcon;
    zelc::tv3du::TSprite mTimeBar;
    // The order block, laid out as an order's seven numbers.
    int mOrderUid = 0;
    int mState = card_state::shown;
    int mAvailabilityTime = 0; // seconds
    int mElapsedMs = 0;
    int mProductType = -1;
    int mToCollect = 0;
    int mAvailable = 0;
    // "ready/ordered"
    std::wstring mText;
    // Time used, percent.
    float mProgress = 0.0f;
};

struct OrderResultLabel {
    wchar_t mText[16] = {};
    zelc::tv3du::TSprite mFailIcon;
    float mTextX = 0.0f;
    float mTextY = 0.0f;
    float mTextAlpha = 0.0f;
    bool mFailed = false;
};

} // namespace game
