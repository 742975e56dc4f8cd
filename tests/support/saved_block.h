// The text an object's save appends to an empty saved game.
#pragma once

#include "game/farm/saved/entry_writer.h"

#include <string>

namespace testing_support {

template <typename Saved> std::string savedBlock(const Saved& object)
{
    std::string text;
    game::EntryWriter out(text);
    object.save(out);
    return text;
}

} // namespace testing_support
