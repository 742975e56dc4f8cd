// Windows-style paths ("Data\Scripts\Town.dat", any letter case) mapped to real files.
// Every file the game, the framework and the engine open goes through resolvePath.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Backslashes become slashes; each component that does not exist with exactly that spelling
// is looked up case-insensitively in its folder. A component that is found nowhere keeps the
// spelling it was given (a file about to be created, or a missing one).
std::filesystem::path resolvePath(std::string_view path);
std::filesystem::path resolvePath(std::wstring_view path);

// True when two names differ at most in letter case, as resolvePath matches them: two such
// names in one folder reach the same file.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// UTF-8 <-> wide strings (wchar_t is UTF-32 on Linux).
std::string narrow(std::wstring_view text);
std::wstring widen(std::string_view text);

// The most any reader takes from one file: far above any real one (the largest, a model, is
// half a megabyte), so that a device or a runaway file cannot exhaust memory.
inline constexpr std::uintmax_t kMaxReadBytes = 64u << 20;

// Opens a file for reading as every reader must: only a regular file of at most kMaxReadBytes,
// and without blocking on a FIFO or a device. The descriptor, or -1; a file that is there but
// refused (or cannot be opened) gives the reason in `refusal`, a missing one leaves it empty.
int openForReading(std::string_view path, std::string* refusal = nullptr);

// The C runtime's open calls on a resolved path. Mode as fopen's ("r", "wb", "rt", ...):
// the 't' of text mode is dropped, so readers that take text drop CR LF themselves
// (dropCarriageReturns) and writers of text store it (addCarriageReturns). Reading opens
// through openForReading.
std::FILE* openFile(std::string_view path, const char* mode, std::string* refusal = nullptr);
std::FILE* wopenFile(std::wstring_view path, const wchar_t* mode, std::string* refusal = nullptr);
// Creates a missing file empty, as opening it to append does, without blocking on a FIFO;
// true when there is now a regular file at the path.
bool createIfMissing(std::wstring_view path);

// The whole file as bytes; false when it cannot be opened or read, or is refused (`refusal`).
bool readWholeFile(std::string_view path, std::string& bytes, std::string* refusal = nullptr);
// The rest of an open file appended to `bytes`; false on a read error or past kMaxReadBytes.
bool readStream(std::FILE* file, std::string& bytes);
// Text mode's reading: each CR LF pair becomes LF; a lone CR stays.
void dropCarriageReturns(std::string& text);
// Text mode's writing: each LF is stored as CR LF.
std::string addCarriageReturns(std::string_view text);

// The one check of a path read from a data file: it stays inside the tree it is relative to.
// Not empty, not absolute, no ".." component, and no symbolic link on the way leads out of
// the folder it starts in (its first component, "Data"; the working folder for a bare name).
bool isPathInsideTree(std::string_view path);

// Writes a file so that it is never left half-written: the bytes go to a new file beside it
// (the name + ".new"), which is flushed, renamed over the old one, and the folder synced. An
// existing file that is not writable is left alone and the write reports false; so is a
// failed write.
bool writeFileReplacing(std::string_view path, std::string_view bytes);

// The pieces of that replacement, for the other writers of whole files (CopyFileW).
inline constexpr std::string_view kReplacementSuffix = ".new";
std::filesystem::path replacementOf(const std::filesystem::path& target);
// Creates the new file afresh (removing a stale one) and gives its descriptor, or -1.
int createReplacement(const std::filesystem::path& temporary);
// Makes a rename or a creation in the file's folder survive a power loss.
void syncFolderOf(const std::filesystem::path& file);
// Removes the ".new" files a replacement cut short left in the folder; how many went.
int removeStaleReplacements(std::string_view folder);
// Removes the ".new" file a replacement of this one file left when it was cut short; whether
// there was one.
bool removeStaleReplacement(std::string_view path);

} // namespace platform
