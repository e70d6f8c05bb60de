// Pictures of the shop's pieces for its tiles, drawn in code in the pieces' own colours, one per
// piece in the order the shop numbers them.
#pragma once

#include "content/Character.h"
#include "engine/Sprite.h"

#include <vector>

namespace content {

std::vector<engine::SpriteHandle> HeadPictures(int size);
std::vector<engine::SpriteHandle> BodyPictures(int size);
std::vector<engine::SpriteHandle> WeaponPictures(int size);

}  // namespace content
