/*
 * Hands out ids from an atomic counter, so concurrent callers get different ones.
 */
#include "platform/engine/core/resource_id.h"

#include <atomic>

namespace tv::core {

uint64_t newResourceId()
{
    static std::atomic<uint64_t> next{1};
    return next++;
}

} // namespace tv::core
