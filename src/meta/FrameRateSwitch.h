// Whether the frame-rate label shows: a diagnostic for developers, off unless the player turned it
// on in the settings (kept in the preference store) or the run asked for it (`--show-fps`). It
// sits on an object that is active from the start of a scene, so the label is hidden or shown
// before the first frame is drawn.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"

class FrameRateSwitch : public engine::Component {
  ENGINE_COMPONENT(FrameRateSwitch)
 public:
  engine::Ref<engine::SceneObject> label;  // the object with the frame-rate label
  engine::Ref<engine::TextLabel> caption;  // the settings switch's "FPS ON" / "FPS OFF", if any
  ENGINE_FIELDS(label, caption)

  bool Shown() const;
  void ToggleShown();  // bound to the settings switch

  void OnCreate() override;

 private:
  void Apply();
};
