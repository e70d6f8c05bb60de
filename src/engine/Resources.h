// Sprites and template objects that game code loads by resource path (a picture on a panel, an
// icon). Content registers what it makes in code under a path; a sprite path that nothing
// registered is read from the shipped resources folder. Paths are relative and '/'-separated and
// may not leave the resource root: a bad or unknown path gives none and one warning.
#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Resources {
 public:
  // `fileRoot` is where sprite files are looked up ("assets/resources" beside the executable).
  explicit Resources(std::filesystem::path fileRoot);

  // Relative, '/'-separated, no empty, "." or ".." part, no backslash.
  static bool IsValidPath(std::string_view path);

  void AddSprite(const std::string& path, SpriteHandle sprite);
  // The template stays owned by its scene; once it is destroyed the path gives none.
  void AddTemplate(const std::string& path, SceneObject& original);

  // A registered sprite, else the picture file at the path (".png" added when it has no
  // extension), read once.
  SpriteHandle LoadSprite(const std::string& path);
  SceneObject* LoadTemplate(const std::string& path);

 private:
  void Warn(const std::string& path, const char* what);
  bool InsideRoot(const std::filesystem::path& file) const;

  std::filesystem::path fileRoot_;
  std::unordered_map<std::string, SpriteHandle> sprites_;
  std::unordered_map<std::string, Ref<SceneObject>> templates_;
  std::unordered_set<std::string> warned_;  // each bad path is reported once
};

// The running engine's resources.
Resources& GetResources();

}  // namespace engine
