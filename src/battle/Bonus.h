// What the ability cards picked in this battle have given the player. A value record held by the
// battle state and changed in place when a card is picked.
#pragma once

#include "engine/Fields.h"

struct Bonus {
  float bootSpeed;           // added speed: new batches run at 2 x (1 + bootSpeed) units/s
  float NbWithonelifemore;   // share of the soldier cap that gets an extra life per batch
  int NbOfgates;             // kept for the record; no battle rule reads it
  float NbWithoneArrowmore;  // share of the soldier cap that gets a weapon thrower per batch
  float waveSpeed;           // product of the wave-pause cards; scales the enemy wave pause
  int coinMultiplicator;     // a kill pays x this when it is 2 or more, x 1 otherwise
  ENGINE_RECORD_FIELDS(bootSpeed, NbWithonelifemore, NbOfgates, NbWithoneArrowmore, waveSpeed,
                       coinMultiplicator)

  Bonus(float bootSpeed_, float NbWithonelifemore_, int NbOfgates_, int NbWithoneArrowmore_,
        float waveSpeed_, int coinMultiplicator_)
      : bootSpeed(bootSpeed_),
        NbWithonelifemore(NbWithonelifemore_),
        NbOfgates(NbOfgates_),
        NbWithoneArrowmore(static_cast<float>(NbWithoneArrowmore_)),
        waveSpeed(waveSpeed_),
        coinMultiplicator(coinMultiplicator_) {}

  // The record of a battle that has had no card yet.
  Bonus() : Bonus(0.0f, 0.0f, 0, 0, 1.0f, 0) {}
};
