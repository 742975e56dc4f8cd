// A game state that records every call it gets, for the state, dispatch and loop tests.
#pragma once

#include "framework/events_listener.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Each override keeps what it was given and journals it, then lets an optional hook choose the
// result. With no hook the three boolean calls return true.
class RecordingState : public zelc::TEventsListener {
public:
    // With no journal passed in, the state writes to its own. Several states given one journal
    // show the order of calls across them. The pointer may aim into this very object, so a copy
    // would go on writing to the source's journal.
    explicit RecordingState(std::string name, std::vector<std::string>* journal = nullptr)
        : mName(std::move(name)), mJournal(journal ? journal : &mOwnJournal)
    {
    }

    void onAdded(TEventsListener* current) override { note("added(" + nameOf(current) + ")"); }
    void onRemoved(TEventsListener* current) override { note("removed(" + nameOf(current) + ")"); }
    void onLeave(TEventsListener* entered) override { note("leave(" + nameOf(entered) + ")"); }
    void onEnter(TEventsListener* left) override { note("enter(" + nameOf(left) + ")"); }
    // The event is stored and journalled before the hook runs, so a hook that changes state adds
    // its leave and enter entries after this one.
    bool handleEvent(const zelc::Event& event) override
    {
        mEvents.push_back(event);
        note("event(" + std::to_string(static_cast<int>(event.mType)) + ")");
        return mOnEvent ? mOnEvent(event) : true;
    }
    bool update(float seconds, int milliseconds) override
    {
        mUpdates.push_back({seconds, milliseconds});
        note("update");
        return mOnUpdate ? mOnUpdate() : true;
    }
    bool render() override
    {
        ++mRenders;
        note("render");
        return mOnRender ? mOnRender() : true;
    }

    const std::vector<std::string>& journal() const { return *mJournal; }

    struct Update {
        float mSeconds;
        int mMilliseconds;
    };
    std::string mName;
    std::vector<zelc::Event> mEvents;
    std::vector<Update> mUpdates;
    int mRenders = 0;
    std::function<bool(const zelc::Event&)> mOnEvent;
    std::function<bool()> mOnUpdate;
    std::function<bool()> mOnRender;

private:
    // A null listener reads as "null", and one that is not a RecordingState as "?".
    static std::string nameOf(TEventsListener* state)
    {
        auto* recording = dynamic_cast<RecordingState*>(state);
        return state ? (recording ? recording->mName : "?") : "null";
    }
    void note(const std::string& what) { mJournal->push_back(mName + "." + what); }

    std::vector<std::string> mOwnJournal;
    std::vector<std::string>* mJournal;
};

} // namespace testing_support
