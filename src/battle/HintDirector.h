// Teaches a newcomer each new thing of a battle once. The first time a HintSource of a hint not
// yet taught comes into view (or, for a card pause, the boss and a leaker, first happens), the
// battle slows to `slowScale`, the hand points at the thing and follows it, and the hint's line
// says what it does; a press anywhere takes it away and gives back the time scale it found, and
// that press draws nothing. The card pause's hint does not slow anything: the pause has stopped
// the battle already, and its own flow sets the time going again.
//
// One hint at a time: sources keep asking while they are in view, so the next one comes once the
// last has gone, after `gapSec` real seconds of play. Each hint is remembered under its own key,
// written as it shows (a hint whose moment is taken from it, by a card pause opening or the
// battle ending, is forgotten again, to come back later).
#pragma once

#include "battle/Hint.h"
#include "battle/HintSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/UIRect.h"
#include "meta/ProgressKeys.h"

#include <array>
#include <optional>
#include <vector>

class HintDirector : public engine::Component {
  ENGINE_COMPONENT(HintDirector)
 public:
  // The key of each hint, in the order of Hint.
  static constexpr std::array<progress::SwitchKey, kHintCount> kTaughtKeys = {
      progress::kTaughtCopyGate, progress::kTaughtTakeGate, progress::kTaughtWall,
      progress::kTaughtCrate,    progress::kTaughtPipe,     progress::kTaughtThrower,
      progress::kTaughtCards,    progress::kTaughtBoss,     progress::kTaughtLeaker};

  static engine::Ref<HintDirector> instance;  // the battle's; the first live one wins

  engine::Ref<engine::SceneObject> overlay;             // shown while a hint is up; takes presses
  std::vector<engine::Ref<engine::SceneObject>> lines;  // each hint's line, in the order of Hint
  engine::Ref<engine::UIRect> hand;                     // its fingertip goes on the thing
  engine::Ref<engine::UIRect> caption;                  // the panel of the lines, kept clear of it
  engine::Ref<engine::SceneObject> cardScreen;          // a card pause is on while it shows
  std::vector<engine::Ref<engine::SceneObject>> waitWhileShown;  // no hint while any of these is
  float slowScale = 0.15f;  // game time scale while a hint is up
  float gapSec = 1.0f;      // real seconds of play between two hints
  ENGINE_FIELDS(overlay, lines, hand, caption, cardScreen, waitWhileShown, slowScale, gapSec)

  bool Taught(Hint hint) const { return taught_[Index(hint)]; }
  // The hint up now, if any.
  std::optional<Hint> Shown() const;
  // A source in view asks to be taught; it is, if nothing else shows and the moment suits.
  void Offer(HintSource& source);
  // The press that takes the hint away.
  void GoOn(const engine::PointerEvent& press);

  void OnCreate() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  static std::size_t Index(Hint hint) { return static_cast<std::size_t>(hint); }
  bool CardPauseOn() const;
  bool MomentSuits(Hint hint) const;
  bool MomentTaken() const;
  void Show(HintSource& source);
  // Points the hand at the thing, and puts the line under the hand, or above the thing when it is
  // low on the screen.
  void Follow();
  // Takes the hint down; a taught one is kept, one whose moment was taken is forgotten.
  void TakeDown(bool taught);

  engine::Ref<HintSource> source_;  // of the hint up now
  std::optional<Hint> shown_;
  bool slowed_ = false;
  float foundScale_ = 1.0f;
  double lastEnded_ = -1.0e9;  // real time
  std::array<bool, kHintCount> taught_{};
};
