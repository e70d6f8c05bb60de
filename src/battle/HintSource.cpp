#include "battle/HintSource.h"

#include "battle/HintDirector.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

namespace {
// A thing counts as in view only once it is clear of the screen's edges, where the HUD rows are.
constexpr float kViewMargin = 0.06f;
}  // namespace

std::optional<glm::vec2> HintSource::ScreenPoint() const {
  if (Owner().GetComponent<engine::UIRect>() != nullptr) return glm::vec2(aim);
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return std::nullopt;
  const glm::vec3 world = Owner().LocalToWorld() * glm::vec4(aim, 1.0f);
  const glm::vec2 view = engine::Engine::Current().GetViewport().size;
  const glm::vec3 screen = camera->WorldToScreenPoint(world, view);
  if (screen.z <= 0.0f || view.x <= 0.0f || view.y <= 0.0f) return std::nullopt;
  return glm::vec2(screen.x / view.x, screen.y / view.y);
}

bool HintSource::InView() const {
  const std::optional<glm::vec2> point = ScreenPoint();
  return point && point->x >= kViewMargin && point->x <= 1.0f - kViewMargin &&
         point->y >= kViewMargin && point->y <= 1.0f - kViewMargin;
}

void HintSource::OnFrame() {
  HintDirector* director = HintDirector::instance.Get();
  if (director == nullptr) return;
  if (director->Taught(hint)) {
    SetEnabled(false);
    return;
  }
  if (InView()) director->Offer(*this);
}
