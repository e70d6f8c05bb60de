// golden-compare REFERENCE RENDERING DIFFERENCE: says whether a rendering matches its golden
// reference (status 0) or not (status 1, with the difference picture written for a person to
// look at); status 2 when a picture cannot be read.
#include "engine/SpriteFile.h"
#include "engine/render/Screenshot.h"
#include "golden/PictureDifference.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: golden-compare REFERENCE RENDERING DIFFERENCE\n");
    return 2;
  }
  std::string error;
  const engine::SpriteHandle reference = engine::LoadSprite(argv[1], error);
  const engine::SpriteHandle rendering = reference ? engine::LoadSprite(argv[2], error) : nullptr;
  if (!rendering) {
    std::fprintf(stderr, "golden-compare: %s\n", error.c_str());
    return 2;
  }
  const golden::PictureDifference difference = golden::Compare(*reference, *rendering);
  if (!difference.sameSize) {
    std::fprintf(stderr, "%s: %d x %d, the reference %s is %d x %d\n", argv[2], rendering->width,
                 rendering->height, argv[1], reference->width, reference->height);
    return 1;
  }
  std::printf("%s: %ld pixels (%.3f%%) differ from %s, %.3f%% allowed\n", argv[2],
              difference.differing, 100.0 * difference.share, argv[1],
              100.0 * golden::kAllowedShare);
  if (difference.Matches()) return 0;
  if (!engine::WritePng(argv[3], difference.map.width, difference.map.height, difference.map.rgba,
                        error)) {
    std::fprintf(stderr, "golden-compare: %s\n", error.c_str());
  } else {
    std::printf("  the differing pixels are red in %s\n", argv[3]);
  }
  return 1;
}
