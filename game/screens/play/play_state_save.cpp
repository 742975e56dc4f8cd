// Writing the game back to the current profile's saved game.
#include "game/screens/play/play_state.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "framework/scramble_key.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/town.h"
#include "game/farm/saved/entry_writer.h"
#include "game/screens/interface/tutorial.h"
#include "game/services/profiles_list.h"
#include "platform/paths/paths.h"

#include <filesystem>
#include <system_error>

using zelc::TDebugLog;

namespace game {

namespace {

// Whether a new file could take the place of the one at `path`: the folder exists and the file,
// when there is one, is not read-only (a read-only saved game is the player's and stays).
bool canReplace(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target = platform::resolvePath(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (!fs::is_directory(folder, error))
        return false;
    fs::file_status status = fs::status(target, error);
    if (!fs::exists(status))
        return true;
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return fs::is_regular_file(status) && (status.permissions() & writable) != fs::perms::none;
}

} // namespace

void PlayState::save(EntryWriter& out) const
{
    bool finished = mTown && mFarm && mTown->mPlayerGoal >= 0 &&
                    static_cast<size_t>(mTown->mPlayerGoal) + 1 == mTown->mGoals.size() &&
                    mFarm->mCash >= currentGoal();
    out.section("Camera");
    out.entry("Center at", mFarm ? mFarm->mSelectedCrop : -1);
    out.blankLine();
    out.section("Game");
    out.entry("Level time", mLevelTimeMs);
    out.entry("Game time", mGameTimeS);
    out.yesNo("Game finished", finished);
    out.entry("Level won", static_cast<int>(mLevelWon));
    // The saved game's last line has no line end.
    out.endWithoutLineEnd();
}

std::string PlayState::savedText()
{
    std::string text;
    EntryWriter out(text);
    if (mFarm)
        mFarm->save(out);
    if (mTown)
        mTown->save(out);
    if (mTutorial)
        mTutorial->save(out);
    save(out);
    return text;
}

bool PlayState::saveGame()
{
    TDebugLog::instance()->write("<CPlayState: saveGame()>");
    std::string path = platform::narrow(ProfilesList::instance().getCurrentSavePath());
    if (path.empty() || !canReplace(path)) {
        TDebugLog::instance()->write("<PlayState: save()> Unable to open a file %s", path.c_str());
        return false;
    }
    std::string text = savedText();
    zelc::file::TCfgFile::scramble(text.data(), text.size(), std::string(zelc::file::kScrambleKey),
                                   text.data());
    // A new file beside the old one, synced and renamed over it: a failure leaves the old game.
    if (!platform::writeFileReplacing(path, text)) {
        TDebugLog::instance()->write("<PlayState: save()> Unable to save farm data, file %s", path.c_str());
        return false;
    }
    mLeaveUnsaved = false;
    return true;
}

bool PlayState::saveAndTell()
{
    if (saveGame())
        return true;
    mNotice.show(notSavedNotice);
    return false;
}

} // namespace game
