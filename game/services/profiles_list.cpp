/*
 * Keeps the profiles as sections of one config file, where a section's first entry names the save
 * file and its second holds the last-used mark. The constructor settles the folder and the path,
 * load reads the file into mFile, and the other methods work on those sections by position. A
 * stored file name becomes a path only through savePathOf, which refuses names that could reach a
 * file the profile does not own. Adding a profile writes the list at once, while deleting and
 * selecting change it in memory until save is called.
 */
#include "game/services/profiles_list.h"

#include "framework/debug_log.h"
#include "game/services/plain_file_name.h"
#include "platform/paths/paths.h"
#include "platform/win32/win_system.h"

#include <filesystem>
#include <system_error>

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace game {

namespace {

// The entry value the list reads by position, or null when the section is that short.
const std::string* valueAt(const TCfgFile::Section& section, size_t position)
{
    // The pointer leads into the section's vector, so it holds only until those entries change.
    return position < section.mEntries.size() ? &section.mEntries[position].mValue : nullptr;
}

// A hand-edited profile with only its save-file entry gets the last-used entry appended, so
// that the next save writes a complete profile; a profile without entries is left alone.
void setLastUsed(TCfgFile::Section& section, const char* value)
{
    // The mark is found by position, whatever its key says, because load reads it the same way.
    if (section.mEntries.size() >= 2)
        section.mEntries[1].mValue = value;
    else if (section.mEntries.size() == 1)
        section.mEntries.push_back({"Last used", value});
}

bool folderExists(const std::wstring& folder)
{
    // The error_code overload answers false on a failure instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(platform::resolvePath(folder), error);
}

} // namespace

ProfilesList& ProfilesList::instance()
{
    static ProfilesList list;
    return list;
}

ProfilesList::ProfilesList()
{
    OSVERSIONINFOW version{};
    // GetVersionExW needs the structure's size filled in before the call. The version is only
    // logged.
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    TDebugLog::instance()->write("<ProfilesList: Construct()> OS version %d.%d",
                                 static_cast<int>(version.dwMajorVersion),
                                 static_cast<int>(version.dwMinorVersion));

    wchar_t appData[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData) != S_OK) {
        // Without the folder there is nowhere to keep profiles: load fails and start-up stops.
        TDebugLog::instance()->write("<ProfilesList: Construct()> Application data folder not found");
        // mFolder and mPath stay empty, which is the state that load and addProfile test for.
        return;
    }
    // The closing backslash lets other code append a bare file name to mFolder.
    mFolder = std::wstring(appData) + L"\\Sorvane\\";
    // CreateDirectoryW also fails when the folder exists already, so the failure is logged only if
    // no folder is there. Construction goes on in both cases.
    if (!CreateDirectoryW(mFolder.c_str(), nullptr) && !folderExists(mFolder))
        TDebugLog::instance()->write("<ProfilesList> Creating directory FAILED");
    mPath = mFolder + L"Profiles.dat";
    // A save cut short by a kill leaves its new file beside the old one, which stays whole.
    if (int stale = platform::removeStaleReplacements(platform::narrow(mFolder)))
        TDebugLog::instance()->write(
            "<ProfilesList: Construct()> Removed %d unfinished file(s) of a cut-short save", stale);
}

bool ProfilesList::load()
{
    if (mPath.empty() || !mFile.load(mPath, true, ""))
        return false;
    mLastUsed = -1;
    // The first profile marked exactly "yes" wins, so a hand-edited file with two marks gives the
    // earlier one. Without a mark mLastUsed stays -1. mCurrent is not set here: that takes a call
    // of select or selectAt.
    for (size_t i = 0; i < mFile.mSections.size(); ++i) {
        const std::string* lastUsed = valueAt(mFile.mSections[i], 1);
        if (lastUsed && *lastUsed == "yes") {
            mLastUsed = static_cast<int>(i);
            break;
        }
    }
    return true;
}

bool ProfilesList::save()
{
    if (!mFile.save(L"", "")) {
        TDebugLog::instance()->write("<ProfilesList: save()> FAILED");
        return false;
    }
    return true;
}

// All checks and the copy of the default save come before the list is touched, so a refused name
// or a failed copy leaves the profiles as they were. The new profile is marked "no" and does not
// become current; the caller selects it.
bool ProfilesList::addProfile(const std::wstring& defaultSavePath, const std::string& name)
{
    if (name.empty())
        return false;
    std::string fileName = makeSaveFileName(name);
    if (mFolder.empty())
        return false; // no per-user folder: nothing was loaded either
    if (!isPlainFileName(fileName)) {
        TDebugLog::instance()->write(
            "<ProfilesList: addProfile()> Save file name \"%s\" is not a plain file name, profile not added",
            fileName.c_str());
        return false;
    }
    // The full count compares the name with every listed profile: with "Anna" present, "anna"
    // gives "anna_save.dat" and is refused.
    if (isTakenFileName(fileName, mFile.mSections.size())) {
        TDebugLog::instance()->write("<ProfilesList: addProfile()> Save file name \"%s\" is another "
                                     "profile's or the game's own, profile not added",
                                     fileName.c_str());
        return false;
    }
    std::wstring target = mFolder + platform::widen(fileName);
    // FALSE lets the copy replace a leftover file of that name. With an empty default path nothing
    // is copied and the profile is added all the same.
    if (!defaultSavePath.empty() && !CopyFileW(defaultSavePath.c_str(), target.c_str(), FALSE)) {
        TDebugLog::instance()->write("<ProfilesList: addProfile()> Copying default save FAILED");
        return false;
    }
    // The order of the two entries is fixed, since they are read back by position: 0 for the save
    // file, 1 for the mark.
    mFile.mSections.push_back({name, {{"Save file", fileName}, {"Last used", "no"}}});
    if (!mFile.save(L"", "")) {
        TDebugLog::instance()->write("<ProfilesList: addProfile()> Save FAILED!");
        return false;
    }
    return true;
}

