// Two armies of one size per side running into each other, with their pools, death effects,
// contacts and coins, as in a battle with both unlimited modes on: the workload that BattleBench
// times, and that ClashTiming times the same way on the desktop and under Node for the browser.
#pragma once

#include "battle/NinjaPoolManager.h"
#include "engine/Engine.h"

namespace clash {

constexpr double kFrameTime = 1.0 / 60.0;
// The field of 1,000 soldiers per side: each side fills a 30 x 10 block, and the two blocks touch.
constexpr int kReferenceArmy = 1000;
constexpr float kReferenceWidth = 30.0f;
constexpr float kReferenceDepth = 10.0f;
// The fronts have worn each other down well before this; then both sides are placed again.
constexpr int kFramesPerClash = 120;
constexpr int kTimedFrames = 2 * kFramesPerClash;
// A fresh player's cap: with the unlimited modes on, the pools start at 100 and grow to the army.
constexpr int kClashSoldierCap = 10;
// The field of the largest army at the same density, 20,000 per side.
constexpr float kWidestField = kReferenceWidth * 4.48f;

// A running engine with the clash scene loaded and its pools built.
struct Clash {
  engine::Engine game;
  NinjaPoolManager* players = nullptr;
  NinjaPoolManager* enemies = nullptr;

  explicit Clash(int soldierCap);

  // A pool builds at most a few hundred soldiers at load, whatever the cap, and grows as it is
  // used; this builds each side's army up front, as a pool made to its size at load would hold
  // it: every soldier cloned and switched off again before it has had a frame.
  void BuildArmies(int perSide);

  // Both sides across a field `width` wide, each `depth` deep, the players' block ending where
  // the enemies' begins, every player running at the enemies.
  void PlaceBothSides(int perSide, float width, float depth);
};

}  // namespace clash
