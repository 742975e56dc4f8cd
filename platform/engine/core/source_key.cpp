/*
 * Joins a file's absolute path, size and last write time into one key, or returns an empty string
 * once any step fails.
 */
#include "platform/engine/core/source_key.h"

#include "platform/paths/paths.h"

#include <filesystem>
#include <system_error>

namespace tv::core {

std::string sourceKey(std::string_view path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = fs::absolute(platform::resolvePath(path), error);
    if (error)
        return {};
    const auto size = fs::file_size(file, error);
    if (error)
        return {};
    const auto changed = fs::last_write_time(file, error);
    if (error)
        return {};
    // The path must come first: ModelShelf::keep reads it back as the text before the first
    // newline.
    return file.string() + '\n' + std::to_string(size) + '\n' +
           std::to_string(changed.time_since_epoch().count());
}

} // namespace tv::core
