// The menu's frame: the background with the player's name, the best-times drawer, the panels
// with the texts drawn on their rows, and the darkening behind the information picture.
#include "game/screens/menu/menu_state.h"

#include "framework/screen2d.h"
#include "game/services/profiles_list.h"
#include "platform/engine/tv_screen2d_immediate.h"
#include "platform/paths/paths.h"

using zelc::gScreen2D;
using zelc::tv3du::TSprite;

namespace game {

namespace {

constexpr uint32_t white = 0xFFFFFFFFu;
// Black with alpha 0xEE, 238 of 255, so about 93 percent opaque: what lies behind stays faintly
// visible.
constexpr uint32_t infoShade = 0xEE000000u;
constexpr float bestTimesRowStep = 4.25f;
// In the sky right of the main buttons, above the player's name board.
constexpr float noticeY = 18.0f;
constexpr float noticeCentreX = 64.5f;
// Half the width on either side of the centre reaches from 29.5 to 99.5, just inside the right
// edge at 100.
constexpr float noticeWidth = 70.0f;

} // namespace

void MenuState::drawHiScores()
{
    if (!mDrawerSprite)
        return;
    mDrawerSprite->draw();
    // Without a font the drawer itself is still drawn, only its rows are missing.
    if (!mFont)
        return;
    float width = mDrawerSprite->getWidth();
    float x = mDrawerSprite->mX;
    float y = mDrawerSprite->mY + 0.12f * mDrawerSprite->getHeight();
    for (const HiScoreEntry& row : mHiScore.mRows) {
        mFont->draw(x + 0.1f * width, y, row.mName, white, 1.0f);
        float timeWidth = mFont->getWidth(row.mTime, 1.0f);
        // Times are aligned on their right ends, so the text width is subtracted. With x 10, width
        // 40 and a time 8 wide, the text starts at 36.2 and ends at 44.2.
        mFont->draw(x + width - 0.145f * width - timeWidth, y, row.mTime, white, 1.0f);
        y += bestTimesRowStep;
    }
}

bool MenuState::render()
{
    gScreen2D->beginFrame();
    TSprite* background = mSprites.getSprite(0);
    if (background)
        background->draw();
    // Drawn before the panels, so a panel that overlaps the warning covers it. confirmProfileName
    // has set its position.
    if (mNameWarning && mWarningSprite)
        mWarningSprite->draw();

    // Centred on a sprite, at a fraction of its height.
    auto centredOn = [this](TSprite& sprite, const std::wstring& text, float heightFactor) {
        // Uses mFont unchecked; the calls below all come after the loop's own test for a missing
        // font.
        float textWidth = mFont->getWidth(text, 1.0f);
        mFont->draw(sprite.mX + 0.5f * sprite.getWidth() - 0.5f * textWidth,
                    sprite.mY + heightFactor * sprite.getHeight(), text, white, 1.0f);
    };

    const ProfilesList& profiles = ProfilesList::instance();
    // A negative index means no current profile. That, or an index past the sections, leaves the
    // name board blank.
    if (mFont && background && profiles.mCurrent >= 0 &&
        static_cast<size_t>(profiles.mCurrent) < profiles.mFile.mSections.size()) {
        std::wstring name =
            profileRowText(profiles.mFile.mSections[static_cast<size_t>(profiles.mCurrent)].mName);
        float textWidth = mFont->getWidth(name, 1.0f);
        mFont->draw(background->mX + 0.515f * background->getWidth() - 0.5f * textWidth,
                    background->mY + 0.41f * background->getHeight(), name, white, 1.0f);
    }
    drawHiScores();

    for (int i = 0; i < menu_panel::count; ++i) {
        SlidingPanel& panel = mPanels[i];
        // The shade goes down right before the information panel, so it darkens the background and
        // the panels with a lower index but not the picture itself.
        if (i == menu_panel::information && mInfoOpen)
            gScreen2D->mScreen2D->DrawFilledBox(0.0f, 0.0f, gScreen2D->mActualWidth, gScreen2D->mActualHeight,
                                                infoShade, infoShade, infoShade, infoShade);
        panel.draw();
        // Panels need no font, so they are drawn first and only their texts are skipped.
        if (!mFont)
            continue;
        if (i == menu_panel::profiles) {
            // Bounded twice: by the sprites the panel really has and by the five names.
            for (size_t row = 0; row < panel.mSprites.size() && row < 5; ++row)
                centredOn(panel.mSprites[row], mProfileNames[row], 0.45f);
        } else if (i == menu_panel::newProfile) {
            if (mNameEntryActive && !mTypedName.empty() && panel.mSprites.size() > 1)
                centredOn(panel.mSprites[menu_sprite::new_profile::nameField], platform::widen(mTypedName), 0.45f);
        } else if (i == menu_panel::volumes && panel.mSprites.size() > 1) {
            for (size_t row = 0; row < 2; ++row) {
                TSprite& sprite = panel.mSprites[row];
                float textWidth = mFont->getWidth(mVolumeTexts[row], 1.0f);
                mFont->draw(sprite.mX + 0.7f * sprite.getWidth() - 0.5f * textWidth,
                            sprite.mY + 0.4f * sprite.getHeight(), mVolumeTexts[row], white, 1.0f);
            }
            TSprite& first = panel.mSprites[0];
            // The positions for turning a volume down and up are taken from the drawn sprite, so
            // they follow the panel as it slides. For a sprite at 30 with width 40 they are 54.8
            // and 61.2, either side of the text centred on 58.
            mVolumeDownX = first.mX + 0.62f * first.getWidth();
            mVolumeUpX = first.mX + 0.78f * first.getWidth();
        } else if (i == menu_panel::resolutions) {
            // The two lists may differ in length: spare sprites stay without text, and spare
            // resolutions are not drawn.
            for (size_t row = 0; row < panel.mSprites.size() && row < mResolutions.size(); ++row)
                centredOn(panel.mSprites[row], mResolutions[row].mText, 0.45f);
        }
    }
    // Drawn last, so the notice lies over every panel.
    if (mFont)
        mNotice.draw(*mFont, noticeY, noticeCentreX, noticeWidth);
    gScreen2D->mScreen2D->End();
    return true;
}

} // namespace game
