// The strokes the bot plans in the battle's own view. The game takes one line point each time the
// finger has gone one drag step, so a link of any other length would put the game's points, and
// the soldiers on them, elsewhere than the bot planned.
#include "bot/StrokePlan.h"

#include "battle/DrawableObject.h"
#include "bot/LineAim.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UILayout.h"
#include "meta/ProgressKeys.h"
#include "support/GameFixture.h"

#include <glm/geometric.hpp>

#include <limits>
#include <string>
#include <vector>

namespace {

class StrokePlanTest : public GameFixture {
 protected:
  void SetUp() override {
    StoredProgress().SetInt(progress::kLevel.name, 2);
    StartScene("Battle");
    PassTheCardPause();
    Game().Layout().Build(Game().GetWorld());
  }

  glm::vec2 Pixel(glm::vec3 world) {
    return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(world, Game().GetViewport().size));
  }
};

struct ColumnsCase {
  std::string name;
  std::vector<Column> columns;
};

TEST_F(StrokePlanTest, EveryLinkIsOneDragStepAndEverySlotHasASoldierOnIt) {
  const engine::Camera& camera = *engine::Camera::Main();
  const auto& surface = *Game().GetWorld().FindComponent<DrawableObject>();
  const float dragStep = engine::PointerEvents::kDragStep * Game().GetViewport().size.y;
  constexpr float kLineZ = 4.0f;
  const ColumnsCase cases[] = {
      {"one column", {{0.0f, 5}}},
      {"columns far apart, soldiers spent between them", {{-4.0f, 2}, {0.0f, 2}, {4.0f, 2}}},
      {"columns nearer than the links between soldiers", {{-0.3f, 3}, {0.3f, 3}}},
  };
  for (const ColumnsCase& test : cases) {
    SCOPED_TRACE(test.name);
    StrokePlan plan(Game());
    plan.CountSoldierPoints(60, surface.drawingVariator, 1000);
    int placed = 0;
    ASSERT_TRUE(plan.PlanThrough(test.columns, kLineZ, glm::vec2(0.0f), camera, surface, placed));
    int slots = 0;
    for (const Column& column : test.columns) slots += column.slots;
    EXPECT_EQ(placed, slots);

    const std::vector<glm::vec2>& points = plan.Points();
    for (std::size_t i = 1; i < points.size(); ++i) {
      EXPECT_NEAR(glm::length(points[i] - points[i - 1]), dragStep, 1.0e-3f) << "link " << i;
    }
    for (const Column& column : test.columns) {
      for (int j = 0; j < column.slots; ++j) {
        const glm::vec2 slot =
            Pixel({column.x, 0.0f, kLineZ + StrokePlan::kColumnStep * static_cast<float>(j)});
        float nearest = std::numeric_limits<float>::max();
        for (const int point : plan.SoldierPoints()) {
          if (static_cast<std::size_t>(point) > points.size()) break;
          nearest = std::min(nearest, glm::length(points[point - 1] - slot));
        }
        EXPECT_LT(nearest, 0.05f) << "column at x " << column.x << ", slot " << j;
      }
    }
  }
}

}  // namespace
