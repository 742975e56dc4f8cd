/*
 * Keeps a table of finishing times, fastest first and at most maxRows long, and mirrors it in a
 * text file in the profiles folder. load() and add() sort the rows and pass new ones to insert(),
 * which refuses duplicates and times too slow for a full table and finds the place of the rest by
 * binary search. add() saves only when a row went in, load() only when the file reads differently
 * from the table.
 */
#include "game/screens/menu/hi_score.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "game/services/c_numbers.h"
#include "game/services/profiles_list.h"
#include "platform/paths/paths.h"

#include <algorithm>

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace game {

namespace {

// The name is appended without a separator, so mFolder must end with one. load() and save() turn
// away an empty folder first.
std::wstring hiScoresPath()
{
    return ProfilesList::instance().mFolder + L"HiScores.dat";
}

// Names longer than a row holds (only a hand-edited file has them) are cut.
std::wstring rowName(const std::string& name)
{
    // Widened before it is measured, so the limit counts wide characters, not the bytes of the
    // narrow name.
    std::wstring wide = platform::widen(name);
    if (wide.size() > HiScore::maxNameLength)
        wide.resize(HiScore::maxNameLength);
    return wide;
}

std::wstring twoDigits(int value)
{
    return (value < 10 ? L"0" : L"") + std::to_wstring(value);
}

std::wstring timeText(int hours, int minutes, int seconds)
{
    return twoDigits(hours) + L":" + twoDigits(minutes) + L":" + twoDigits(seconds);
}

// Hours decide, then minutes, then seconds, so 0:59:59 comes before 1:00:00. Equal times give
// false both ways round, as std::sort and std::upper_bound require.
bool faster(const HiScoreEntry& a, const HiScoreEntry& b)
{
    if (a.mHours != b.mHours)
        return a.mHours < b.mHours;
    if (a.mMinutes != b.mMinutes)
        return a.mMinutes < b.mMinutes;
    return a.mSeconds < b.mSeconds;
}

} // namespace

bool HiScore::load()
{
    TCfgFile file;
    std::wstring path = hiScoresPath();
    if (ProfilesList::instance().mFolder.empty() || !file.load(path, true, "")) {
        TDebugLog::instance()->write("<HiScore: load()> FAILED");
        return false;
    }
    // insert() searches by halves, which works only on sorted rows.
    std::sort(mRows.begin(), mRows.end(), faster);
    for (const TCfgFile::Section& row : file.mSections) {
        const std::vector<TCfgFile::Entry>& entries = row.mEntries;
        if (entries.size() < 3) {
            // A row without its whole time is no finished game.
            TDebugLog::instance()->write("<HiScore: load()> Row \"%s\" of \"%s\" has no whole time, skipped",
                                         row.mName.c_str(), platform::narrow(path).c_str());
            continue;
        }
        // The values are taken by position, hours, minutes, seconds; their keys are not looked at.
        // text() must therefore keep writing them in that order.
        insert(row.mName, textToInt(entries[0].mValue), textToInt(entries[1].mValue),
               textToInt(entries[2].mValue));
    }
    // One write, only when the table is not what the file already says (order, rows dropped):
    // the file's own rows written out as text() writes each, with its blank line after it.
    if (!file.mSections.empty() && text() != file.toText() + "\n\n")
        save();
    return true;
}

void HiScore::add(const std::string& name, int hours, int minutes, int seconds)
{
    std::sort(mRows.begin(), mRows.end(), faster);
    if (insert(name, hours, minutes, seconds))
        save();
}

bool HiScore::insert(const std::string& name, int hours, int minutes, int seconds)
{
    // Rows already in the table are refused, so loading the same file again does not double them.
    if (contains(name, hours, minutes, seconds))
        return false;
    HiScoreEntry row{rowName(name), timeText(hours, minutes, seconds), hours, minutes, seconds};
    // Finds the place after any equal times, so an earlier row keeps its rank in a tie. In a full
    // table whose slowest time is 0:10:00, another 0:10:00 lands at the end and is refused.
    auto at = std::upper_bound(mRows.begin(), mRows.end(), row, faster);
    if (mRows.size() >= maxRows) {
        // A full table takes only a time faster than its slowest.
        if (at == mRows.end())
            return false;
        mRows.pop_back();
    }
    mRows.insert(at, row);
    return true;
}

bool HiScore::contains(const std::string& name, int hours, int minutes, int seconds) const
{
    // Cut like the stored names; otherwise an overlong name would not match its own row.
    std::wstring wide = rowName(name);
    return std::any_of(mRows.begin(), mRows.end(), [&](const HiScoreEntry& row) {
        return row.mName == wide && row.mHours == hours && row.mMinutes == minutes && row.mSeconds == seconds;
    });
}

std::string HiScore::text() const
{
    // Ann's time of 0:12:05 becomes the lines [Ann], H=0, M=12, S=5 and a blank one. The numbers
    // are written without leading zeros; only the displayed time is padded.
    std::string text;
    for (const HiScoreEntry& row : mRows)
        text += "[" + platform::narrow(row.mName) + "]\nH=" + std::to_string(row.mHours) +
                "\nM=" + std::to_string(row.mMinutes) + "\nS=" + std::to_string(row.mSeconds) + "\n\n";
    return text;
}

void HiScore::save()
{
    // A failure is only logged: the rows stay in memory, and the next save writes the whole table
    // again.
    if (ProfilesList::instance().mFolder.empty() ||
        !platform::writeFileReplacing(platform::narrow(hiScoresPath()), platform::addCarriageReturns(text())))
        TDebugLog::instance()->write("<HiScore: save()> FAILED");
}

} // namespace game
