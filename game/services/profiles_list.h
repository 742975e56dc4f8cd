// The one list of player profiles, kept as "Profiles.dat" in the per-user folder, with the
// current profile and each profile's saved-game file in that folder.
#pragma once

#include "framework/cfg_file.h"

#include <string>

namespace game {

class ProfilesList {
public:
    // The program's one list, made on first use (start-up calls this first).
    static ProfilesList& instance();

    // Finds and creates the per-user folder. The program uses instance(); tests build their own.
    ProfilesList();

    // Loads "Profiles.dat" (created empty when missing) and finds the last-used profile.
    bool load();
    // Writes the list back to the file it was loaded from.
    bool save();
    // Copies the default saved game to the new profile's file and appends and saves the profile.
    // A name whose save file is another profile's (letter case aside) is refused with a log line.
    bool addProfile(const std::wstring& defaultSavePath, const std::string& name);
    // Starts a new game for the current profile: its saved game becomes a copy of the default.
    void resetCurrentSave(const std::wstring& defaultSavePath);
    static std::string makeSaveFileName(const std::string& name);
    // Deletes the profile's saved game and removes the profile; the current profile stays current.
    void deleteProfile(int index);
    // Makes the profile of exactly that name current and marks only it as last used.
    void select(const std::string& name);
    void selectAt(int index);
    // The current profile's saved-game path; empty when there is no current profile or its
    // file name is not a plain file name.
    std::wstring getCurrentSavePath() const;
    // True when a profile has that name ignoring letter case: their save files would be one
    // file, so a new profile must have a name for which this is false.
    bool exists(const std::string& name) const;
    // The saved-game file names no profile may use: the game's own files in the folder.
    static constexpr const char* kOwnFiles[] = {"Profiles.dat", "Config.dat", "HiScores.dat"};

    zelc::file::TCfgFile mFile;
    std::wstring mFolder;
    std::wstring mPath;
    int mCurrent = -1;
    int mLastUsed = -1;

private:
    // The path of the saved game of profile `index`, or empty (with a log line naming `caller`)
    // when the profile has no save-file entry, its value is not a plain file name, or it names
    // another profile's saved game or one of the game's own files.
    std::wstring savePathOf(int index, const char* caller) const;
    // True when the file name, letter case aside, is one of kOwnFiles, a file being replaced
    // (".new"), or the save file of one of the first `profiles` profiles: of two profiles
    // naming one file, the one listed first keeps it.
    bool isTakenFileName(const std::string& fileName, size_t profiles) const;
};

} // namespace game
