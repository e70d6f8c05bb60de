// What a phone player sees of a whole battle: the bot plays level 25 headless, and at every frame
// every enemy on the track is in the view, and a boss and its life label stay inside it, below the
// top row of the HUD, with a life bar that spans at least a quarter of the view's width.
#include "app/AutoplayFixture.h"
#include "battle/Enemy.h"
#include "battle/SoldierTags.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldTextLabel.h"
#include "hud/BossLifeBar.h"

#include <string>

namespace {

using app_test::AutoplayTest;

constexpr double kBattleSeconds = 480.0;    // a level 25 battle lasts about five minutes
constexpr float kMargin = 0.03f;            // of the view, at each side
constexpr float kNarrowestBossBar = 0.25f;  // of the view's width

class BattleFraming : public AutoplayTest {
 protected:
  // Where a world point shows: x and y from 0 to 1 over the view.
  glm::vec3 InView(glm::vec3 point) {
    const glm::vec2 size = Game().GetViewport().size;
    const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(point, size);
    return {screen.x / size.x, screen.y / size.y, screen.z};
  }

  // The bottom of the HUD's top row, as a share of the view's height.
  float TopRowBottom() {
    Game().Layout().Build(Game().GetWorld());
    for (const engine::UIElement& element : Game().Layout().Elements()) {
      if (element.object->name == "WaveCounter")
        return (element.toCanvas * glm::vec3(0, 0, 1)).y / 1920.0f;
    }
    ADD_FAILURE() << "no wave counter";
    return 1.0f;
  }

  static const BossLifeBar* LifeBarOn(const engine::SceneObject& lifeLabel) {
    for (std::size_t i = 0; i < lifeLabel.ChildCount(); ++i) {
      if (const auto* bar = lifeLabel.Child(i)->GetComponent<BossLifeBar>()) return bar;
    }
    return nullptr;
  }

  // The share of the view's width between the ends of a boss's life bar.
  float OnScreenWidth(const BossLifeBar& bar) {
    const glm::mat4 toWorld = bar.Owner().LocalToWorld();
    const glm::vec3 left = toWorld * glm::vec4(-bar.width * 0.5f, 0.0f, 0.0f, 1.0f);
    const glm::vec3 right = toWorld * glm::vec4(bar.width * 0.5f, 0.0f, 0.0f, 1.0f);
    return InView(right).x - InView(left).x;
  }

  void ExpectInside(const std::string& what, glm::vec3 place, float top) {
    EXPECT_GT(place.z, 0.0f) << what << " is behind the camera";
    EXPECT_GT(place.x, kMargin) << what;
    EXPECT_LT(place.x, 1.0f - kMargin) << what;
    EXPECT_GT(place.y, kMargin) << what;
    EXPECT_LT(place.y, top) << what;
  }
};

TEST_F(BattleFraming, EnemiesBossesAndTheirLifeStayInViewBelowTheHud) {
  StartWithBot(25);
  const float top = TopRowBottom();
  ASSERT_LT(top, 1.0f - kMargin);
  int bossFrames = 0;
  const bool over = RunUntil(
      [&] {
        if (::testing::Test::HasFailure()) return true;  // one frame's report is enough
        for (const auto& enemy : Battle().EnemyPool()->objectPool) {
          if (enemy && enemy->ActiveInScene())
            ExpectInside("an enemy", InView(enemy->Position()), 1.0f);
        }
        Game().GetWorld().ForEachObject([&](engine::SceneObject& object) {
          if (object.tag != tags::kBoss || !object.ActiveInScene()) return;
          ++bossFrames;
          ExpectInside("the boss", InView(object.Position()), top);
          const Enemy* boss = object.GetComponent<Enemy>();
          ASSERT_TRUE(boss && boss->txt) << "a boss without its life label";
          ExpectInside("the boss's life", InView(boss->txt->Owner().Position()), top);
          const BossLifeBar* bar = LifeBarOn(*boss->txt->Owner().Parent());
          ASSERT_NE(bar, nullptr) << "a boss without its life bar";
          EXPECT_GE(OnScreenWidth(*bar), kNarrowestBossBar) << "the boss's life bar";
        });
        return Battle().isOver || Shown("WinScreen");
      },
      kBattleSeconds);
  EXPECT_TRUE(over) << "the battle did not end";
  EXPECT_GT(bossFrames, 0) << "no boss came";
}

}  // namespace
