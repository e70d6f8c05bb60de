// The battle's feedback on the HUD, beside what the battle scene lays out: the coins that count
// up as they are earned (the end screens' rewards count up the same way), and the warning that an
// enemy is near the player's end of the track.
#pragma once

#include "battle/NinjaPoolManager.h"
#include "engine/Scene.h"
#include "engine/ui/TextLabel.h"

namespace content {

// The coins label counts up to the battle's Money, from 0 each time it is shown, taking
// `catchUpSec` real seconds for any rise; the balance it belongs to swells as it does.
void CountingCoins(engine::TextLabel& coins, float catchUpSec);
// A red glow round the screen and a banner, pulsing, with an alarm, while an enemy of `enemies`
// is within a few units of `endZ`.
void DangerWarningOverlay(engine::SceneObject& canvas, NinjaPoolManager& enemies, float endZ);

}  // namespace content
