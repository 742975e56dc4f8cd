/*
 * Puts bytes on disk below a root folder and counts what worked and what failed. Both write
 * overloads end in the string_view one, which makes the folders, fills a temporary file and
 * renames it over the target. A step that fails reports through fail and returns false, so a file
 * is counted only after its rename.
 */
#include "tools/datagen/output.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace datagen {

bool Output::write(const std::string& relative, std::string_view bytes)
{
    const std::filesystem::path target = mRoot / relative;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        fail("cannot create folder " + target.parent_path().string() + ": " + error.message());
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    const std::filesystem::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, so an error that appears only when buffered bytes are flushed is
        // caught too.
        out.close();
        if (!out) {
            fail("cannot write " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        fail("cannot rename " + temporary.string() + ": " + error.message());
        return false;
    }
    // Taken only after the last call to fail, which locks the same non-recursive mutex and would
    // deadlock under it.
    std::lock_guard<std::mutex> hold(mLock);
    ++mFiles;
    return true;
}

bool Output::write(const std::string& relative, const std::vector<uint8_t>& bytes)
{
    return write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Output::fail(const std::string& message)
{
    std::lock_guard<std::mutex> hold(mLock);
    std::fprintf(stderr, "sorvane-datagen: %s\n", message.c_str());
    ++mFailures;
}

} // namespace datagen
