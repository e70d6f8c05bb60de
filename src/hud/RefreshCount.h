// The label that shows the soldier cap after the count: "/10".
#pragma once

#include "engine/Component.h"

class RefreshCount : public engine::Component {
  ENGINE_COMPONENT(RefreshCount)
 public:
  void OnFirstFrame() override;
};
