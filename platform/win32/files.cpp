// The per-user folder and the file operations of win_system.h, on resolved paths.
#include "platform/paths/paths.h"
#include "platform/win32/last_error.h"
#include "platform/win32/win_system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::win32::detail::setLastError;

namespace {

bool folderExists(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Windows' code for a failed call on `path`: a missing file is told from a missing folder.
DWORD errorOf(int error, const fs::path& path)
{
    switch (error) {
    case ENOENT: {
        fs::path parent = path.parent_path();
        return parent.empty() || folderExists(parent) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_GEN_FAILURE;
    }
}

BOOL fail(DWORD code)
{
    setLastError(code);
    return FALSE;
}

// $XDG_DATA_HOME when absolute (relative values are ignored, as the XDG rules say), else
// $HOME/.local/share, else the account's home folder's; empty when none is known.
std::string dataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    std::string base;
    if (home && home[0] == '/') {
        base = home;
    } else if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) {
        base = account->pw_dir;
    }
    if (base.empty())
        return {};
    if (base.back() != '/')
        base += '/';
    return base + ".local/share";
}

// Creates every missing folder of an absolute path, private to the user as XDG asks.
bool makeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (!folderExists(prefix) && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return folderExists(path);
    }
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies the open file `in` into the new file `out`; on failure errno tells why.
bool copyContents(int in, int out)
{
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return ::fsync(out) == 0;
        if (!writeAll(out, buffer, static_cast<size_t>(got)))
            return false;
    }
}

// Puts the finished copy in place; without replacing anything when failIfExists is set.
bool moveIntoPlace(const fs::path& temporary, const fs::path& target, bool failIfExists)
{
    if (!failIfExists)
        return std::rename(temporary.c_str(), target.c_str()) == 0;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot refuse to replace: link fails on an existing name instead.
    if (::link(temporary.c_str(), target.c_str()) != 0)
        return false;
    ::unlink(temporary.c_str());
    return true;
}

} // namespace

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path)
{
    if (!path)
        return E_INVALIDARG;
    path[0] = L'\0';
    if ((folder & 0xFF) != CSIDL_APPDATA)
        return E_INVALIDARG;
    std::string home = dataHome();
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (home.empty() || !makeFolders(home))
        return E_FAIL;
    std::wstring wide = platform::widen(home);
    if (wide.size() + 1 > static_cast<size_t>(MAX_PATH))
        return E_FAIL;
    wide.copy(path, wide.size());
    path[wide.size()] = L'\0';
    return S_OK;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES)
{
    if (!path)
        return fail(ERROR_INVALID_PARAMETER);
    if (!*path)
        return fail(ERROR_PATH_NOT_FOUND);
    fs::path folder = platform::resolvePath(std::wstring_view(path));
    if (::mkdir(folder.c_str(), 0777) == 0)
        return TRUE;
    // Here a missing name is always a missing parent.
    return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : errorOf(errno, folder));
}

BOOL CopyFileW(LPCWSTR existingPath, LPCWSTR newPath, BOOL failIfExists)
{
    if (!existingPath || !newPath)
        return fail(ERROR_INVALID_PARAMETER);
    fs::path source = platform::resolvePath(std::wstring_view(existingPath));
    fs::path target = platform::resolvePath(std::wstring_view(newPath));

    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fail(errorOf(errno, source));
    struct stat status {};
    if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(in);
        return fail(ERROR_ACCESS_DENIED);
    }
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        DWORD refusal = ERROR_SUCCESS;
        if (failIfExists)
            refusal = ERROR_FILE_EXISTS;
        // A read-only file stays as it is, also for root, who could write it anyway.
        else if (S_ISDIR(existing.st_mode) || (existing.st_mode & 0222) == 0 ||
                 ::access(target.c_str(), W_OK) != 0)
            refusal = ERROR_ACCESS_DENIED;
        if (refusal != ERROR_SUCCESS) {
            ::close(in);
            return fail(refusal);
        }
    }

    fs::path temporary = platform::replacementOf(target);
    int out = platform::createReplacement(temporary);
    if (out < 0) {
        int error = errno;
        ::close(in);
        return fail(errorOf(error, target));
    }
    bool ok = ::fchmod(out, 0644) == 0 && copyContents(in, out);
    int error = errno;
    ::close(in);
    if (::close(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && !moveIntoPlace(temporary, target, failIfExists)) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(error == EEXIST ? ERROR_FILE_EXISTS : errorOf(error, target));
    }
    platform::syncFolderOf(target);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path)
{
    if (!path)
        return fail(ERROR_INVALID_PARAMETER);
    fs::path file = platform::resolvePath(std::wstring_view(path));
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0)
        return fail(errorOf(errno, file));
    if (S_ISDIR(status.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    if (::unlink(file.c_str()) != 0)
        return fail(errorOf(errno, file));
    return TRUE;
}
