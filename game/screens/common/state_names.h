// The names the screens are registered under with the state manager, and change to.
#pragma once

namespace game::state_name {

inline constexpr const char* intro = "Intro state";
inline constexpr const char* story = "Story state";
inline constexpr const char* menu = "Menu state";
inline constexpr const char* play = "Play state";
inline constexpr const char* shop = "Shop state";

} // namespace game::state_name
