// Windows-style paths ("Data\Scripts\Town.dat", any letter case) mapped to real files.
// Every file the game, the framework and the engine open goes through resolvePath.
#pragma once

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

// UTF-8 <-> wide strings (wchar_t is UTF-32 on Linux).
std::string narrow(std::wstring_view text);
std::wstring widen(std::string_view text);

// The C runtime's open calls on a resolved path. Mode as fopen's ("r", "wb", "rt", ...):
// the 't' of text mode is dropped, so readers that take text drop CR LF themselves
// (dropCarriageReturns) and writers of text store it (addCarriageReturns).
std::FILE* openFile(std::string_view path, const char* mode);
std::FILE* wopenFile(std::wstring_view path, const wchar_t* mode);

// The whole file as bytes; false when it cannot be opened or read.
bool readWholeFile(std::string_view path, std::string& bytes);
// The rest of an open file appended to `bytes`; false on a read error.
bool readStream(std::FILE* file, std::string& bytes);
// Text mode's reading: each CR LF pair becomes LF; a lone CR stays.
void dropCarriageReturns(std::string& text);
// Text mode's writing: each LF is stored as CR LF.
std::string addCarriageReturns(std::string_view text);

// A path read from a data file stays inside the tree it is relative to: not empty, not
// absolute, no ".." component.
bool isPathInsideTree(std::string_view path);

// Writes a file so that it is never left half-written: the bytes go to a new file beside it,
// which is flushed and renamed over the old one. An existing file that is not writable is
// left alone and the write reports false; so is a failed write.
bool writeFileReplacing(std::string_view path, std::string_view bytes);

} // namespace platform
