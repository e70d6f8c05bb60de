// The switches of sound, music and vibration for the whole game, each kept in the preference store
// under its own key and shown on the settings pop-up. It sits on an object that is active from the
// start of the menu scene, so the stored choices reach the audio output before anything plays,
// whether the pop-up opens or not.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"

class SoundSettings : public engine::Component {
  ENGINE_COMPONENT(SoundSettings)
 public:
  engine::Ref<engine::SceneObject> onLook;          // shown while the sound is on
  engine::Ref<engine::SceneObject> offLook;         // shown while it is off
  engine::Ref<engine::TextLabel> caption;           // "SOUND ON" / "SOUND OFF"
  engine::Ref<engine::TextLabel> musicCaption;      // "MUSIC ON" / "MUSIC OFF"
  engine::Ref<engine::TextLabel> vibrationCaption;  // "VIBRATION ON" / "VIBRATION OFF"
  ENGINE_FIELDS(onLook, offLook, caption, musicCaption, vibrationCaption)

  bool SoundOn() const;
  void SetSoundOn(bool on);
  void ToggleSound();  // bound to the switch
  static bool MusicOn();
  void SetMusicOn(bool on);
  void ToggleMusic();
  static bool VibrationOn();
  void SetVibrationOn(bool on);
  void ToggleVibration();

  void OnCreate() override;

 private:
  // Brings the audio output, the vibrations and the switches in line with the stored choices.
  void Apply();
};
