#include "game/screens/common/notice.h"

#include "framework/screen2d.h"
#include "framework/text.h"
#include "platform/engine/tv_screen2d_immediate.h"

namespace game {

namespace {

constexpr uint32_t bandColour = 0xD0200808u;
constexpr uint32_t textColour = 0xFFFFF0C0u;
constexpr float bandHeight = 7.0f;
constexpr float textInset = 1.5f;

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
    mMsLeft -= ms;
    if (mMsLeft <= 0)
        clear();
}

void Notice::draw(zelc::TText& font, float y) const
{
    using zelc::gScreen2D;
    if (!shown() || !gScreen2D || !gScreen2D->mScreen2D)
        return;
    float top = gScreen2D->mActualHeight * y / 100.0f;
    float bottom = gScreen2D->mActualHeight * (y + bandHeight) / 100.0f;
    gScreen2D->mScreen2D->DrawFilledBox(0.0f, top, gScreen2D->mActualWidth, bottom, bandColour, bandColour,
                                        bandColour, bandColour);
    // A text wider than the screen is shrunk to fit rather than cut at the edges.
    float scale = 1.0f;
    float width = font.getWidth(mText, 1.0f);
    if (width > 96.0f)
        scale = 96.0f / width;
    font.draw(50.0f - 0.5f * width * scale, y + textInset, mText, textColour, scale);
}

} // namespace game
