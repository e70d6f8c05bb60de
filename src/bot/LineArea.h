// The player's half of the track, where the bot draws its lines. Below about z = -6 the track
// leaves the bottom of the view, and the drawing surface ends at z = 22.
#pragma once

namespace line_area {

inline constexpr float kHalfWidth = 5.5f;
inline constexpr float kLowestZ = -5.0f;
inline constexpr float kHighestZ = 21.5f;

}  // namespace line_area
