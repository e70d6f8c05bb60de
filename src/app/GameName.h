// What the game is called: on its window, at the start of its messages, and in the names of what
// it keeps on the machine (its data folder, its install folder).
#pragma once

inline constexpr const char* kGameName = "line-legion";
inline constexpr const char* kGameTitle = "Line Legion";
