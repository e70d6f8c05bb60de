// What a gate that a gate card adds takes from the card: its multiplier. The gate is a piece of
// the track; the battle state only clones it at a free spawn point and hands the value over.
#pragma once

class CardGate {
 public:
  virtual ~CardGate() = default;
  virtual void TakeCardValue(int value) = 0;
};
