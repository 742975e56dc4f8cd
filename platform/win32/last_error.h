// Sets what GetLastError reports; internal to platform/win32.
#pragma once

#include "platform/win32/win_types.h"

namespace platform::win32::detail {

void setLastError(DWORD code);

} // namespace platform::win32::detail
