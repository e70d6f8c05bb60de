// A perspective camera. The main camera (the first live one marked main) draws the scene and
// turns screen points into rays for pointer events.
#pragma once

#include "engine/Component.h"
#include "engine/LiveList.h"
#include "engine/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 500.0f;
  glm::vec4 clearColor{0.45f, 0.7f, 0.95f, 1.0f};
  bool isMain = true;
  ENGINE_FIELDS(fieldOfView, nearPlane, farPlane, clearColor, isMain)

  // The view that pointer rays and screen points use: the camera's own transform.
  glm::mat4 View() const;
  // The view the scene is drawn with: View() seen from `viewOffset` away, so that a shake moves
  // the picture while a finger's ray still lands where it always would.
  glm::mat4 RenderedView() const;
  glm::vec3 RenderedEye() const;
  // World units the drawn view stands off from the camera's object. A presentation effect sets
  // it; it is not a field, so cloning and the state dump never see it.
  glm::vec3 viewOffset{0.0f};
  glm::mat4 Projection(float aspect) const;
  // A ray through a point of a viewport of `viewportSize` pixels (origin bottom left).
  Ray ScreenPointToRay(glm::vec2 point, glm::vec2 viewportSize) const;
  // The same through a point of the game view (the pointer's position, for instance).
  Ray ScreenPointToRay(glm::vec2 point) const;
  // Where a world point shows in a viewport of `viewportSize` pixels (origin bottom left): x and
  // y in pixels, z its distance in front of the camera along the view direction. A point with z
  // at or below 0 is behind the camera, and its x and y mean nothing.
  glm::vec3 WorldToScreenPoint(const glm::vec3& point, glm::vec2 viewportSize) const;
  // The same in the game view.
  glm::vec3 WorldToScreenPoint(const glm::vec3& point) const;

  // The first live camera marked main, or none.
  static Camera* Main();

  Camera() = default;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;
  ~Camera() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  LiveEntry<Camera> listed_;
};

}  // namespace engine
