// The label beside the drawing slider that counts the soldiers of the current line.
#pragma once

#include "engine/Component.h"

class NumberToInstantiate : public engine::Component {
  ENGINE_COMPONENT(NumberToInstantiate)
 public:
  void OnFrame() override;
};
