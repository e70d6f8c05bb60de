// A shake moves the picture, never the finger: the drawn view stands off for a moment and comes
// back exactly, while the ray through a pixel stays where it was. Runs without look effects never
// shake.
#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"

#include <glm/geometric.hpp>

namespace {

using engine_test::EngineFixture;

constexpr float kStrength = 0.4f;
constexpr float kShakeSec = 0.3f;
const glm::vec2 kViewport{540.0f, 960.0f};
const glm::vec2 kFinger{270.0f, 300.0f};

class CameraShakeTest : public EngineFixture {
 protected:
  engine::Camera& BattleLikeCamera() {
    buildFirst = [](engine::Scene& scene) {
      engine::SceneObject& object = scene.CreateObject("Camera");
      object.localPosition = {0.0f, 33.0f, -34.0f};
      object.SetEulerAngles({38.0f, 0.0f, 0.0f});
      object.AddComponent<engine::Camera>();
      object.AddComponent<engine::CameraShake>();
    };
    Start();
    return *engine::Camera::Main();
  }
};

TEST_F(CameraShakeTest, TheDrawnViewShakesAndComesBackWhileRaysStayPut) {
  lookEffects = true;
  engine::Camera& camera = BattleLikeCamera();
  const glm::vec3 eye = camera.Owner().Position();
  const engine::Ray before = camera.ScreenPointToRay(kFinger, kViewport);

  engine::CameraShake::ShakeView(&camera, kStrength, kShakeSec);
  Step();
  EXPECT_GT(glm::length(camera.viewOffset), 0.0f);
  EXPECT_LE(glm::length(camera.viewOffset), kStrength * 1.5f) << "a shake is a nudge";
  EXPECT_NE(camera.RenderedView(), camera.View());
  const engine::Ray during = camera.ScreenPointToRay(kFinger, kViewport);
  EXPECT_EQ(during.origin, before.origin);
  EXPECT_EQ(during.direction, before.direction);
  EXPECT_EQ(camera.Owner().Position(), eye);

  Step(static_cast<int>(kShakeSec / kFrameTime) + 2);
  EXPECT_EQ(camera.viewOffset, glm::vec3(0.0f));
  EXPECT_EQ(camera.RenderedView(), camera.View());
}

// A weak hit during a loss's jolt does not cut it short.
TEST_F(CameraShakeTest, AWeakerShakeLeavesAStrongerOneRunning) {
  lookEffects = true;
  engine::Camera& camera = BattleLikeCamera();
  auto& shake = *camera.Owner().GetComponent<engine::CameraShake>();
  engine::CameraShake::ShakeView(&camera, kStrength, kShakeSec);
  Step(2);
  engine::CameraShake::ShakeView(&camera, kStrength * 0.2f, kShakeSec);
  EXPECT_EQ(shake.amplitude, kStrength);
  EXPECT_GT(shake.ageSec, 0.0f);
}

TEST_F(CameraShakeTest, ARunWithoutLookEffectsNeverShakes) {
  engine::Camera& camera = BattleLikeCamera();
  engine::CameraShake::ShakeView(&camera, kStrength, kShakeSec);
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    EXPECT_EQ(camera.viewOffset, glm::vec3(0.0f));
  }
}

}  // namespace
