// The game's entry function, as both programs start it; its arguments are not used.
#pragma once

#include "platform/win32/handles.h"

// Runs the whole game from start-up to shutdown; 0, or 1 when start-up fails.
int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);
