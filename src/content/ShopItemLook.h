// How one item of the skin shop shows where it stands, beside the buttons that buy and wear it:
// the price greys out while the gems do not reach it, the tile of the piece being worn carries a
// mark, and a press on the tile or the pay button shakes it, with a buzz where the press can buy
// nothing.
#pragma once

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

class ShopItemLook : public engine::Component {
  ENGINE_COMPONENT(ShopItemLook)
 public:
  engine::Ref<engine::Button> pay;  // its interactable flag says whether the gems reach the price
  engine::Ref<engine::TextLabel> price;
  engine::Ref<engine::Image> gem;
  engine::Ref<engine::SceneObject> wornMark;  // shown on the tile while the piece is worn
  std::string wornKey;                        // "Head", "Body" or "Weapon"
  int index = 0;                              // the piece, as its slot counts them
  engine::Ref<engine::SoundSource> refusal;   // the buzz of a pay button that cannot pay
  glm::vec4 priceColor{1.0f};
  glm::vec4 outOfReachColor{0.6f, 0.6f, 0.65f, 1.0f};
  ENGINE_FIELDS(pay, price, gem, wornMark, wornKey, index, refusal, priceColor, outOfReachColor)

  // Bound to the press of the tile and of the pay button.
  void Pressed(const engine::PointerEvent& event);

  void OnFrame() override;
  void OnDisabled() override;

 private:
  engine::Routine Shake(engine::Ref<engine::SceneObject> target);
  void Settle();

  engine::Ref<engine::SceneObject> shaken_;  // while a shake runs
  glm::vec2 rest_{0.0f};                     // where the layout put it
};
