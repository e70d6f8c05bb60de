// A small diagnostic label: a smoothed frame rate in a corner of the screen, optionally asking the
// engine for a target frame rate. Nothing else refers to it.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/TextLabel.h"

class FPSdisplay : public engine::Component {
  ENGINE_COMPONENT(FPSdisplay)
 public:
  engine::Ref<engine::TextLabel> fpsText;
  float deltaTime = 0.0f;  // smoothed scaled frame time, seconds
  int targetFPS = 0;       // 0 or less leaves the engine's own setting
  ENGINE_FIELDS(fpsText, deltaTime, targetFPS)

  void OnFirstFrame() override;
  void OnFrame() override;

  // "60 fps": the rate rounded to a whole number.
  static void FormatRate(float rate, char* text, std::size_t capacity);
};
