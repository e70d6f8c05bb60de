// How big a soldier reads on a phone: the bot plays a seeded level 2 battle headless at the
// default 540 x 960 view, and the soldier nearest the player's end of the track stands tall enough
// on screen to make out its head, body and legs.
#include "app/AutoplayFixture.h"
#include "engine/render/Camera.h"
#include "support/SoldierLook.h"

#include <algorithm>
#include <limits>

namespace {

using app_test::AutoplayTest;

constexpr float kShortestSoldierPixels = 22.0f;
constexpr double kPlacingSeconds = 20.0;

class FigureSize : public AutoplayTest {
 protected:
  // The lowest and highest pixel rows the soldier's figure covers in the view.
  static glm::vec2 ScreenRows(const engine::SceneObject& soldier, glm::vec2 view) {
    const engine::MeshSetPart& figure = *test_support::SoldierFigure(soldier);
    glm::vec2 rows{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    const glm::mat4 toWorld = test_support::SoldierFigureToWorld(soldier);
    for (const engine::Vertex& vertex : figure.mesh->vertices) {
      const glm::vec3 world = toWorld * glm::vec4(vertex.position, 1.0f);
      const float row = engine::Camera::Main()->WorldToScreenPoint(world, view).y;
      rows = {std::min(rows.x, row), std::max(rows.y, row)};
    }
    return rows;
  }
};

TEST_F(FigureSize, ASoldierAtThePlayersEndStandsAtLeast22PixelsTall) {
  StartWithBot(2);
  const glm::vec2 view = Game().GetViewport().size;
  ASSERT_EQ(view, glm::vec2(540.0f, 960.0f));
  ASSERT_TRUE(RunUntil([&] { return Live(Battle().NinjaPoolManager) > 0; }, kPlacingSeconds))
      << "the bot placed no soldier";
  glm::vec2 nearest{std::numeric_limits<float>::max()};
  for (const auto& soldier : Battle().PlayerPool()->objectPool) {
    if (!soldier || !soldier->ActiveInScene()) continue;
    ASSERT_NE(test_support::SoldierFigure(*soldier), nullptr) << "a soldier without a figure";
    const glm::vec2 rows = ScreenRows(*soldier, view);
    if (rows.x < nearest.x) nearest = rows;
  }
  EXPECT_GE(nearest.y - nearest.x, kShortestSoldierPixels)
      << "the soldier at the player's end is " << nearest.y - nearest.x << " pixels tall";
}

}  // namespace
