// Sound on or off for the whole game, kept in the preference store and shown on the settings
// pop-up's switch. It sits on an object that is active from the start of the menu scene, so the
// stored choice reaches the audio output before anything plays, whether the pop-up opens or not.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"

class SoundSettings : public engine::Component {
  ENGINE_COMPONENT(SoundSettings)
 public:
  static constexpr const char* SoundKey = "Sound";  // 1 on, 0 off; missing means on

  engine::Ref<engine::SceneObject> onLook;   // shown while the sound is on
  engine::Ref<engine::SceneObject> offLook;  // shown while it is off
  engine::Ref<engine::TextLabel> caption;    // "SOUND ON" / "SOUND OFF"
  ENGINE_FIELDS(onLook, offLook, caption)

  bool SoundOn() const;
  void SetSoundOn(bool on);
  void ToggleSound();  // bound to the switch

  void OnCreate() override;

 private:
  // Brings the audio output and the switch in line with the stored choice.
  void Apply();
};
