// Short readable labels for generated assets, so a mesh, sprite or clip can be told apart in a
// state dump or a renderer's upload log by what it looks like.
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace content::procedural {

// "2", "0.5", "0.25": at most two decimals, trailing zeros dropped.
std::string FormatNumber(float value);

// A 0..1 colour channel as the byte a sprite stores, clamped and rounded.
std::uint8_t ColorByte(float channel);

// "#ff8000ff": the colour as the 8-bit RGBA the sprite will hold.
std::string FormatColor(glm::vec4 color);

}  // namespace content::procedural
