#include "hud/DangerWarning.h"

#include "engine/ui/UIRect.h"

#include <algorithm>

void DangerWarning::OnEnabled() { StartRoutine(Watch()); }

engine::Routine DangerWarning::Watch() {
  for (;;) {
    co_await engine::NextFrame{};
    Show();
  }
}

float DangerWarning::GlowDepth(float z) const {
  const float span = glowFrom - endZ;
  const float nearing = span > 0.0f ? std::clamp((glowFrom - z) / span, 0.0f, 1.0f) : 1.0f;
  return shallowestGlow + (1.0f - shallowestGlow) * nearing;
}

void DangerWarning::Show() {
  const LeakerWatch* watch = leakers.Get();
  const bool leaking = watch != nullptr && watch->AnyLeaker();
  const bool near = leaking && watch->NearestLeaker() < endZ + distance;
  // Switched only on a change, so that the alarm under the warning sounds once per danger.
  if (glow && glow->ActiveSelf() != leaking) glow->SetActive(leaking);
  if (warning && warning->ActiveSelf() != near) warning->SetActive(near);
  if (leaking) Deepen(GlowDepth(watch->NearestLeaker()));
}

void DangerWarning::Deepen(float depth) {
  if (depth == depthShown_ || !glow) return;
  depthShown_ = depth;
  for (std::size_t i = 0; i < glow->ChildCount(); ++i) {
    engine::SceneObject& edge = *glow->Child(i);
    const auto* rect = edge.GetComponent<engine::UIRect>();
    if (rect == nullptr) continue;
    const bool acrossX = rect->size.x < rect->size.y;
    edge.localScale = {acrossX ? depth : 1.0f, acrossX ? 1.0f : depth, 1.0f};
  }
}
