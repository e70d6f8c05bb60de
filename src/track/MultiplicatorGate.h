// A gate on the track that acts on the player's soldiers running through it: a positive gate
// ("x3") adds copies of each clonable soldier beside it, a negative gate kills soldiers one by one
// and counts up until it is spent, a dead gate kills every soldier for good. Enemies pass.
#pragma once

#include "battle/CardGate.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/WorldTextLabel.h"

#include <glm/vec3.hpp>

class Player;

class MultiplicatorGate : public engine::Component, public CardGate {
  ENGINE_COMPONENT(MultiplicatorGate)
 public:
  int multiplicator =
      1;  // soldiers out per soldier in; for a negative gate, minus what it still takes
  float radius = 1.0f;  // world units around the soldier where copies appear
  engine::Ref<engine::WorldTextLabel> multiplicatorText;
  bool isPos = true;
  bool isDeadGate = false;
  engine::Ref<engine::SceneObject> img;  // the picture of a dead gate
  ENGINE_FIELDS(multiplicator, radius, multiplicatorText, isPos, isDeadGate, img)

  void OnFirstFrame() override;
  void OnTriggerContact(engine::Collider& other) override;
  // A gate card's value, held within a gate's bounds (track/GateValue.h).
  void TakeCardValue(int value) override;

  // `center` moved by `radius` times a random point of the unit disc, on the ground plane.
  static glm::vec3 GetRandomPositionAround(const glm::vec3& center, float radius);

 private:
  void Multiply(Player& soldier);
  void Absorb(Player& soldier);
  void Spend();
};
