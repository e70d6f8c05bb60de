// The new things a battle teaches a newcomer once each: the first time the player meets one, the
// battle slows, a hand points at it and one line says what it does (HintDirector).
#pragma once

enum class Hint : int {
  CopyingGate,   // a blue gate, which copies soldiers
  TakingGate,    // a red gate, which takes them
  WallWithLife,  // an obstacle that takes hits before it breaks
  Crate,
  Pipe,
  Thrower,    // a soldier's star thrower, from the arrow card
  CardPause,  // the three cards between waves
  Boss,       // the first boss a player meets is always a half-way boss
  Leaker,     // an enemy with no soldier left ahead of it in its lane
};

inline constexpr int kHintCount = 9;

// Every hint but the card pause's slows the battle; a card pause has already stopped it.
constexpr bool SlowsTheBattle(Hint hint) { return hint != Hint::CardPause; }
