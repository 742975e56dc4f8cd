// The road editor's writer: the network in the layout Road::load reads, through a new file
// renamed over "Data\Scripts\Road.dat", so a failed write leaves the old network in place.
#include "game/farm/logistics/road.h"

#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/editors/editor_files.h"
#include "game/farm/support/engine_values.h"
#include "platform/paths/paths.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace game {

namespace {

// A waypoint whose type was not recognised keeps a name that reads back as not recognised.
const char* const invalidTypeName = "Invalid";

// Lets the compiler check the arguments against the format. Parameters count from 1: the format is
// the second and the values start at the third.
void appendFormatted(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

void appendFormatted(std::string& text, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The text is formatted twice, first to measure it and then to write it. A va_list is used up
    // by one pass, so the measuring pass gets its own copy.
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        size_t start = text.size();
        // The extra character is room for the terminating zero that vsnprintf writes, and the
        // second resize drops it. Adding 12 characters to a text of 100 goes to 113 and back to
        // 112.
        text.resize(start + static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data() + start, static_cast<size_t>(length) + 1, format, args);
        text.resize(start + static_cast<size_t>(length));
    }
    va_end(args);
}

const char* typeName(WaypointType type)
{
    int index = static_cast<int>(type);
    // The type serves as an index into the name table, so a value outside it must be caught before
    // the lookup.
    if (index < 0 || index >= static_cast<int>(waypointTypeNames.size()))
        return invalidTypeName;
    return waypointTypeNames[static_cast<size_t>(index)].c_str();
}

} // namespace

// The text is complete in memory before the file is touched. The order of the lines is the format,
// so a change here needs the same change in Road::load.
bool Road::save()
{
    std::string text;
    appendFormatted(text, "[Main]\nWaypoints num=%d\n\n", static_cast<int>(mWaypoints.size()));
    for (size_t i = 0; i < mWaypoints.size(); ++i) {
        const Waypoint& waypoint = mWaypoints[i];
        appendFormatted(text, "--- %d ------------------------------------------------------------\n",
                        static_cast<int>(i));
        appendFormatted(text, "Waypoint type=%s\nPosition x=%f\nPosition y=%f\nPosition z=%f\n",
                        typeName(waypoint.mType), waypoint.mPosition.x, waypoint.mPosition.y,
                        waypoint.mPosition.z);
        for (const Waypoint::Direction& direction : waypoint.mDirections) {
            // Each segment gets a block of its own, so a direction with two paths appears twice
            // under the same number.
            for (const Path& segment : direction.mPaths) {
                // A segment without a node path is written with a count of 0, which keeps the
                // count equal to the node entries that follow.
                const int nodes = segment.mNodes ? segment.mNodes->GetNodeCount() : 0;
                appendFormatted(text, "\nDirection=%d\n", direction.mId);
                appendFormatted(text, "From=%d\nTo=%d\n", segment.mFrom, segment.mTo);
                appendFormatted(text, "Path nodes=%d\n", nodes);
                for (int k = 0; k < nodes; ++k) {
                    TV_3DVECTOR node = segment.mNodes->GetNode(k);
                    appendFormatted(text, "Path node x=%f\nPath node y=%f\nPath node z=%f\n", node.x, node.y,
                                    node.z);
                }
            }
        }
    }
    return platform::writeFileReplacing(roadEditorFile, text);
}

} // namespace game
