#include "tools/datagen/scramble.h"

namespace datagen {

std::string scramble(std::string_view bytes, std::string_view key)
{
    std::string out(bytes);
    if (key.empty())
        return out;
    const size_t period = key.size() + 1; // the key's zero byte takes part, leaving that byte as it is
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t k = i % period;
        const char mask = k < key.size() ? key[k] : '\0';
        out[i] = static_cast<char>(out[i] ^ mask);
    }
    return out;
}

} // namespace datagen
