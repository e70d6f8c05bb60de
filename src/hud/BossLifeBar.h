// A boss's life as a bar over its head, beside the number on its life label: the fill is the
// boss's life as a share of the most it has had, and a pale trail behind the fill drains a moment
// after each hit, so that a hit reads at phone size; each hit also flashes, sounds and shakes the
// camera. The bar turns to face the main camera. It sits under the boss's life label, which the
// enemy pool hangs on the boss.
#pragma once

#include "battle/Enemy.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Camera.h"

class BossLifeBar : public engine::Component {
  ENGINE_COMPONENT(BossLifeBar)
 public:
  static constexpr float kTrailDrainPerSecond = 0.5f;  // shares of the bar
  // A hit nudges the view a few pixels, short enough not to blur a boss fight of many hits.
  static constexpr float kHitShake = 0.15f;    // world units
  static constexpr float kHitShakeSec = 0.2f;  // real seconds

  engine::Ref<Enemy> boss;                    // the nearest Enemy above the bar when none is set
  engine::Ref<engine::SceneObject> fill;      // a unit-wide bar, stretched from the left end
  engine::Ref<engine::SceneObject> trail;     // the same, behind the fill
  engine::Ref<engine::SoundSource> hitSound;  // played as the boss loses life
  engine::Ref<engine::SceneObject> hitFlash;  // shown afresh at each hit; its own clip hides it
  engine::Ref<engine::Camera> view;           // the main camera when none is set
  float width = 1.0f;                         // local units of the whole bar
  int fullLife = 0;                           // the most life the boss has had
  int shownLife = 0;                          // the life the bar showed last
  float trailShare = 1.0f;                    // where the trail's end stands, 0 to 1
  ENGINE_FIELDS(boss, fill, trail, hitSound, hitFlash, view, width, fullLife, shownLife, trailShare)

  // The boss's life as a share of its fullest, 0 to 1.
  float Share() const;
  // Bars live now, one a boss on the field: the music rises while there is one.
  static int OnField() { return onField_; }

  void OnEnabled() override { ++onField_; }
  void OnDisabled() override { --onField_; }
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  // A count, not a search of the scene each frame; a scene's unload disables every bar.
  static inline int onField_ = 0;

  void ShowHit();
  void Stretch(engine::SceneObject& bar, float share) const;
  void FaceTheCamera();
};
