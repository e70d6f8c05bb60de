// The player's end of the track. An enemy (a boss too) that reaches it loses the battle: the game
// time stops, the battle's coins and gems are credited without a level raise, and the end screen
// shows. Each enemy that enters runs it; nothing guards a second one in the same step.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"

class EndGameCollider : public engine::Component {
  ENGINE_COMPONENT(EndGameCollider)
 public:
  engine::Ref<engine::SceneObject> EndScreen;  // the loss screen
  engine::Ref<engine::SceneObject> UISlider;   // the drawing controls, hidden on a loss
  ENGINE_FIELDS(EndScreen, UISlider)

  void OnTriggerContact(engine::Collider& other) override;
};
