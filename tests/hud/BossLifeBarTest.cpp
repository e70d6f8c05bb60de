// The bar over a boss's head follows its life: full at the start, shorter after each hit, with a
// flash and a trail that drains down to the fill.
#include "battle/BattleFixture.h"

#include "engine/World.h"
#include "hud/BossLifeBar.h"

namespace battle_test {
namespace {

constexpr float kBarWidth = 2.0f;
constexpr glm::vec3 kMeetingPlace{0.0f, 0.0f, 10.0f};

class BossLifeBarTest : public BattleFixture {
 protected:
  void SetUp() override {
    buildMore = [this](engine::Scene&) {
      engine::SceneObject& bar = EnemyPool().TextLife->AddChild("LifeBar");
      auto& lifeBar = bar.AddComponent<BossLifeBar>();
      lifeBar.fill = bar.AddChild("Fill");
      lifeBar.trail = bar.AddChild("Trail");
      lifeBar.hitFlash = bar.AddChild("HitFlash");
      lifeBar.hitFlash->SetActive(false);
      lifeBar.width = kBarWidth;
    };
    StartBattle(10);
  }

  BossLifeBar& BarOf(engine::SceneObject& boss) {
    return *boss.Child(boss.ChildCount() - 1)->Child(1)->GetComponent<BossLifeBar>();
  }

  // A thrown weapon where the boss stands: its trigger takes one life at the next step.
  static void Throw(glm::vec3 at) {
    engine::SceneObject& weapon = engine::CreateObject("Weapon");
    weapon.localPosition = at;
    engine::SceneObject& blade = weapon.AddChild("Blade");
    blade.tag = tags::kShuriken;
    auto& trigger = blade.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.center = {0.0f, 0.5f, 0.0f};
  }
};

TEST_F(BossLifeBarTest, TheFillFollowsTheBossesLifeAndTheTrailDrainsDownToIt) {
  engine::SceneObject& boss = EnemyPool().SpawnBoss(false, 1.5f);
  boss.SetPosition(kMeetingPlace);
  Tick();
  BossLifeBar& bar = BarOf(boss);
  ASSERT_EQ(EnemyOf(boss).life, 5);
  EXPECT_FLOAT_EQ(bar.Share(), 1.0f);
  EXPECT_FLOAT_EQ(bar.fill->localScale.x, kBarWidth);
  EXPECT_FALSE(bar.hitFlash->ActiveSelf());

  Throw(kMeetingPlace);
  Throw(kMeetingPlace + glm::vec3(0.0f, 0.0f, 0.2f));
  Tick(2);
  ASSERT_EQ(EnemyOf(boss).life, 3);
  EXPECT_FLOAT_EQ(bar.Share(), 0.6f);
  EXPECT_FLOAT_EQ(bar.fill->localScale.x, 0.6f * kBarWidth);
  // Stretched from the bar's left end: its centre moved left by half of what it lost.
  EXPECT_FLOAT_EQ(bar.fill->localPosition.x, -0.2f * kBarWidth);
  EXPECT_GT(bar.trail->localScale.x, bar.fill->localScale.x);
  EXPECT_TRUE(bar.hitFlash->ActiveSelf()) << "a hit flashes";

  Tick(40);
  EXPECT_FLOAT_EQ(bar.trail->localScale.x, bar.fill->localScale.x);
}

TEST_F(BossLifeBarTest, AFinalBossStartsFullWhateverItsLife) {
  engine::SceneObject& boss = EnemyPool().SpawnBoss(true, 2.0f);
  Tick();
  EXPECT_GT(EnemyOf(boss).life, 5);
  EXPECT_FLOAT_EQ(BarOf(boss).Share(), 1.0f);
  EXPECT_FLOAT_EQ(BarOf(boss).fill->localScale.x, kBarWidth);
}

}  // namespace
}  // namespace battle_test
