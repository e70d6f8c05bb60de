// Warns that the battle may soon be lost. While any enemy is a leaker (LeakerWatch), `glow` shows
// (a red glow round the screen, authored under it), its edges the deeper the nearer the nearest
// leaker has come to the player's end; while a leaker walks within `distance` of that end,
// `warning` shows too (a banner and an alarm, authored under it). Each goes again once no enemy
// is a leaker there. Both are judged after the frame's ticks, once every enemy has said whether
// it leaks.
#pragma once

#include "battle/LeakerWatch.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

class DangerWarning : public engine::Component {
  ENGINE_COMPONENT(DangerWarning)
 public:
  engine::Ref<LeakerWatch> leakers;
  // Shown while any enemy is a leaker. Each child is an edge of the glow, laid out at its full
  // depth and scaled across the thinner side of its rectangle, toward its pivot.
  engine::Ref<engine::SceneObject> glow;
  engine::Ref<engine::SceneObject> warning;  // shown while a leaker is near the end
  float endZ = 0.0f;                         // world z of the player's end of the track
  float distance = 6.0f;                     // world units before it
  float glowFrom = 0.0f;                     // world z from which the glow deepens toward endZ
  float shallowestGlow = 0.3f;  // of its full depth, for a leaker at glowFrom or beyond
  ENGINE_FIELDS(leakers, glow, warning, endZ, distance, glowFrom, shallowestGlow)

  void OnEnabled() override;

  // The share of its full depth the glow has for a nearest leaker at world z `z`.
  float GlowDepth(float z) const;

 private:
  engine::Routine Watch();
  void Show();
  void Deepen(float depth);

  float depthShown_ = -1.0f;
};
