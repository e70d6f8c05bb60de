#include "content/ShopItemLook.h"

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/UIRect.h"
#include "meta/ProgressKeys.h"

#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

#include <cmath>

namespace {

// The shake is in real time: the menu may be shown with the game time stopped.
constexpr float kShakeSeconds = 0.25f;
constexpr float kShakeAmplitude = 10.0f;  // canvas units
constexpr float kShakeWaves = 3.0f;       // to and fro in the whole shake

}  // namespace

void ShopItemLook::OnFrame() {
  const bool affordable = !pay || pay->interactable;
  if (price) price->color = affordable ? priceColor : outOfReachColor;
  if (gem) gem->color = affordable ? glm::vec4(1.0f) : outOfReachColor;
  const progress::NumberKey* worn = progress::NumberKeyNamed(wornKey);
  if (wornMark) wornMark->SetActive(worn != nullptr && worn->Read() == index);
}

void ShopItemLook::Pressed(const engine::PointerEvent& event) {
  if (!event.pressed) return;
  if (pay && &pay->Owner() == event.pressed.Get()) {
    // A bought piece's pay button has gone from view (its image is off); it takes no press.
    const auto* face = pay->Owner().GetComponent<engine::Image>();
    if (face == nullptr || !face->IsEnabled()) return;
    if (!pay->interactable && refusal) refusal->Play();
  }
  // One shake at a time, so that each starts and ends where the layout put the rectangle.
  if (!shaken_) StartRoutine(Shake(event.pressed));
}

engine::Routine ShopItemLook::Shake(engine::Ref<engine::SceneObject> target) {
  engine::UIRect* rect = target->GetComponent<engine::UIRect>();
  if (rect == nullptr) co_return;
  shaken_ = target;
  rest_ = rect->position;
  for (float t = 0.0f; t < kShakeSeconds; t += engine::Time::RealDeltaTime()) {
    const float fade = 1.0f - t / kShakeSeconds;
    rect->position.x =
        rest_.x +
        kShakeAmplitude * fade * std::sin(t / kShakeSeconds * kShakeWaves * glm::two_pi<float>());
    co_await engine::NextFrame{};
  }
  Settle();
}

// The shake's routine ends with the page; the rectangle must not stay where it was thrown.
void ShopItemLook::OnDisabled() { Settle(); }

void ShopItemLook::Settle() {
  if (engine::SceneObject* target = shaken_.Get()) {
    if (auto* rect = target->GetComponent<engine::UIRect>()) rect->position = rest_;
  }
  shaken_ = nullptr;
}
