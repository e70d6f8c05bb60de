// A volume on the track after a gate: a player soldier that runs through it may be copied by the
// next positive gate again.
#pragma once

#include "engine/Component.h"
#include "engine/physics/Collider.h"

class backToClonable : public engine::Component {
  ENGINE_COMPONENT(backToClonable)
 public:
  void OnTriggerContact(engine::Collider& other) override;
};
