// What the developer editors' writes leave when cut short: the ".new" files beside the road
// network and the boar's path go at the next start, and nothing else does.
#include "game/farm/editors/editor_files.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(EditorFiles, LeftoversOfACutWriteAreRemovedAndTheFilesKept)
{
    testing_support::TempDir work;
    fs::path old = fs::current_path();
    fs::current_path(work.path());
    work.write("Data/Scripts/Road.dat", "road");
    work.write("Data/Scripts/Road.dat.new", "half a ro");
    work.write("Boar path.txt", "path");
    work.write("Boar path.txt.new", "half a pa");
    work.write("Data/Scripts/Town.dat.new", "not an editor's");
    EXPECT_EQ(game::removeEditorLeftovers(), 2);
    EXPECT_FALSE(fs::exists("Data/Scripts/Road.dat.new"));
    EXPECT_FALSE(fs::exists("Boar path.txt.new"));
    EXPECT_TRUE(fs::exists("Data/Scripts/Road.dat"));
    EXPECT_TRUE(fs::exists("Boar path.txt"));
    EXPECT_TRUE(fs::exists("Data/Scripts/Town.dat.new"));
    // Nothing left: nothing to do.
    EXPECT_EQ(game::removeEditorLeftovers(), 0);
    fs::current_path(old);
}
