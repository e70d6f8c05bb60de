#include "engine/render/CameraShake.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Two unrelated wobbles, fast enough to read as a jolt in a few tenths of a second; fixed rather
// than random so that a shake never draws from the game's generators.
constexpr float kSideWobblePerSec = 47.0f;  // radians
constexpr float kUpWobblePerSec = 61.0f;
constexpr float kUpPhase = 1.3f;
}  // namespace

void CameraShake::Shake(float strength, float seconds) {
  if (!Engine::Current().PlaysLookEffects() || seconds <= 0.0f) return;
  if (Shaking() && Strength(ageSec) > strength) return;
  amplitude = strength;
  durationSec = seconds;
  ageSec = 0.0f;
}

void CameraShake::ShakeView(Camera* view, float strength, float seconds) {
  if (view == nullptr) return;
  if (auto* shake = view->Owner().GetComponent<CameraShake>()) shake->Shake(strength, seconds);
}

bool CameraShake::Shaking() const { return ageSec < durationSec; }

void CameraShake::OnFrame() {
  auto* camera = Owner().GetComponent<Camera>();
  if (camera == nullptr) return;
  // Once over, the view stands exactly where the camera is again.
  camera->viewOffset = Shaking() ? OffsetAt(ageSec) : glm::vec3(0.0f);
  if (Shaking()) ageSec += Time::RealDeltaTime();
}

// Strong at once and fading to nothing, so the end of a shake is never a jump.
float CameraShake::Strength(float age) const {
  const float left = std::clamp(1.0f - age / durationSec, 0.0f, 1.0f);
  return amplitude * left * left;
}

glm::vec3 CameraShake::OffsetAt(float age) const {
  const float size = Strength(age);
  const SceneObject& eye = Owner();
  return size * (eye.Right() * std::sin(age * kSideWobblePerSec) +
                 eye.Up() * std::sin(age * kUpWobblePerSec + kUpPhase));
}

}  // namespace engine
