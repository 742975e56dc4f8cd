/*
 * Ties a folder's life to an object: the constructor makes it under a unique name, and the
 * destructor deletes it with its contents.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
}

TempDir::~TempDir()
{
    std::error_code error;
    // The error_code form keeps the destructor from throwing.
    std::filesystem::remove_all(mPath, error);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& content) const
{
    std::filesystem::path file = mPath / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
    return file;
}

} // namespace testing_support
