// Numbers from data-file text as the C runtime's atoi and atof read them (leading blanks, a
// sign, digits; text that is no number gives 0), without their undefined overflow.
#pragma once

#include <string>

namespace game {

// atoi: out-of-range values stop at the int limits.
int textToInt(const std::string& text);
// atof, as a float: out-of-range values become infinite.
float textToFloat(const std::string& text);

} // namespace game
