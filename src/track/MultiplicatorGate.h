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
  static constexpr int kDeadGateAtOrBelow = -100;
  // Each soldier through a gate brings this many copies at most, and copies made clonable again
  // down the track multiply anew: a larger multiplier fills memory within a few lines.
  static constexpr int kLargestMultiplicator = 100;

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
  // A gate card's value: the multiplier, and a dead gate at -100 or less.
  void TakeCardValue(int value) override;

  // An authored gate value as a gate acts on it: cut toward zero, a copying gate held at the
  // largest multiplier and a dead one at the dead gates' bound, where it stays dead.
  static int Bounded(double value);

  // `center` moved by `radius` times a random point of the unit disc, on the ground plane.
  static glm::vec3 GetRandomPositionAround(const glm::vec3& center, float radius);

 private:
  void Multiply(Player& soldier);
  void Absorb(Player& soldier);
  void Spend();
};
