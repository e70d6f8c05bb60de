// The battle's progress through its schedule beside the wave number: "/10" after the number that
// the director shows, and a bar that fills one step per wave and boss.
#pragma once

#include "enemy/EnemyDraw.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

class WaveProgress : public engine::Component {
  ENGINE_COMPONENT(WaveProgress)
 public:
  engine::Ref<EnemyDraw> director;
  engine::Ref<engine::TextLabel> total;  // "/" and the schedule's number of waves
  engine::Ref<engine::Slider> bar;       // the share of the schedule begun so far
  ENGINE_FIELDS(director, total, bar)

  void OnFrame() override;
};
