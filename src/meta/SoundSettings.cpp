#include "meta/SoundSettings.h"

#include "engine/Haptics.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioBackend.h"

namespace {
bool StoredOn(const char* key) { return engine::Prefs().GetInt(key, 1) != 0; }
void Store(const char* key, bool on) { engine::Prefs().SetInt(key, on ? 1 : 0); }
}  // namespace

bool SoundSettings::SoundOn() const { return StoredOn(SoundKey); }

void SoundSettings::SetSoundOn(bool on) {
  Store(SoundKey, on);
  Apply();
}

void SoundSettings::ToggleSound() { SetSoundOn(!SoundOn()); }

bool SoundSettings::MusicOn() { return StoredOn(MusicKey); }

void SoundSettings::SetMusicOn(bool on) {
  Store(MusicKey, on);
  Apply();
}

void SoundSettings::ToggleMusic() { SetMusicOn(!MusicOn()); }

bool SoundSettings::VibrationOn() { return StoredOn(VibrationKey); }

void SoundSettings::SetVibrationOn(bool on) {
  Store(VibrationKey, on);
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
