#include "engine/Resources.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SpriteFile.h"

#include <algorithm>
#include <system_error>

namespace engine {

Resources::Resources(std::filesystem::path fileRoot) : fileRoot_(std::move(fileRoot)) {}

bool Resources::IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  // The bound includes the size so that a trailing slash is caught: "a/" gives "a", then an empty
  // part at start 2, which is refused. For "a", start becomes 2, past the size 1, and the loop
  // ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void Resources::AddSprite(const std::string& path, SpriteHandle sprite) {
  sprites_[path] = std::move(sprite);
}

void Resources::AddTemplate(const std::string& path, SceneObject& original) {
  templates_[path] = Ref<SceneObject>(original);
}

SpriteHandle Resources::LoadSprite(const std::string& path) {
  if (!IsValidPath(path)) {
    Warn(path, "is not a resource path (relative, '/'-separated, inside the resources)");
    return nullptr;
  }
  // A registered null handle is returned as it is, with no warning and no look at the disk.
  if (auto found = sprites_.find(path); found != sprites_.end()) return found->second;
  std::filesystem::path file = fileRoot_ / path;
  if (!file.has_extension()) file += ".png";
  std::error_code missing;
  if (!std::filesystem::is_regular_file(file, missing)) {
    Warn(path, "names no sprite");
    return nullptr;
  }
  if (!InsideRoot(file)) {
    Warn(path, "leads outside the resources through a symbolic link");
    return nullptr;
  }
  std::string error;
  SpriteHandle sprite = engine::LoadSprite(file, error);
  if (!sprite) {
    Warn(path, error.c_str());
    return nullptr;
  }
  // Keyed by the path as asked for, without the added extension, so "icon" and "icon.png" are read
  // and kept separately.
  sprites_[path] = sprite;
  return sprite;
}

SceneObject* Resources::LoadTemplate(const std::string& path) {
  if (!IsValidPath(path)) {
    Warn(path, "is not a resource path (relative, '/'-separated, inside the resources)");
    return nullptr;
  }
  auto found = templates_.find(path);
  SceneObject* original = found == templates_.end() ? nullptr : found->second.Get();
  if (original == nullptr) Warn(path, "names no template object");
  return original;
}

// The path itself cannot leave the root, but a symbolic link inside the resources could point
// anywhere; the real place of the file is what has to be inside.
bool Resources::InsideRoot(const std::filesystem::path& file) const {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(fileRoot_, error);
  if (error) return false;
  const std::filesystem::path real = std::filesystem::canonical(file, error);
  if (error) return false;
  // Compared part by part, not as text, so "/res2/a" does not pass as inside "/res". The whole
  // root must match and something must follow it.
  const auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  return rootEnd == root.end() && realAt != real.end();
}

void Resources::Warn(const std::string& path, const char* what) {
  // Sprites and templates share the set, so a path already reported for one reason stays silent
  // for another.
  if (!warned_.insert(path).second) return;
  Log(LogLevel::Warning, "resource \"", path, "\" ", what);
}

Resources& GetResources() { return Engine::Current().GetResources(); }

}  // namespace engine
