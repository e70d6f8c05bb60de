#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Scene objects have right +x, up +y and forward +z, a left-handed frame; the view turns it into
// the right-handed one the projection expects by mirroring x, so that an object's right is the
// screen's right.
namespace {
glm::mat4 ViewFrom(const SceneObject& object, const glm::vec3& eye) {
  return glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) *
         glm::lookAt(eye, eye + object.Forward(), object.Up());
}
}  // namespace

glm::mat4 Camera::View() const { return ViewFrom(Owner(), Owner().Position()); }

glm::mat4 Camera::RenderedView() const { return ViewFrom(Owner(), RenderedEye()); }

glm::vec3 Camera::RenderedEye() const { return Owner().Position() + viewOffset; }

glm::mat4 Camera::Projection(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 point, glm::vec2 viewportSize) const {
  const glm::vec2 ndc = point / viewportSize * 2.0f - 1.0f;
  const glm::mat4 toWorld = glm::inverse(Projection(viewportSize.x / viewportSize.y) * View());
  glm::vec4 nearPoint = toWorld * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = toWorld * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(glm::vec2 point) const {
  return ScreenPointToRay(point, Engine::Current().GetViewport().size);
}

// The inverse of ScreenPointToRay: the clip-space w of a perspective projection is the depth
// along the view direction, which is what tells a point in front from one behind.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& point, glm::vec2 viewportSize) const {
  const glm::vec4 clip =
      Projection(viewportSize.x / viewportSize.y) * View() * glm::vec4(point, 1.0f);
  if (clip.w <= 0.0f) return {0.0f, 0.0f, clip.w};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc + 1.0f) * 0.5f * viewportSize, clip.w};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& point) const {
  return WorldToScreenPoint(point, Engine::Current().GetViewport().size);
}

Camera::~Camera() { listed_.Leave(*this); }

void Camera::OnEnabled() { listed_.Join(World::Current().Cameras(), *this); }

void Camera::OnDisabled() { listed_.Leave(*this); }

Camera* Camera::Main() {
  Camera* only = nullptr;
  int marked = 0;
  for (Camera* camera : World::Current().Cameras().All()) {
    if (camera->IsLive() && camera->isMain) {
      only = camera;
      ++marked;
    }
  }
  if (marked <= 1) return only;
  // Only the scene's order tells which of several comes first.
  Camera* main = nullptr;
  World::Current().ForEachActiveObject([&main](SceneObject& object) {
    if (main != nullptr) return;
    if (auto* camera = object.GetComponent<Camera>();
        camera && camera->IsLive() && camera->isMain) {
      main = camera;
    }
  });
  return main;
}

}  // namespace engine