void ProfilesList::resetCurrentSave(const std::wstring& defaultSavePath)
{
    if (mCurrent < 0 || defaultSavePath.empty())
        return;
    std::wstring target = savePathOf(mCurrent, "resetCurrentSave");
    // Empty means that savePathOf refused the entry and logged why, so no file is overwritten.
    if (target.empty())
        return;
    if (!CopyFileW(defaultSavePath.c_str(), target.c_str(), FALSE))
        TDebugLog::instance()->write("<ProfilesList: addProfile()> Copying default save FAILED");
}

std::string ProfilesList::makeSaveFileName(const std::string& name)
{
    // The suffix also keeps a profile called "Config" away from the game's "Config.dat": its file
    // is "Config_save.dat".
    return name + "_save.dat";
}

void ProfilesList::deleteProfile(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= mFile.mSections.size())
        return;
    // The path has to be built before the erase below, as it is read from that section. A refused
    // name deletes no file, so a profile that names another's save cannot take it along; the
    // profile itself still goes.
    std::wstring saveFile = savePathOf(index, "deleteProfile");
    if (!saveFile.empty())
        DeleteFileW(saveFile.c_str());
    // Removed by position, so a hand-edited list with two profiles of one name loses the right one.
    mFile.mSections.erase(mFile.mSections.begin() + index);
    // Erasing moves later profiles down by one. With mCurrent at 3, deleting 1 makes it 2,
    // deleting 3 makes it -1, and deleting 4 leaves it at 3.
    if (mCurrent == index)
        mCurrent = -1;
    else if (index < mCurrent)
        --mCurrent;
}

void ProfilesList::select(const std::string& name)
{
    mCurrent = -1;
    // The loop does not stop at a match, because the marks of the profiles after it must be
    // cleared as well. A name not in the list leaves no current profile.
    for (size_t i = 0; i < mFile.mSections.size(); ++i) {
        TCfgFile::Section& section = mFile.mSections[i];
        if (section.mName == name) {
            mCurrent = mLastUsed = static_cast<int>(i);
            setLastUsed(section, "yes");
        } else {
            setLastUsed(section, "no");
        }
    }
}

void ProfilesList::selectAt(int index)
{
    // An index outside the list keeps the current profile, unlike select with an unknown name,
    // which clears it.
    if (index < 0 || static_cast<size_t>(index) >= mFile.mSections.size())
        return;
    std::string name = mFile.mSections[index].mName;
    select(name);
}

std::wstring ProfilesList::getCurrentSavePath() const
{
    // The range is tested here because savePathOf indexes the list without a test.
    if (mCurrent < 0 || static_cast<size_t>(mCurrent) >= mFile.mSections.size()) {
        TDebugLog::instance()->write("<ProfilesList: getCurrentSavePath()> No current profile");
        return {};
    }
    return savePathOf(mCurrent, "getCurrentSavePath");
}

bool ProfilesList::exists(const std::string& name) const
{
    // This compares profile names, while isTakenFileName compares the stored file names; a hand
    // edit can make the two differ.
    for (const TCfgFile::Section& section : mFile.mSections)
        if (platform::sameIgnoringCase(section.mName, name))
            return true;
    return false;
}

bool ProfilesList::isTakenFileName(const std::string& fileName, size_t profiles) const
{
    for (const char* own : kOwnFiles)
        if (platform::sameIgnoringCase(fileName, own))
            return true;
    // The length test must come first: for a shorter name size() - 4 would wrap to a huge start
    // and substr would throw.
    if (fileName.size() >= 4 && platform::sameIgnoringCase(fileName.substr(fileName.size() - 4), ".new"))
        return true;
    // addProfile passes the whole count, savePathOf the profile's own index, so that a profile is
    // not compared with itself. If profiles 0 and 2 name one file, 0 gets its path and 2 is
    // refused.
    for (size_t i = 0; i < profiles && i < mFile.mSections.size(); ++i) {
        const std::string* other = valueAt(mFile.mSections[i], 0);
        if (other && platform::sameIgnoringCase(*other, fileName))
            return true;
    }
    return false;
}

std::wstring ProfilesList::savePathOf(int index, const char* caller) const
{
    // The caller must pass a position inside the list.
    const TCfgFile::Section& section = mFile.mSections[static_cast<size_t>(index)];
    const std::string* fileName = valueAt(section, 0);
    if (!fileName) {
        TDebugLog::instance()->write("<ProfilesList: %s()> Profile \"%s\" has no save file entry", caller,
                                     section.mName.c_str());
        return {};
    }
    // The entry may come from an edited file rather than from addProfile, so it is tested again at
    // each use.
    if (!isPlainFileName(*fileName)) {
        TDebugLog::instance()->write(
            "<ProfilesList: %s()> Save file name \"%s\" of profile \"%s\" is not a plain file name, refused",
            caller, fileName->c_str(), section.mName.c_str());
        return {};
    }
    // The path layer finds files ignoring case: such a name would reach another's file.
    if (isTakenFileName(*fileName, static_cast<size_t>(index))) {
        TDebugLog::instance()->write(
            "<ProfilesList: %s()> Save file name \"%s\" of profile \"%s\" is another "
            "profile's or the game's own, refused",
            caller, fileName->c_str(), section.mName.c_str());
        return {};
    }
    return mFolder + platform::widen(*fileName);
}

} // namespace game
