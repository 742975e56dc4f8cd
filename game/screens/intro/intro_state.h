// The first screen: three logos cut from one image glide and fade across the screen one after
// another for about nine and a half seconds, then the story begins. Only focus changes are input.
#pragma once

#include "framework/events_listener.h"
#include "framework/sprite.h"

namespace game {

class SoundPlayer;

class IntroState : public zelc::TEventsListener {
public:
    // A value gliding towards its target: each step covers factor x dt of the remaining way.
    struct Slide {
        float mPosition = 0.0f;
        float mTarget = 0.0f;
        float mFactor = 0.0f;

        float advance(float dt);
    };

    IntroState() = default;
    IntroState(const IntroState&) = delete;
    IntroState& operator=(const IntroState&) = delete;

    void onLeave(TEventsListener* entered) override;
    // Focus lost and gained pause and resume the music; everything else is ignored.
    bool handleEvent(const zelc::Event& event) override;
    bool update(float seconds, int milliseconds) override;
    bool render() override;
    ~IntroState() override = default;

    // Cuts the three logos from the intro image and sets up their first movements.
    virtual bool load();
    // Releases the logos and their textures.
    virtual void unload();
    virtual void setSoundPlayer(SoundPlayer* soundPlayer);

    // Sizes and places the first logo to nearly fill the screen, and the third left of it.
    void layout();

    zelc::tv3du::TSprite* mPublisherLogo = nullptr;
    zelc::tv3du::TSprite* mProducerLogo = nullptr;
    zelc::tv3du::TSprite* mPublisherLogo2 = nullptr;
    float mApproach = 8.0f;
    int mPhaseTime = 3000;
    float mFadeInSpeed = 200.0f;
    float mFadeOutSpeed = 1000.0f;
    int mElapsed = 0;
    Slide mSlides[3];
    int mPhase = 0;
    SoundPlayer* mSoundPlayer = nullptr;

private:
    bool loadLogo(zelc::tv3du::TSprite*& logo, int x, int y, int width, int height, const char* failure);
    // The first logo's place once it has glided in, with the screen scale off.
    float centredX();
    void updatePhase(int milliseconds, float seconds);
};

} // namespace game
