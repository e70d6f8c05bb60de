#include "battle/HintDirector.h"

#include "engine/Input.h"
#include "engine/Time.h"

#include <algorithm>

namespace {

// Where the line goes, as shares of the screen's height: under the hand, which hangs below the
// thing, or above the thing when it is too low for that.
constexpr float kLineAbove = 0.13f;
constexpr float kLineBelow = 0.2f;
constexpr float kHighestLine = 0.84f;
constexpr float kLowestLine = 0.16f;

bool Shows(const engine::Ref<engine::SceneObject>& object) {
  return object && object->ActiveInScene();
}

}  // namespace

engine::Ref<HintDirector> HintDirector::instance;

void HintDirector::OnCreate() {
  if (!instance) instance = this;
  for (std::size_t i = 0; i < kTaughtKeys.size(); ++i) {
    taught_[i] = kTaughtKeys[i].On();
  }
  if (overlay) overlay->SetActive(false);
}

std::optional<Hint> HintDirector::Shown() const { return shown_; }

bool HintDirector::CardPauseOn() const { return Shows(cardScreen); }

bool HintDirector::MomentSuits(Hint hint) const {
  if (engine::Time::Paused()) return false;
  if (engine::Time::RealNow() - lastEnded_ < gapSec) return false;
  for (const auto& object : waitWhileShown) {
    if (Shows(object)) return false;
  }
  if (!SlowsTheBattle(hint)) return CardPauseOn();
  // Nothing starts over a card pause or a frozen battle, nor under a finger that is drawing.
  return !CardPauseOn() && engine::Time::Scale() > 0.0f && !engine::Input::PointerHeld();
}

bool HintDirector::MomentTaken() const {
  for (const auto& object : waitWhileShown) {
    if (Shows(object)) return true;
  }
  if (!SlowsTheBattle(*shown_)) return false;
  // Someone else set the pace (a card pause froze the battle, the battle was lost): theirs wins.
  return CardPauseOn() || (slowed_ && engine::Time::Scale() != slowScale);
}

void HintDirector::Offer(HintSource& source) {
  if (shown_ || Taught(source.hint) || !MomentSuits(source.hint)) return;
  Show(source);
}

void HintDirector::Show(HintSource& source) {
  const Hint hint = source.hint;
  source_ = source;
  shown_ = hint;
  kTaughtKeys[Index(hint)].Set(true);
  foundScale_ = engine::Time::Scale();
  slowed_ = SlowsTheBattle(hint) && foundScale_ > slowScale;
  if (slowed_) engine::Time::SetScale(slowScale);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i]) lines[i]->SetActive(i == Index(hint));
  }
  if (overlay) overlay->SetActive(true);
  Follow();
}

void HintDirector::Follow() {
  const std::optional<glm::vec2> point = source_ ? source_->ScreenPoint() : std::nullopt;
  if (!point) return;
  if (hand) hand->anchor = *point;
  if (caption) {
    const float below = point->y - kLineBelow;
    caption->anchor.y =
        std::clamp(below >= kLowestLine ? below : point->y + kLineAbove, kLowestLine, kHighestLine);
  }
}

void HintDirector::TakeDown(bool taught) {
  if (!shown_) return;
  const std::size_t index = Index(*shown_);
  if (taught) {
    taught_[index] = true;
  } else {
    kTaughtKeys[index].Forget();
  }
  if (slowed_ && engine::Time::Scale() == slowScale) engine::Time::SetScale(foundScale_);
  slowed_ = false;
  shown_.reset();
  source_ = nullptr;
  lastEnded_ = engine::Time::RealNow();
  if (overlay) overlay->SetActive(false);
}

void HintDirector::GoOn(const engine::PointerEvent&) { TakeDown(true); }

void HintDirector::OnFrame() {
  if (!shown_) return;
  if (MomentTaken()) {
    TakeDown(false);
    return;
  }
  // The thing is gone (the card pause is over, the leaker fell): it was seen.
  if (!source_ || !source_->Owner().ActiveInScene()) {
    TakeDown(true);
    return;
  }
  Follow();
}

// A battle left with a hint up (the pause pop-up's menu button) has shown it.
void HintDirector::OnDisabled() { TakeDown(true); }
