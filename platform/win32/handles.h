// Opaque handle types of the window layer, shared by the window layer and the engine.
#pragma once

struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
