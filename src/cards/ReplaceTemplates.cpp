#include "cards/ReplaceTemplates.h"

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace {

// The stars are only switched off, so ShowStars can switch the same objects on again.
void ClearRow(engine::SceneObject* row) {
  if (row == nullptr) return;
  for (std::size_t i = 0; i < row->ChildCount(); ++i) row->Child(i)->SetActive(false);
}

}  // namespace

void ReplaceTemplates::MakeRoom() {
  selectedAbilities.reserve(cards.size());
  selectedOptions.reserve(cards.size());
  icons.reserve(cards.size());
  // Descriptions are copied into the labels at every deal; these have room for any of them.
  for (const auto& card : cards) {
    engine::SceneObject* description = card ? card->Child(kDescription) : nullptr;
    auto* label = description ? description->GetComponent<engine::TextLabel>() : nullptr;
    if (label != nullptr) label->text.reserve(kDescriptionRoom);
  }
}

void ReplaceTemplates::activateTrigger(bool isASurprise) {
  for (const auto& card : cards) {
    if (!card) continue;
    if (auto* trigger = card->GetComponent<engine::PointerEventTrigger>()) {
      trigger->SetEnabled(!isASurprise);
    }
  }
}

void ReplaceTemplates::UpdateCards(bool isASurprise, int nb) {
  activateTrigger(isASurprise);
  // Drops the references only; the icon objects themselves are destroyed in ShowCard, through
  // their holder.
  icons.clear();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // A card without an entry in both lists is skipped and keeps what it last showed.
    if (!cards[i] || i >= selectedAbilities.size() || i >= selectedOptions.size()) continue;
    // When card 2 is revealed, cards 0 and 1 get false here: their old icons are removed and not
    // replaced.
    ShowCard(*cards[i], i, !isASurprise || static_cast<int>(i) == nb);
  }
  if (content) content->SetActive(true);
}

void ReplaceTemplates::ShowCard(engine::SceneObject& card, std::size_t i, bool withIcon) {
  const Ability& ability = *selectedAbilities[i];
  // Null when the ability had no option in the wanted star range; the card then shows no stars and
  // an empty text. The ability itself must not be null.
  const AbilityOption* option = selectedOptions[i].get();
  if (engine::SceneObject* background = card.Child(kBackground)) {
    if (auto* image = background->GetComponent<engine::Image>()) {
      image->sprite = engine::GetResources().LoadSprite(ability.backgroundId);
    }
  }
  if (engine::SceneObject* holder = card.Child(kIconHolder)) {
    for (std::size_t child = 1; child < holder->ChildCount(); ++child) {
      engine::Destroy(*holder->Child(child));
    }
    if (withIcon) ShowIcon(*holder, ability);
  }
  ShowStars(card, ability, option ? option->star : 0);
  if (engine::SceneObject* description = card.Child(kDescription)) {
    if (auto* label = description->GetComponent<engine::TextLabel>()) {
      // Copied into the label's own room: a temporary string would replace it.
      if (option != nullptr) {
        label->text = option->description;
      } else {
        label->text.clear();
      }
    }
  }
}

void ReplaceTemplates::ShowIcon(engine::SceneObject& holder, const Ability& ability) {
  const engine::SceneObject* original = engine::GetResources().LoadTemplate(ability.gameObjectId);
  if (original == nullptr) return;
  icons.push_back(engine::Instantiate(*original, &holder));
}

// Both rows are cleared because a surprise may have turned from an ordinary type into a "-" one,
// which uses the other row. The count is held between 0 and the row's length: in a row of five, 3
// lights the first three, 7 lights five and -1 none.
void ReplaceTemplates::ShowStars(engine::SceneObject& card, const Ability& ability, int stars) {
  ClearRow(card.Child(kStars));
  ClearRow(card.Child(kNegativeStars));
  engine::SceneObject* row =
      card.Child(ability_types::IsNegative(ability.type) ? kNegativeStars : kStars);
  if (row == nullptr) return;
  const std::size_t shown =
      std::min(static_cast<std::size_t>(std::max(stars, 0)), row->ChildCount());
  for (std::size_t i = 0; i < shown; ++i) row->Child(i)->SetActive(true);
}

void ReplaceTemplates::UpdateSurpriseCard(int nb) {
  if (nb < 0 || static_cast<std::size_t>(nb) >= cards.size() || !cards[nb]) return;
  engine::Ref<engine::UIRect> uiObject = cards[nb]->GetComponent<engine::UIRect>();
  if (!uiObject) return;
  // The turn back finds the card afresh, so that the callback holds no more than a function
  // keeps without reaching the heap.
  StartRoutine(RotateAndContinue(uiObject, 90.0f, 1.0f, [this, nb] {
    if (static_cast<std::size_t>(nb) < icons.size() && icons[nb]) engine::Destroy(*icons[nb]);
    UpdateCards(true, nb);
    if (!cards[nb]) return;
    StartRoutine(RotateObject(cards[nb]->GetComponent<engine::UIRect>(), 0.0f, 1.0f));
  }));
}

engine::Routine ReplaceTemplates::RotateAndContinue(engine::Ref<engine::UIRect> obj,
                                                    float targetRotation, float duration,
                                                    std::function<void()> callback) {
  // RotateObject also returns early when obj is gone, and the callback still runs then, so it must
  // cope with a dead reference.
  co_await RotateObject(obj, targetRotation, duration);
  if (callback) callback();
}

engine::Routine ReplaceTemplates::RotateObject(engine::Ref<engine::UIRect> obj,
                                               float targetRotation, float duration) {
  if (!obj) co_return;
  // Brings the start into 0 to 360: 450 becomes 90, and -90 becomes 270. The turn does not seek
  // the shorter way, so from 270 to 0 it runs back through 180.
  float startAngle = std::fmod(obj->rotationY, 360.0f);
  if (startAngle < 0.0f) startAngle += 360.0f;
  const double start = engine::Time::RealNow();
  for (;;) {
    // Tested again after every wait, since the object may be destroyed between frames.
    if (!obj) co_return;
    const float elapsed = static_cast<float>(engine::Time::RealNow() - start);
    // Leaving here first also keeps a duration of 0 from reaching the division below.
    if (elapsed >= duration) break;
    const float progress = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Turning from 0 to 90 over one second, the angle after 0.25 seconds is 22.5.
    obj->rotationY = startAngle + (targetRotation - startAngle) * progress;
    co_await engine::NextFrame{};
  }
  // Frames rarely land exactly on the end of the duration, so without this the card would stop
  // slightly short of its target.
  obj->rotationY = targetRotation;
}
