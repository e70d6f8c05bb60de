// A coins label that counts up to the battle's Money instead of jumping, with a swell of the
// counter and a coin sound: on the HUD after each kill, so that earning reads in the heat of a
// wave, and on an end screen's reward panel, from 0 as the screen shows. It counts from 0 each
// time it is shown, in real time, so that a count goes on while a lost battle has stopped the game
// time. It only presents Money: writing Money still shows the new amount on every coin label at
// once, and the counter takes its label back at its next frame tick, which for a kill made by a
// contact comes before the frame is drawn.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/TextLabel.h"

class CoinCounter : public engine::Component {
  ENGINE_COMPONENT(CoinCounter)
 public:
  static constexpr float kFewestPerSecond = 8.0f;  // so that the last few coins still tick by
  static constexpr float kSwellSeconds = 0.25f;
  static constexpr float kSwell = 0.3f;  // share of its size the counter grows by at a tick

  engine::Ref<engine::TextLabel> label;
  engine::Ref<engine::SceneObject> swelling;  // what grows at each tick (the coins panel)
  engine::Ref<engine::SoundSource> tick;      // the coin sound
  float catchUpSec = 0.6f;                    // real seconds to count up any rise
  float shown = 0.0f;                         // the amount counted so far
  float target = 0.0f;                        // the amount being counted up to
  float perSecond = 0.0f;                     // the pace of that count
  float swell = 0.0f;                         // real seconds of swell left
  ENGINE_FIELDS(label, swelling, tick, catchUpSec, shown, target, perSecond, swell)

  int Shown() const { return static_cast<int>(shown); }

  void OnEnabled() override;
  void OnFrame() override;

 private:
  void Show(int amount);
};
