#include "content/MusicPlayer.h"

#include "engine/Time.h"
#include "engine/audio/AudioBackend.h"
#include "hud/BossLifeBar.h"
#include "meta/SoundSettings.h"

#include <algorithm>
#include <utility>

namespace content {

void MusicPlayer::OnCreate() {
  // A battle started straight away (a test, a script) has not passed the menu's settings.
  engine::Audio().SetMusicMuted(!SoundSettings::MusicOn());
}

void MusicPlayer::OnFrame() {
  if (!source) return;
  const engine::SoundClipHandle& wanted = Wanted();
  if (source->clip != wanted || !source->IsPlaying()) {
    source->clip = wanted;
    source->Play();
  }
  const float target = TargetLevel();
  const float step = kFadePerSecond * engine::Time::RealDeltaTime();
  // A pause stops the music at once; a card pause and its end fade, as the game slows.
  level = engine::Time::Paused() ? 0.0f : std::clamp(target, level - step, level + step);
  source->SetVolume(level);
}

const engine::SoundClipHandle& MusicPlayer::Wanted() const {
  return boss && BossLifeBar::OnField() > 0 ? boss : calm;
}

float MusicPlayer::TargetLevel() const {
  return engine::Time::Scale() == 0.0f ? kDuckedLevel : 1.0f;
}

MusicPlayer& AddMusic(engine::Scene& scene, engine::SoundClipHandle calm,
                      engine::SoundClipHandle boss) {
  engine::SceneObject& object = scene.CreateObject("Music");
  auto& source = object.AddComponent<engine::SoundSource>();
  source.loop = true;
  source.music = true;
  auto& player = object.AddComponent<MusicPlayer>();
  player.source = source;
  player.calm = std::move(calm);
  player.boss = std::move(boss);
  return player;
}

}  // namespace content
