// The battle's look effects as a watched run shows them: a boss hit shakes the drawn view for a
// moment, a won battle bursts confetti over its screen. A headless run builds neither, so its
// scene, and so its dump, holds nothing of them.
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/UIRect.h"
#include "meta/ProgressKeys.h"
#include "support/GameFixture.h"

#include <glm/geometric.hpp>

namespace {

constexpr int kShakeFrames = 30;  // longer than any shake

class LookEffectsTest : public GameFixture {
 protected:
  void StartBattle(bool watched) {
    StartOver();
    lookEffects_ = watched;
    StoredProgress().SetInt(progress::kLevel.name, 2);
    StartScene("Battle");
  }

  engine::SceneObject& WinScreen() {
    engine::SceneObject* screen = nullptr;
    Game().GetWorld().ForEachObject([&screen](engine::SceneObject& object) {
      if (object.name == "WinScreen") screen = &object;
    });
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
};

TEST_F(LookEffectsTest, OnlyAWatchedRunBuildsTheShakeAndTheConfetti) {
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "headless");
    StartBattle(watched);
    Step();
    const engine::Camera& camera = *engine::Camera::Main();
    EXPECT_EQ(camera.Owner().GetComponent<engine::CameraShake>() != nullptr, watched);
    WinScreen().SetActive(true);
    Step();
    EXPECT_EQ(Game().GetWorld().Find("Confetti") != nullptr, watched);
  }
}

TEST_F(LookEffectsTest, ABossHitShakesTheViewForAMoment) {
  StartBattle(true);
  PassTheCardPause();
  engine::SceneObject& boss = GameManager::instance->EnemyPool()->SpawnBoss(false, 1.5f);
  Step();
  const engine::Camera& camera = *engine::Camera::Main();
  ASSERT_EQ(camera.viewOffset, glm::vec3(0.0f));

  boss.GetComponent<Enemy>()->life -= 1;
  Step(2);  // the life bar sees the hit, then the shake moves the view
  EXPECT_GT(glm::length(camera.viewOffset), 0.0f);

  Step(kShakeFrames);
  EXPECT_EQ(camera.viewOffset, glm::vec3(0.0f));
  EXPECT_EQ(camera.RenderedView(), camera.View());
}

// The paper flies up from its burst point, then comes down over the screen.
TEST_F(LookEffectsTest, AWinBurstsConfettiThatRisesAndFalls) {
  StartBattle(true);
  Step();
  WinScreen().SetActive(true);
  Step();
  engine::SceneObject* confetti = Game().GetWorld().Find("Confetti");
  ASSERT_NE(confetti, nullptr);
  ASSERT_GT(confetti->ChildCount(), 20u);
  const auto height = [confetti] {
    float sum = 0.0f;
    for (std::size_t i = 0; i < confetti->ChildCount(); ++i) {
      sum += confetti->Child(i)->GetComponent<engine::UIRect>()->position.y;
    }
    return sum / static_cast<float>(confetti->ChildCount());
  };
  const float start = height();
  Step(20);
  const float risen = height();
  EXPECT_GT(risen, start + 100.0f);
  Step(300);
  EXPECT_LT(height(), risen - 300.0f);
}

}  // namespace
