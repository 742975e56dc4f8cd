// The best-times table: the ten fastest finished games, fastest first, kept in "HiScores.dat"
// in the per-user folder and written whole after every change.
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

    // Adds every row of "HiScores.dat" (created empty when missing) to the table, keeping the
    // ten fastest, and writes the file once when the table differs from it.
    bool load();
    // Enters a finished game and saves; a full table takes it only in place of a slower row.
    void add(const std::string& name, int hours, int minutes, int seconds);
    bool contains(const std::string& name, int hours, int minutes, int seconds) const;
    // Writes the whole table; a failed write leaves the old file as it was.
    void save();

    std::vector<HiScoreEntry> mRows;
    // The file's text for the table (before the platform's line ends).
    std::string text() const;

    static constexpr size_t maxRows = 10;
    static constexpr size_t maxNameLength = 31;

private:
    // Puts a row into the sorted table; false when it is there already or too slow for it.
    bool insert(const std::string& name, int hours, int minutes, int seconds);
};

} // namespace game
