// Reads a picture file (PNG, JPEG, BMP, TGA...) into a sprite for images and materials.
#pragma once

#include "engine/Sprite.h"

#include <filesystem>
#include <string>

namespace engine {

// The sprite is named after the path. On failure it is none and `error` names the file and the
// reason.
SpriteHandle LoadSprite(const std::filesystem::path& path, std::string& error);

}  // namespace engine
