// Scene loading as the game asks for it: by build index or by name, taking effect at the end of
// the frame so that every step of the asking handler completes in the old scene.
#pragma once

#include <string>

namespace engine {

class Scenes {
 public:
  // A name or index that no scene of the build has is reported on standard error and ignored.
  static void Load(int buildIndex);
  static void Load(const std::string& name);
  static const std::string& ActiveName();
  static int ActiveBuildIndex();
};

}  // namespace engine
