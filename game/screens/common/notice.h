// A line that tells the player what went wrong (a game not saved, a saved game not loaded),
// drawn over a dark band across the screen until its time runs out.
#pragma once

#include <string>

namespace zelc {
class TText;
}

namespace game {

class Notice {
public:
    // Shows the text for `ms` milliseconds, replacing what was shown.
    void show(const std::wstring& text, int ms = 8000);
    void clear();
    void update(int ms);
    bool shown() const { return mMsLeft > 0 && !mText.empty(); }
    // A band from `y` (screen percent) down, centred on `centreX` and at most `maxWidth` wide,
    // with the text in it; nothing when not shown.
    void draw(zelc::TText& font, float y, float centreX = 50.0f, float maxWidth = 100.0f) const;
    // Where draw() puts the band, in screen percent.
    struct Band {
        float left, top, right, bottom;
    };
    Band band(zelc::TText& font, float y, float centreX = 50.0f, float maxWidth = 100.0f) const;

    std::wstring mText;
    int mMsLeft = 0;
};

} // namespace game
