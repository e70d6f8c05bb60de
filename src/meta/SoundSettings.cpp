/*
 * Puts the stored sound choice on the audio output and the switch, at creation and after each
 * change.
 */
#include "meta/SoundSettings.h"

#include "engine/Prefs.h"
#include "engine/audio/AudioBackend.h"

// Any value but 0 counts as on.
bool SoundSettings::SoundOn() const { return engine::Prefs().GetInt(SoundKey, 1) != 0; }

void SoundSettings::SetSoundOn(bool on) {
  engine::Prefs().SetInt(SoundKey, on ? 1 : 0);
  Apply();
}

void SoundSettings::ToggleSound() { SetSoundOn(!SoundOn()); }

void SoundSettings::OnCreate() { Apply(); }

void SoundSettings::Apply() {
  const bool on = SoundOn();
  engine::Audio().SetMuted(!on);
  if (onLook) onLook->SetActive(on);
  if (offLook) offLook->SetActive(!on);
  if (caption) caption->text = on ? "SOUND ON" : "SOUND OFF";
}
