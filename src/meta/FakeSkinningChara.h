// Marks a character model that looks like the player's soldiers but never wears the skins (a
// figure of the scenery). It holds nothing and does nothing.
#pragma once

#include "engine/Component.h"

class FakeSkinningChara : public engine::Component {
  ENGINE_COMPONENT(FakeSkinningChara)
};
