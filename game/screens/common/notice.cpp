/*
 * Keeps one line of text with a countdown and draws it, scaled to its room, over a band. Each
 * update shortens the countdown and clears the text when it ends. Drawing and band() use the same
 * scale, so the box fits the text; positions are in screen percent until the box is drawn.
 */
#include "game/screens/common/notice.h"

#include "framework/screen2d.h"
#include "framework/text.h"
#include "platform/engine/tv_screen2d_immediate.h"

#include <algorithm>

namespace game {

namespace {

constexpr uint32_t bandColour = 0xD0200808u;
constexpr uint32_t textColour = 0xFFFFF0C0u;
constexpr float bandHeight = 7.0f;
constexpr float textInset = 1.5f;
// A frame of 500 ms therefore costs the notice only 100 ms.
constexpr int longestFrameMs = 100;
constexpr float sideMargin = 1.5f;

} // namespace

void Notice::show(const std::wstring& text, int ms)
{
    mText = text;
    mMsLeft = ms;
}

void Notice::clear()
{
    mText.clear();
    mMsLeft = 0;
}

void Notice::update(int ms)
{
    if (mMsLeft <= 0)
        return;
    // A frame that stalled (a load, a mode change) must not take the notice away unread.
    mMsLeft -= std::min(ms, longestFrameMs);
    if (mMsLeft <= 0)
        clear();
}

namespace {

// A text wider than its room is shrunk to fit rather than cut at the edges.
float textScale(float width, float maxWidth)
{
    // With a maxWidth of 100 the room is 97, so a text 194 wide gets scale 0.5 and one of 97 or
    // less keeps 1. The band around the wide text is then 97 plus both margins, exactly 100.
    return width > maxWidth - 2.0f * sideMargin ? (maxWidth - 2.0f * sideMargin) / width : 1.0f;
}

} // namespace

Notice::Band Notice::band(zelc::TText& font, float y, float centreX, float maxWidth) const
{
    float width = font.getWidth(mText, 1.0f);
    float half = 0.5f * width * textScale(width, maxWidth) + sideMargin;
    return {centreX - half, y, centreX + half, y + bandHeight};
}

void Notice::draw(zelc::TText& font, float y, float centreX, float maxWidth) const
{
    using zelc::gScreen2D;
    if (!shown() || !gScreen2D || !gScreen2D->mScreen2D)
        return;
    float width = font.getWidth(mText, 1.0f);
    float scale = textScale(width, maxWidth);
    Band at = band(font, y, centreX, maxWidth);
    // Pixels per percent: the box is drawn in pixels, while the text below takes percent.
    float w = gScreen2D->mActualWidth / 100.0f;
    float h = gScreen2D->mActualHeight / 100.0f;
    // Drawn before the text, which would otherwise lie under the band.
    gScreen2D->mScreen2D->DrawFilledBox(at.left * w, at.top * h, at.right * w, at.bottom * h, bandColour,
                                        bandColour, bandColour, bandColour);
    font.draw(centreX - 0.5f * width * scale, y + textInset, mText, textColour, scale);
}

} // namespace game
