// Test entry: every run gets its own per-user folder, so no test touches the real one.
#include "platform/engine/gl/gl_frame_switches.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Tests read their frames back, also those drawn straight into the window.
    tv::gl::frameSwitches().keepPresentedFrame = true;

    std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-xdg-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 2;
    ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);

    int result = RUN_ALL_TESTS();

    std::error_code error;
    std::filesystem::remove_all(pattern, error);
    return result;
}
