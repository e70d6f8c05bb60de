// A burst of coloured paper over a won battle's screen: the pieces fly up and out from the middle
// of the screen, then flutter down, turning as they fall. Every piece's place comes from the
// burst's age and the piece's number alone, on real time, so nothing is kept per piece but its
// rectangle. The win screen gets one only in runs with look effects.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace content {

class Confetti : public engine::Component {
  ENGINE_COMPONENT(Confetti)
 public:
  float ageSec = 0.0f;  // real seconds since the screen showed
  ENGINE_FIELDS(ageSec)

  void OnEnabled() override;
  void OnFrame() override;

 private:
  void PlacePieces() const;
};

// Adds the burst and its pieces under `screen`, over what the screen already holds.
Confetti& AddConfetti(engine::SceneObject& screen);

}  // namespace content
