#include "meta/FrameRateSwitch.h"

#include "engine/Engine.h"
#include "meta/ProgressKeys.h"

bool FrameRateSwitch::Shown() const {
  return engine::Engine::Current().ShowsFrameRate() || progress::kShowFps.On();
}

void FrameRateSwitch::ToggleShown() {
  progress::kShowFps.Set(!progress::kShowFps.On());
  Apply();
}

void FrameRateSwitch::OnCreate() { Apply(); }

void FrameRateSwitch::Apply() {
  const bool shown = Shown();
  if (label) label->SetActive(shown);
  if (caption) caption->text = shown ? "FPS ON" : "FPS OFF";
}
