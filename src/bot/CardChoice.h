// Which card the bot takes when the card screen shows: the expert its favourite, a novice any.
#pragma once

#include "bot/BotRandom.h"
#include "bot/BotSkill.h"
#include "engine/Object.h"

class ReplaceTemplates;

namespace engine {
class SceneObject;
}  // namespace engine

// The card to press among those `presenter` shows, or none while none can be pressed. A novice
// keeps to the card it chose, `chosen`, once it has one on screen.
const engine::SceneObject* ChooseCard(const ReplaceTemplates& presenter, BotSkill skill,
                                      engine::Handle chosen, BotRandom& random);
