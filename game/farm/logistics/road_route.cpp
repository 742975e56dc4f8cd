#include "game/farm/logistics/road.h"

#include "game/farm/support/engine_values.h"

#include <algorithm>
#include <deque>

namespace game {

bool Road::findRoute(int fromDirection, int start, int target, int& outDirection, CTVPath* outPath)
{
    mRoute.clear();
    mRoutePaths.clear();
    const int count = static_cast<int>(mWaypoints.size());
    auto onRoad = [count](int id) { return id >= 0 && id < count; };

    bool found = false;
    if (onRoad(start)) {
        // The queue holds segments, the marks are per waypoint: each waypoint is entered from
        // the first side by which the search reaches it.
        Path startSegment(fromDirection, start, fromDirection);
        std::deque<const Path*> queue{&startSegment};
        mMarks[start] = markReached;
        while (!queue.empty()) {
            const Path* segment = queue.front();
            queue.pop_front();
            mPredecessors[segment->mTo] = segment->mFrom;
            if (segment->mTo == target) {
                found = true;
                break;
            }
            for (const Waypoint::Direction& direction : mWaypoints[segment->mTo].mDirections) {
                if (direction.mId != segment->mFrom)
                    continue;
                for (const Path& next : direction.mPaths) {
                    if (mMarks[next.mTo] == markOpen) {
                        queue.push_back(&next);
                        mMarks[next.mTo] = markReached;
                    }
                }
            }
        }
    }

    if (found) {
        // Target back to start along the predecessors. A segment whose "From" is not the
        // waypoint it leaves can break the chain; such a route counts as not found.
        mRoute.push_back(target);
        while (found && mRoute.back() != start) {
            int previous = mPredecessors[mRoute.back()];
            if (!onRoad(previous) || static_cast<int>(mRoute.size()) > count)
                found = false;
            else
                mRoute.push_back(previous);
        }
        if (!found)
            mRoute.clear();
    }

    if (found) {
        mRoute.push_back(fromDirection);
        const int length = static_cast<int>(mRoute.size());
        for (int i = length - 2; i >= 1; --i) {
            const int previous = mRoute[i + 1];
            const int next = mRoute[i - 1];
            const bool firstHop = i == length - 2;
            for (const Waypoint::Direction& direction : mWaypoints[mRoute[i]].mDirections) {
                if (direction.mId != previous)
                    continue;
                for (const Path& segment : direction.mPaths) {
                    if (segment.mTo != next)
                        continue;
                    mRoutePaths.push_back(&segment);
                    // The last node is where the next segment starts; so is node 0 of every
                    // segment after the first hop.
                    const int nodes = segment.mNodes ? segment.mNodes->GetNodeCount() : 0;
                    if (nodes < 3 || !outPath)
                        continue;
                    for (int k = firstHop ? 0 : 1; k <= nodes - 2; ++k)
                        outPath->AddNode(segment.mNodes->GetNode(k));
                }
            }
        }
        outDirection = mRoute.size() >= 2 ? mRoute[1] : mRoute[0];
    }

    std::fill(mPredecessors.begin(), mPredecessors.end(), -1);
    std::fill(mMarks.begin(), mMarks.end(), markOpen);
    return found;
}

} // namespace game
