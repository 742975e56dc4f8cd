// Full-screen story pages: the opening two after the intro, the ending after a finished game.
// A click or ten seconds turns a page; the last one fades out and the menu follows.
#pragma once

#include "framework/events_listener.h"
#include "framework/sprite_factory.h"

namespace game {

class SoundPlayer;

class StoryState : public zelc::TEventsListener {
public:
    StoryState() = default;
    StoryState(const StoryState&) = delete;
    StoryState& operator=(const StoryState&) = delete;

    // Clears the pages and gives the screen its scaling back.
    void onLeave(TEventsListener* entered) override;
    // Loads the pages again when needed and fades in the page to show.
    void onEnter(TEventsListener* left) override;
    // A left or right click turns the page; focus changes pause and resume the music.
    bool handleEvent(const zelc::Event& event) override;
    bool update(float seconds, int milliseconds) override;
    bool render() override;
    ~StoryState() override = default;

    virtual void setSoundPlayer(SoundPlayer* soundPlayer);

    // Loads the story script unless it is loaded; false (logged) when it cannot be.
    bool resume();
    // Scales the pages to the screen by page 0's size and centres them.
    void layout();

    bool mLoaded = false;
    zelc::tv3du::TSpriteFactory mPages;
    int mPage = 0;
    bool mLeaving = false;
    int mElapsed = 0;
    SoundPlayer* mSoundPlayer = nullptr;

private:
    void turnPage();
    void startLeaving();
};

} // namespace game
