/*
 * Maps paths with backslashes or other letter case onto the names that exist on disk, and opens,
 * reads and replaces files through them. Wide paths are first narrowed to UTF-8. Plain reads go
 * through openForReading, which accepts only regular files up to a size bound. writeFileReplacing
 * writes a temporary file beside the target and renames it over the target, so a reader meets
 * either the old content or the new. Nothing is cached: each lookup asks the disk again.
 */
#include "platform/paths/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which bytes above 127 would be where char
        // is signed.
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb))
            return false;
    }
    return true;
}

namespace {

// The entry of `folder` spelt like `name` but for letter case; empty when there is none.
std::string findIgnoringCase(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    // The folder is empty while a relative path has no component yet, which means the current
    // folder.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    if (error)
        return {};
    for (const fs::directory_entry& entry : it) {
        std::string candidate = entry.path().filename().string();
        // When several entries differ only in case, the first in directory order wins, and that
        // order is unspecified.
        if (sameIgnoringCase(candidate, name))
            return candidate;
    }
    return {};
}

} // namespace

fs::path resolvePath(std::string_view path)
{
    std::string text(path);
    for (char& c : text)
        if (c == '\\')
            c = '/';

    fs::path result;
    size_t start = 0;
    if (!text.empty() && text[0] == '/') {
        result = "/";
        start = 1;
    }
    // Once a component is missing, nothing below it can exist, so the rest is appended as spelt
    // without a lookup. "Data\Tex\new.png" with only data/tex on disk gives data/tex/new.png,
    // which suits a file about to be created.
    bool parentFound = true;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        std::string component = text.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".")
            continue;
        // Kept as it stands, not folded with the component before it: if that is a symbolic link,
        // its parent is not the folder it is named in.
        if (component == "..") {
            result /= component;
            continue;
        }
        fs::path exact = result / component;
        std::error_code error;
        // The exact spelling goes first, so it wins over a sibling in other case, and the folder
        // is listed only on a miss.
        if (!parentFound || fs::exists(exact, error)) {
            result = exact;
            continue;
        }
        std::string found = findIgnoringCase(result, component);
        if (found.empty()) {
            result = exact;
            parentFound = false;
        } else {
            result /= found;
        }
    }
    // Reached for "", "." and "./", which all mean the current folder.
    if (result.empty())
        result = ".";
    return result;
}

fs::path resolvePath(std::wstring_view path)
{
    return resolvePath(narrow(path));
}

std::string narrow(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        // Each wchar_t is taken as a whole code point, as on Linux; surrogate pairs are not
        // joined.
        auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // For example U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring widen(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        // Stands for a byte that cannot start a sequence, such as a stray continuation byte; one
        // byte is then consumed.
        char32_t code = 0xFFFD;
        size_t length = 1;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        }
        if (length > 1) {
            // A sequence cut off by the end of the text becomes one replacement character and
            // takes all the remaining bytes.
            if (i + length > text.size()) {
                code = 0xFFFD;
                length = text.size() - i;
            } else {
                for (size_t k = 1; k < length; ++k) {
                    auto next = static_cast<unsigned char>(text[i + k]);
                    if ((next & 0xC0) != 0x80) {
                        code = 0xFFFD;
                        // Stops before the offending byte so that it is read again as a start: E2
                        // 41 42 gives U+FFFD, then "AB".
                        length = k;
                        break;
                    }
                    code = (code << 6) | (next & 0x3F);
                }
            }
        }
        out += static_cast<wchar_t>(code);
        i += length;
    }
    return out;
}

