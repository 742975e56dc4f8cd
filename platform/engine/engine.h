// The whole engine layer: include this to use any engine object.
#pragma once

#include "platform/engine/tv_actor.h"
#include "platform/engine/tv_camera.h"
#include "platform/engine/tv_device_info.h"
#include "platform/engine/tv_engine.h"
#include "platform/engine/tv_graphic_effect.h"
#include "platform/engine/tv_math_library.h"
#include "platform/engine/tv_mesh.h"
#include "platform/engine/tv_node.h"
#include "platform/engine/tv_path.h"
#include "platform/engine/tv_scene.h"
#include "platform/engine/tv_screen2d_immediate.h"
#include "platform/engine/tv_screen2d_text.h"
#include "platform/engine/tv_texture_factory.h"
#include "platform/engine/tv_types.h"
#include "platform/engine/tv_viewport.h"
