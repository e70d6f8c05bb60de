// Projecting world points to the screen, the way a bot or a marker over a soldier needs it: the
// inverse of the ray the pointer casts.
#include "EngineFixture.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

namespace {

using engine_test::EngineFixture;

struct CameraCase {
  const char* name;
  glm::vec3 position;
  glm::vec3 angles;  // degrees
  float fieldOfView;
  glm::vec2 viewport;
};

class CameraTest : public EngineFixture {
 protected:
  engine::Camera& PlaceCamera(const CameraCase& c) {
    buildFirst = [c](engine::Scene& scene) {
      engine::SceneObject& object = scene.CreateObject("Camera");
      object.localPosition = c.position;
      object.SetEulerAngles(c.angles);
      object.AddComponent<engine::Camera>().fieldOfView = c.fieldOfView;
    };
    Start();
    return *engine::Camera::Main();
  }
};

// A ray cast back through the projected pixel passes through the world point, whatever the
// camera's placement, its turn or the viewport's shape; the depth is the distance along the view.
TEST_F(CameraTest, AProjectedPointLiesOnTheRayThroughItsPixel) {
  const CameraCase cases[] = {
      {"straight ahead", {0, 0, -10}, {0, 0, 0}, 60, {540, 960}},
      {"battle view", {0, 21, -9}, {56, 0, 0}, 58, {540, 960}},
      {"turned and rolled", {3, 4, 5}, {10, 35, 20}, 45, {1080, 1920}},
      {"wide window", {-2, 8, 0}, {30, -20, 0}, 70, {1280, 720}},
  };
  const glm::vec3 points[] = {{0, 0, 20}, {-5, 0, 10}, {6, 0, 22}, {1.5f, 2, 30}, {-4, -1, 8}};
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Camera& camera = PlaceCamera(c);
    const engine::SceneObject& eye = camera.Owner();
    for (const glm::vec3& point : points) {
      const glm::vec3 screen = camera.WorldToScreenPoint(point, c.viewport);
      const float depth = glm::dot(point - eye.Position(), eye.Forward());
      if (depth <= camera.nearPlane) {
        EXPECT_LT(screen.z, camera.nearPlane);
        continue;
      }
      EXPECT_NEAR(screen.z, depth, 1e-3f * depth);
      const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(screen), c.viewport);
      const glm::vec3 toPoint = point - ray.origin;
      const float along = glm::dot(toPoint, ray.direction);
      EXPECT_GT(along, 0.0f);
      EXPECT_LT(glm::length(toPoint - along * ray.direction), 1e-3f * depth)
          << point.x << " " << point.y << " " << point.z;
    }
  }
}

// The view's centre is straight ahead, the world's right is the screen's right, and the game view
// (the engine's viewport) is what the short form projects into.
TEST_F(CameraTest, ThePointAheadIsTheCentreAndRightStaysRight) {
  const engine::Camera& camera = PlaceCamera({"ahead", {0, 0, -10}, {0, 0, 0}, 60, {540, 960}});
  const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 20.0f, 1e-4f);
  EXPECT_GT(camera.WorldToScreenPoint({3, 0, 10}).x, 300.0f);
  EXPECT_GT(camera.WorldToScreenPoint({0, 3, 10}).y, 500.0f);
  EXPECT_LE(camera.WorldToScreenPoint({0, 0, -20}).z, 0.0f) << "behind the camera";
}

}  // namespace
