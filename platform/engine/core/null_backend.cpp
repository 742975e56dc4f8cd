#include "platform/engine/core/render_backend.h"

namespace tv::core {

// The modes of a common wide desktop, the game's own sizes among them.
std::vector<DisplayMode> NullBackend::displayModes()
{
    return {{640, 480, 32},   {800, 600, 32},   {1024, 768, 32}, {1280, 720, 32},
            {1280, 768, 32},  {1280, 800, 32},  {1366, 768, 32}, {1440, 900, 32},
            {1600, 1200, 32}, {1920, 1080, 32}, {1920, 1200, 32}};
}

} // namespace tv::core
