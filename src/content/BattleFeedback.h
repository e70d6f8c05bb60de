// The battle's feedback on the HUD, beside what the battle scene lays out: the coins that count
// up as they are earned (the end screens' rewards count up the same way), and the warning that
// enemies have slipped past the player's soldiers.
#pragma once

#include "battle/LeakerWatch.h"
#include "engine/Scene.h"
#include "engine/ui/TextLabel.h"

namespace content {

// The coins label counts up to the battle's Money, from 0 each time it is shown, taking
// `catchUpSec` real seconds for any rise; the balance it belongs to swells as it does.
void CountingCoins(engine::TextLabel& coins, float catchUpSec);
// A red glow round the screen, pulsing, from the first of `leakers`' leakers on, deepening as the
// nearest comes down the player's half to `endZ`; a banner and an alarm once it is within a few
// units of it.
void DangerWarningOverlay(engine::SceneObject& canvas, LeakerWatch& leakers, float endZ);

}  // namespace content