int openForReading(std::string_view path, std::string* refusal)
{
    fs::path resolved = resolvePath(path);
    // Callers build the reason before this closes the descriptor, so close cannot change the errno
    // they report.
    auto refuse = [&](int fd, const std::string& why) {
        if (fd >= 0)
            ::close(fd);
        if (refusal)
            *refusal = why;
        return -1;
    };
    // Without O_NONBLOCK, opening a pipe that has no writer would wait; O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A missing file gives an empty refusal, which lets callers tell it from a file that was
    // turned down.
    if (fd < 0)
        return errno == ENOENT ? refuse(-1, "") : refuse(-1, std::strerror(errno));
    struct stat status {};
    // The checks ask the open descriptor, not the path, so they concern the very file that will be
    // read.
    if (::fstat(fd, &status) != 0)
        return refuse(fd, std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return refuse(fd, S_ISDIR(status.st_mode) ? "a folder, not a file" : "not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxReadBytes)
        return refuse(fd, "larger than " + std::to_string(kMaxReadBytes >> 20) + " MB");
    // Reading a regular file never blocks; the flag only kept the open from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* openFile(std::string_view path, const char* mode, std::string* refusal)
{
    // POSIX streams have no text mode, so "rt" becomes "r" and line ends are not converted.
    std::string binaryMode;
    for (const char* m = mode; *m; ++m)
        if (*m != 't')
            binaryMode += *m;
    // Modes that write or update, such as "w" or "r+", go straight to fopen: no size or type
    // check, and refusal is left untouched.
    if (binaryMode != "r" && binaryMode != "rb")
        return std::fopen(resolvePath(path).c_str(), binaryMode.c_str());
    int fd = openForReading(path, refusal);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and fclose closes it; on failure it is still ours
    // to close.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

std::FILE* wopenFile(std::wstring_view path, const wchar_t* mode, std::string* refusal)
{
    return openFile(narrow(path), narrow(mode).c_str(), refusal);
}

bool createIfMissing(std::wstring_view path)
{
    fs::path resolved = resolvePath(path);
    // Without O_TRUNC an existing file keeps its content. A pipe with no reader fails here instead
    // of waiting.
    int fd =
        ::open(resolved.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat status {};
    bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    return regular;
}

bool readWholeFile(std::string_view path, std::string& bytes, std::string* refusal)
{
    std::FILE* file = openFile(path, "rb", refusal);
    if (!file)
        return false;
    // Cleared only after a successful open, so a file that cannot be opened leaves the caller's
    // bytes alone. A read that fails midway leaves what it got.
    bytes.clear();
    bool ok = readStream(file, bytes);
    std::fclose(file);
    return ok;
}

bool readStream(std::FILE* file, std::string& bytes)
{
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // A file that grows while it is read stops at the bound as well.
        if (bytes.size() + got > kMaxReadBytes)
            return false;
        bytes.append(buffer, got);
    }
    // fread returns 0 both at the end and on an error; this tells them apart.
    return !std::ferror(file);
}

void dropCarriageReturns(std::string& text)
{
    // Compacts in place: out does not pass i, so no unread character is overwritten. Only the
    // return right before a newline goes: "a\r\r\nb" becomes "a\r\nb".
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        text[out++] = text[i];
    }
    text.resize(out);
}

std::string addCarriageReturns(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // Existing returns are not looked for, so the text should have bare newlines: "\r\n" would
        // become "\r\r\n".
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

bool isPathInsideTree(std::string_view path)
{
    // A leading backslash counts too, because resolvePath turns it into a slash.
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        // Whole components are compared, so "a..b" passes and "a/../b" does not.
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    // Where the path really leads, links followed, must lie in the real folder it starts in.
    std::error_code error;
    fs::path resolved = resolvePath(path);
    // Valid to dereference: resolvePath returns "." rather than an empty path.
    fs::path top = *resolved.begin();
    // A lone name such as "save.dat" is measured against the current folder, "data/a.txt" against
    // the real data folder. weakly_canonical also accepts a tail that does not exist yet.
    fs::path root =
        fs::weakly_canonical(std::next(resolved.begin()) == resolved.end() ? fs::path(".") : top, error);
    if (error)
        return false;
    fs::path real = fs::weakly_canonical(resolved, error);
    if (error)
        return false;
    // Comparing component by component keeps /g/data2 from counting as inside /g/data, which a
    // text prefix would allow.
    auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return rootEnd == root.end();
}

bool writeFileReplacing(std::string_view path, std::string_view bytes)
{
    fs::path target = resolvePath(path);
    // A read-only file stays as it is, also for root, who could write it anyway.
    struct stat status {};
    // rename needs rights on the folder, not on the file, so without this test a read-only target
    // would be replaced. A target that does not exist passes.
    if (::stat(target.c_str(), &status) == 0 &&
        ((status.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        return false;

    // It lies in the target's own folder because rename works only within one file system.
    fs::path temporary = replacementOf(target);
    int fd = createReplacement(temporary);
    if (fd < 0)
        return false;
    size_t written = 0;
    // write may take only part of the bytes, so it goes on from where it stopped. An error other
    // than an interruption ends the loop and shows as a short count.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    bool ok = written == bytes.size() && ::fsync(fd) == 0;
    // close stands first so that it runs even when ok is already false.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

fs::path replacementOf(const fs::path& target)
{
    fs::path temporary = target;
    // += extends the file name itself; /= would name an entry inside the target.
    temporary += kReplacementSuffix;
    return temporary;
}

int createReplacement(const fs::path& temporary)
{
    // A stale one, left by a save that was cut short, goes first; a link planted in its place
    // is never written through.
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if something has taken the name again since the unlink.
    return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

void syncFolderOf(const fs::path& file)
{
    fs::path folder = file.parent_path();
    // Flushing the folder makes the rename itself lasting. A bare file name has no parent path,
    // hence ".".
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Best effort: the file is already in place, a failure here cannot be undone.
    (void)::fsync(fd);
    ::close(fd);
}

bool removeStaleReplacement(std::string_view path)
{
    fs::path temporary = replacementOf(resolvePath(path));
    std::error_code error;
    // True only when something was removed; a missing file gives false.
    return !fs::is_directory(temporary, error) && ::unlink(temporary.c_str()) == 0;
}

int removeStaleReplacements(std::string_view folder)
{
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened yields an end iterator, so the result is 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(resolvePath(folder), error)) {
        const std::string name = entry.path().filename().string();
        // A name that is nothing but the suffix belongs to no target and is kept.
        if (name.size() <= kReplacementSuffix.size() || !name.ends_with(kReplacementSuffix) ||
            entry.is_directory(error))
            continue;
        if (::unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace platform
