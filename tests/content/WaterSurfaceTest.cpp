/*
 * Checks that a water surface leaves its renderers alone until its object is shown, then gives the
 * listed ones a single shared material whose colour swells and calms with time.
 */
#include "content/WaterSurface.h"

#include "engine/EngineFixture.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine_test::EngineFixture;

class WaterSurfaceTest : public EngineFixture {};

TEST_F(WaterSurfaceTest, ActivationGivesTheListOneSharedLookThatSwells) {
  engine::MeshRenderer* listed[2] = {};
  engine::MeshRenderer* unlisted = nullptr;
  content::WaterSurface* water = nullptr;
  const auto stone = std::make_shared<engine::Material>();
  buildFirst = [&](engine::Scene& scene) {
    engine::SceneObject& lake = scene.CreateObject("Lake");
    water = &lake.AddComponent<content::WaterSurface>();
    for (auto*& renderer : listed) {
      renderer = &scene.CreateObject("Surface").AddComponent<engine::MeshRenderer>();
      renderer->material = stone;
      water->surfaces.push_back(*renderer);
    }
    unlisted = &scene.CreateObject("Shore").AddComponent<engine::MeshRenderer>();
    unlisted->material = stone;
    // With a swell of 2 seconds the colour must be calm at 0, fully swollen at 1 and calm again at
    // 2.
    water->swellSeconds = 2.0f;
    // Hidden from the start, so the stone material can be seen in place before activation swaps
    // it.
    lake.SetActive(false);
  };
  Start();
  Step();
  EXPECT_EQ(listed[0]->material, stone) << "nothing changes before the water is shown";
  EXPECT_EQ(water->Look(), nullptr);

  water->Owner().SetActive(true);
  ASSERT_NE(water->Look(), nullptr);
  EXPECT_EQ(listed[0]->material, water->Look());
  EXPECT_EQ(listed[1]->material, water->Look());
  EXPECT_EQ(unlisted->material, stone);

  EXPECT_EQ(water->ColorAt(0.0), water->calmColor);
  EXPECT_EQ(water->ColorAt(1.0), water->swellColor) << "half way through the swell";
  EXPECT_EQ(water->ColorAt(2.0), water->calmColor);
  Step(30);  // half a second on
  // The drawn colour has to follow ColorAt on the game clock, and the next check rules out a look
  // that just stays calm.
  EXPECT_EQ(listed[1]->material->color, water->ColorAt(engine::Time::Now()));
  EXPECT_NE(listed[1]->material->color, water->calmColor);
}

}  // namespace
