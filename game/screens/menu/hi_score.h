// The best-times table: at most ten finished games, fastest first, kept in "HiScores.dat" in
// the per-user folder and written whole after every change.
#pragma once

#include <string>
#include <vector>

namespace game {

struct HiScoreEntry {
    std::wstring mName; // at most 31 characters
    std::wstring mTime; // as the menu shows it, "07:05:09"
    int mHours = 0;
    int mMinutes = 0;
    int mSeconds = 0;
};

class HiScore {
public:
    virtual ~HiScore() = default;

    // Adds every row of "HiScores.dat" (created empty when missing) to the table.
    bool load();
    // Enters a finished game, replacing the slowest row when the table is full, and saves.
    void add(const std::string& name, int hours, int minutes, int seconds);
    bool contains(const std::string& name, int hours, int minutes, int seconds) const;
    // Writes the whole table; a failed write leaves the old file as it was.
    void save();

    std::vector<HiScoreEntry> mRows;

    static constexpr size_t maxRows = 10;
    static constexpr size_t maxNameLength = 31;
};

} // namespace game
