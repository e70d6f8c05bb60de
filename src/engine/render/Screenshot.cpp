/*
 * Checks the pixel count and the target folder before stb encodes the picture, so that either
 * problem gets its own message.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba, std::string& error) {
  // The sides are widened before they are multiplied, which avoids int overflow; 2 x 3 pixels need
  // exactly 24 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "cannot write " + path.string() + ": the picture is not " + std::to_string(width) +
            " x " + std::to_string(height) + " RGBA pixels";
    return false;
  }
  const std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent path and skips the folder test.
  if (!folder.empty() && !std::filesystem::is_directory(folder)) {
    error = "cannot write " + path.string() + ": the folder " + folder.string() + " does not exist";
    return false;
  }
  if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
