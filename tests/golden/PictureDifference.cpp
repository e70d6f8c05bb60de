#include "golden/PictureDifference.h"

#include <algorithm>
#include <cstdlib>

namespace golden {

namespace {

bool PixelDiffers(const std::uint8_t* a, const std::uint8_t* b) {
  for (int channel = 0; channel < 3; ++channel) {
    if (std::abs(int(a[channel]) - int(b[channel])) > kChannelTolerance) return true;
  }
  return false;
}

// A light grey of the pixel's brightness, so that the red marks stand out wherever they are.
void Faded(const std::uint8_t* from, std::uint8_t* to) {
  const int grey = 128 + (from[0] + from[1] + from[2]) / 6;
  std::fill(to, to + 3, static_cast<std::uint8_t>(grey));
  to[3] = 255;
}

}  // namespace

PictureDifference Compare(const engine::Sprite& reference, const engine::Sprite& rendering) {
  PictureDifference result;
  result.sameSize = reference.width == rendering.width && reference.height == rendering.height;
  if (!result.sameSize) return result;
  result.map.name = "difference";
  result.map.width = reference.width;
  result.map.height = reference.height;
  result.map.rgba.resize(reference.rgba.size());
  for (std::size_t at = 0; at < reference.rgba.size(); at += 4) {
    std::uint8_t* mark = &result.map.rgba[at];
    if (PixelDiffers(&reference.rgba[at], &rendering.rgba[at])) {
      ++result.differing;
      mark[0] = 255;
      mark[1] = mark[2] = 0;
      mark[3] = 255;
    } else {
      Faded(&reference.rgba[at], mark);
    }
  }
  result.share = double(result.differing) / double(reference.width * reference.height);
  return result;
}

}  // namespace golden
