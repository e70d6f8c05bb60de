// Sends a line of enemies down the track every few seconds, so that the battle has something to
// fight until the enemy director traces its routes.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace content {

class EnemyLineStandIn : public engine::Component {
  ENGINE_COMPONENT(EnemyLineStandIn)
 public:
  float firstWaitSec = 2.0f;  // scaled seconds before the first line
  float intervalSec = 14.0f;  // scaled seconds between lines
  int enemiesPerLine = 8;
  float lineZ = 34.0f;        // where the line stands across the track
  float lineHalfWidth = 4.5f;
  ENGINE_FIELDS(firstWaitSec, intervalSec, enemiesPerLine, lineZ, lineHalfWidth)

  void OnFirstFrame() override { StartRoutine(SendLines()); }

 private:
  engine::Routine SendLines();
};

}  // namespace content
