/*
 * Turns numbers and colours into short text labels by trimming printf output and rounding colour
 * channels to bytes.
 */
#include "content/procedural/Naming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content::procedural {

std::string FormatNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  std::string result = text;
  // The fixed two decimals leave a point after the zeros go: "2.00" becomes "2." and then "2".
  result.erase(result.find_last_not_of('0') + 1);
  if (result.back() == '.') result.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and trims down to "-0".
  if (result == "-0") result = "0";
  return result;
}

std::uint8_t ColorByte(float channel) {
  constexpr float kByteMax = 255.0f;
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * kByteMax));
}

std::string FormatColor(glm::vec4 color) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", unsigned{ColorByte(color.x)},
                unsigned{ColorByte(color.y)}, unsigned{ColorByte(color.z)},
                unsigned{ColorByte(color.w)});
  return text;
}

}  // namespace content::procedural
