// The place round the battle's track: each level group lies in a place of its own, the place is
// scenery the drawing never hits, and the whole of it draws in one call.
#include "app/AutoplayFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "meta/ProgressKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using app_test::AutoplayTest;

// What a place is made of: the size of each mesh it draws and the colours it paints them with.
struct Look {
  std::vector<std::size_t> vertices;
  std::vector<std::vector<std::uint8_t>> palettes;
  std::vector<glm::vec4> colours;
  bool operator==(const Look&) const = default;
};

void Visit(const engine::SceneObject& object,
           const std::function<void(const engine::SceneObject&)>& visit) {
  visit(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), visit);
}

class BattleWorldTest : public AutoplayTest {
 protected:
  Look LookOfWorld() {
    Look look;
    const engine::SceneObject* world = Game().GetWorld().Find("World");
    if (world == nullptr) {
      ADD_FAILURE() << "no world round the track";
      return look;
    }
    Visit(*world, [&](const engine::SceneObject& object) {
      EXPECT_EQ(object.GetComponent<engine::Collider>(), nullptr)
          << object.Path() << " would take presses meant for the drawing surface";
      const auto* renderer = object.GetComponent<engine::MeshRenderer>();
      if (renderer == nullptr || !renderer->mesh || !renderer->material) return;
      look.vertices.push_back(renderer->mesh->vertices.size());
      look.colours.push_back(renderer->material->color);
      if (renderer->material->texture) look.palettes.push_back(renderer->material->texture->rgba);
    });
    return look;
  }

  int DrawCalls() {
    Game().Layout().Build(Game().GetWorld());
    engine::RenderQueue queue;
    queue.Build(Game().GetWorld(), engine::Camera::Main(), 9.0f / 16.0f, Game().Layout());
    return queue.DrawCalls();
  }
};

TEST_F(BattleWorldTest, EachLevelGroupLiesInAPlaceOfItsOwn) {
  constexpr std::array<int, 3> kLevelOfEachGroup = {2, 15, 25};
  std::array<Look, 3> looks;
  for (std::size_t group = 0; group < looks.size(); ++group) {
    StartOver();
    StoredProgress().SetInt(progress::kLevel.name, kLevelOfEachGroup[group]);
    StartScene("Battle");
    Step();
    looks[group] = LookOfWorld();
    // One merged mesh, and a sea beside it where the place has one.
    EXPECT_GE(looks[group].vertices.size(), 1u) << "level " << kLevelOfEachGroup[group];
    EXPECT_LE(looks[group].vertices.size(), 2u) << "level " << kLevelOfEachGroup[group];
  }
  EXPECT_NE(looks[0], looks[1]);
  EXPECT_NE(looks[1], looks[2]);
  EXPECT_NE(looks[0], looks[2]);
  // Levels past the last group replay the first group's tracks, and so its place.
  StartOver();
  StoredProgress().SetInt(progress::kLevel.name, 32);
  StartScene("Battle");
  Step();
  EXPECT_EQ(LookOfWorld(), looks[0]);
}

// The frame of a level 40 battle, mid-fight, with the track and all its scenery costs one draw call
// more than the same frame without them.
TEST_F(BattleWorldTest, ALevelFortyBattleDrawsItsWholePlaceInOneCall) {
  StartWithBot(40);
  ASSERT_TRUE(RunUntil([&] { return Live(Battle().NinjaPoolManager) > 0; }, 60.0));
  Step(120);  // the armies meet
  const int withWorld = DrawCalls();
  Game().GetWorld().Find("World")->SetActive(false);
  EXPECT_EQ(withWorld - DrawCalls(), 1);
}

}  // namespace
