#include "engine/render/AnimatedMeshRenderer.h"

#include "engine/Time.h"

namespace engine {

float AnimatedMeshRenderer::Age() const { return static_cast<float>(Time::Now() - shownSince_); }

// Switched on during a frame, it counts that whole frame, as a clip played on a component that
// ticks in that frame does: the frame is drawn at its end.
void AnimatedMeshRenderer::OnEnabled() {
  shownSince_ = Time::Now() - static_cast<double>(Time::DeltaTime());
  DrawnComponent::OnEnabled();
}

DrawnWhile AnimatedMeshRenderer::DrawsWhile() const {
  return {.since = shownSince_, .seconds = animation ? animation->End() : 0.0f};
}

}  // namespace engine
