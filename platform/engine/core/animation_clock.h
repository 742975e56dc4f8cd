// An actor's animation list and the clock of its current animation: play, pause, stop, loop,
// finish, key frames. Key frames run at 30 per second; a range plays part of a file animation.
#pragma once

#include <string>
#include <vector>

namespace tv::core {

constexpr float kKeyFramesPerSecond = 30.0f;

struct AnimationRange {
    int clip = 0;       // the file animation it plays
    float start = 0.0f; // key frames of that file animation
    float end = 0.0f;
    std::string name;
};

class AnimationClock {
public:
    // One animation per file animation, of the given lengths in key frames; animation 0 is
    // selected, stopped at key frame 0, looping.
    void reset(const std::vector<float>& clipLengths);

    int add(int source, float start, float end, std::string name);
    int count() const { return static_cast<int>(mRanges.size()); }
    float length(int index) const;
    const std::vector<AnimationRange>& ranges() const { return mRanges; }

    void play(float speed);
    void pause();
    void stop();
    bool select(int index);
    int current() const { return mCurrent; }
    void setLoop(bool loop) { mLoop = loop; }
    bool loop() const { return mLoop; }
    bool finished() const { return mState == State::Finished; }
    bool playing() const { return mState == State::Playing; }

    float keyFrame() const { return mKeyFrame; }
    void setKeyFrame(float frame);
    void advance(float milliseconds);

    // The file animation shown now and the key frame in it; clip -1 without animations.
    int clip() const;
    float clipKeyFrame() const;

    // Copies the list, the current animation and the loop flag; the copy stands stopped.
    void copyListFrom(const AnimationClock& other);

private:
    enum class State { Stopped, Playing, Paused, Finished };

    std::vector<AnimationRange> mRanges;
    int mCurrent = 0;
    float mKeyFrame = 0.0f;
    float mSpeed = 1.0f;
    bool mLoop = true;
    State mState = State::Stopped;
};

} // namespace tv::core
