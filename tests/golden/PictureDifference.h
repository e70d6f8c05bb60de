// How far a rendering is from its golden reference: the share of pixels whose colour moved by
// more than a rounding step of the software renderer in any channel. A changed colour, a missing
// prop or a moved panel changes hundreds of pixels at once; a driver's rounding changes a few by
// a step or two.
#pragma once

#include "engine/Sprite.h"

namespace golden {

// Differences up to this in every channel (0 to 255) count as the same colour.
inline constexpr int kChannelTolerance = 12;
// A rendering matches while at most this share of its pixels differs: about fifty at 540 x 960,
// a tenth of the smallest prop's.
inline constexpr double kAllowedShare = 0.0001;

struct PictureDifference {
  bool sameSize = false;
  long differing = 0;  // pixels past kChannelTolerance in some channel
  double share = 1.0;  // of all pixels; 1 when the sizes differ
  // The reference faded to grey with the differing pixels in red, for a person to look at.
  engine::Sprite map;

  bool Matches() const { return sameSize && share <= kAllowedShare; }
};

PictureDifference Compare(const engine::Sprite& reference, const engine::Sprite& rendering);

}  // namespace golden
