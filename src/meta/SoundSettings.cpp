#include "meta/SoundSettings.h"

#include "engine/Haptics.h"
#include "engine/audio/AudioBackend.h"
#include "meta/ProgressKeys.h"

bool SoundSettings::SoundOn() const { return progress::kSound.On(); }

void SoundSettings::SetSoundOn(bool on) {
  progress::kSound.Set(on);
  Apply();
}

void SoundSettings::ToggleSound() { SetSoundOn(!SoundOn()); }

bool SoundSettings::MusicOn() { return progress::kMusic.On(); }

void SoundSettings::SetMusicOn(bool on) {
  progress::kMusic.Set(on);
  Apply();
}

void SoundSettings::ToggleMusic() { SetMusicOn(!MusicOn()); }

bool SoundSettings::VibrationOn() { return progress::kVibration.On(); }

void SoundSettings::SetVibrationOn(bool on) {
  progress::kVibration.Set(on);
  Apply();
}

void SoundSettings::ToggleVibration() { SetVibrationOn(!VibrationOn()); }

void SoundSettings::OnCreate() { Apply(); }

void SoundSettings::Apply() {
  const bool on = SoundOn();
  engine::Audio().SetMuted(!on);
  if (onLook) onLook->SetActive(on);
  if (offLook) offLook->SetActive(!on);
  if (caption) caption->text = on ? "SOUND ON" : "SOUND OFF";
  const bool music = MusicOn();
  engine::Audio().SetMusicMuted(!music);
  if (musicCaption) musicCaption->text = music ? "MUSIC ON" : "MUSIC OFF";
  const bool vibration = VibrationOn();
  engine::Haptics::SetEnabled(vibration);
  if (vibrationCaption) vibrationCaption->text = vibration ? "VIBRATION ON" : "VIBRATION OFF";
}
