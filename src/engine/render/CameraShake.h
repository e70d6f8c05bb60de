// A short shake of a camera's drawn view, for a jolt to be felt. It moves only the view the scene
// is drawn with (Camera::viewOffset), never the camera's object, so a pointer ray cast during a
// shake lands where it always would. It runs on real time, so it shakes while game time stands
// still, and it plays only in runs with look effects.
#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

namespace engine {

class Camera;

class CameraShake : public Component {
  ENGINE_COMPONENT(CameraShake)
 public:
  float amplitude = 0.0f;    // world units at the start of the current shake
  float durationSec = 0.0f;  // real seconds it lasts
  float ageSec = 0.0f;       // real seconds since it began
  ENGINE_FIELDS(amplitude, durationSec, ageSec)

  // Starts a shake, unless one that is still stronger runs.
  void Shake(float strength, float seconds);
  // Shakes `view` if it has a shake (scenes give one only to a camera in runs with look effects).
  static void ShakeView(Camera* view, float strength, float seconds);
  bool Shaking() const;
  void OnFrame() override;

 private:
  float Strength(float age) const;  // world units the view may stand off at `age`
  glm::vec3 OffsetAt(float age) const;
};

}  // namespace engine
