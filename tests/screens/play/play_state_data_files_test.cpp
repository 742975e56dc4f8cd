// Every data script the play screen reads, emptied in turn in a copy of the data tree: the load
// fails (or goes on without it) and a failure's lines name the file, so that a player's or a
// packager's broken tree says where it is broken.
#include "tests/screens/play_world.h"

#include "game/farm/view/game_camera.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;
using screens_test::PlayWorld;
using screens_test::readBytes;

class PlayStateDataFilesTest : public PlayWorld {};

TEST_F(PlayStateDataFilesTest, AnEmptyScriptFailsTheLoadNamingIt)
{
    const fs::path game = SORVANE_GAME_DIR;
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::recursive_directory_iterator(game / "Data" / "Scripts"))
        if (entry.is_regular_file())
            scripts.push_back(fs::relative(entry.path(), game));
    ASSERT_FALSE(scripts.empty());
    // A copy of the tree (links would lead out of it, which the loaders refuse).
    testing_support::TempDir tree;
    fs::copy(game / "Data", tree.path() / "Data", fs::copy_options::recursive);
    int failed = 0;
    for (const fs::path& script : scripts) {
        std::string bytes = readBytes(tree.path() / script);
        std::ofstream(tree.path() / script, std::ios::binary | std::ios::trunc);
        fs::current_path(tree.path());
        writeSave(defaultText());
        size_t from = log().size();
        bool loaded = mPlay.loadGame(game::ProfilesList::instance().getCurrentSavePath(), nullptr);
        mPlay.unloadGame();
        mPlay.reset();
        delete mPlay.mCamera;
        mPlay.mCamera = nullptr;
        fs::current_path(game);
        std::ofstream(tree.path() / script, std::ios::binary | std::ios::trunc) << bytes;
        if (loaded)
            continue; // not a file the play screen needs
        ++failed;
        std::string lines = log().substr(from);
        EXPECT_NE(lines.find(script.filename().string()), std::string::npos)
            << script << " emptied: no line names it\n" << lines;
    }
    EXPECT_GT(failed, 10) << "the play screen reads its scripts";
}

} // namespace
