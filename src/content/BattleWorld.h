// The place around the battle's track: the ground or sea it lies in, the banks along its sides,
// trees, rocks, grass tufts and pennants scattered beside it, and the enemy's camp past its far
// end. Each level group has a place of its own, told by a palette and a prop set (a row of
// `kPlaces`). The world is scenery only: it carries no collider, so every press still reaches the
// drawing surface, and it is merged into one mesh painted from a palette texture, so that the whole
// of it costs one draw call (two where a sea swells round it).
#pragma once

#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace content {

// Where the track lies, in world units: it runs along +z from `start` to `end`, `halfWidth` to
// each side of x = 0 counting its raised edges, `edgeWidth` wide; the enemy's half begins at
// `enemyHalfStart`.
struct TrackFootprint {
  float halfWidth;
  float edgeWidth;
  float start;
  float enemyHalfStart;
  float end;
};

// Builds the place of level group `group` (0, 1 or 2; others fall back to 0), the track's own
// surfaces included, under a new object "World" at the origin, as far as `camera` can see it:
// the battle's camera stands still but for a shake, so what lies out of its sight, and the faces
// turned away from it, are never built.
void BattleWorld(engine::Scene& scene, int group, const TrackFootprint& track,
                 const engine::Camera& camera);

}  // namespace content
