/*
 * Shows or hides the frame-rate label by the stored choice or the run's request, at creation and
 * after each toggle.
 */
#include "meta/FrameRateSwitch.h"

#include "engine/Engine.h"

bool FrameRateSwitch::Shown() const {
  return engine::Engine::Current().ShowsFrameRate() || engine::Prefs().GetInt(ShowFpsKey, 0) == 1;
}

void FrameRateSwitch::ToggleShown() {
  // Only the stored choice flips; a run that asked for the label keeps it on.
  engine::Prefs().SetInt(ShowFpsKey, engine::Prefs().GetInt(ShowFpsKey, 0) == 1 ? 0 : 1);
  Apply();
}

void FrameRateSwitch::OnCreate() { Apply(); }

void FrameRateSwitch::Apply() {
  const bool shown = Shown();
  if (label) label->SetActive(shown);
  if (caption) caption->text = shown ? "FPS ON" : "FPS OFF";
}
