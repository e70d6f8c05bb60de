// A scene's music: one loop from the scene's start and, in a battle, a more intense one while a
// boss is on the field. It ducks under a card pause (game time stands still while the player
// chooses) and falls silent at once while the game is paused; the Music switch mutes it.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"

namespace content {

class MusicPlayer : public engine::Component {
  ENGINE_COMPONENT(MusicPlayer)
 public:
  static constexpr float kDuckedLevel = 0.3f;
  static constexpr float kFadePerSecond = 2.5f;  // shares of full volume

  engine::Ref<engine::SoundSource> source;
  engine::SoundClipHandle calm;
  engine::SoundClipHandle boss;  // none: the calm loop plays throughout
  float level = 1.0f;            // share of full volume now
  ENGINE_FIELDS(source, calm, boss, level)

  void OnCreate() override;
  void OnFrame() override;

 private:
  const engine::SoundClipHandle& Wanted() const;
  float TargetLevel() const;
};

// Adds the player with its looping source to the scene.
MusicPlayer& AddMusic(engine::Scene& scene, engine::SoundClipHandle calm,
                      engine::SoundClipHandle boss = {});

}  // namespace content
