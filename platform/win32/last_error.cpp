// The error code of the last failing call, per thread as on Windows.
#include "platform/win32/last_error.h"
#include "platform/win32/win_system.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

namespace platform::win32::detail {

void setLastError(DWORD code)
{
    lastError = code;
}

} // namespace platform::win32::detail

DWORD GetLastError()
{
    return lastError;
}
