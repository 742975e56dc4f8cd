// The Windows calls the game's framework is written against, over SDL2 and the path layer.
// Include this one header; the parts below are grouped by job.
#pragma once

#include "platform/win32/handles.h"
#include "platform/win32/win_message_queue.h"
#include "platform/win32/win_messages.h"
#include "platform/win32/win_system.h"
#include "platform/win32/win_types.h"
#include "platform/win32/win_window.h"
