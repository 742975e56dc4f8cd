// Process-wide unique ids for models and images, by which a renderer caches what it uploaded.
#pragma once

#include <cstdint>

namespace tv::core {

uint64_t newResourceId();

} // namespace tv::core
