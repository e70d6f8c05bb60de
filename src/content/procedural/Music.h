// The game's music, written as notes and synthesised like the sounds: loops of a few bars with a
// melody, a bass and a beat, each ending where it starts so that it loops without a seam. Each
// loop is made on its first call and kept for the rest of the run.
#pragma once

#include "engine/audio/SoundClip.h"

namespace content::procedural {

// Calm and bright, under the menu's pages.
engine::SoundClipHandle MenuMusic();
// Driving, under a battle.
engine::SoundClipHandle BattleMusic();
// The battle's tune a tone higher, faster and with a busier beat, while a boss is on the field.
engine::SoundClipHandle BossMusic();

}  // namespace content::procedural
