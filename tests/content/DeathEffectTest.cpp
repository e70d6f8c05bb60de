// The burst a soldier leaves when it dies: one object, whose parts show and go at their own times
// (the figure falling first, then the flash, the sparks, the puff and ring, and an enemy's coin
// last).
#include "content/BattleTemplates.h"

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using engine_test::EngineFixture;

class DeathEffectTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    buildFirst = [this](engine::Scene& scene) {
      scene.CreateObject("Camera").AddComponent<engine::Camera>().Owner().localPosition = {
          0.0f, 5.0f, -20.0f};
      templates_[0] = &content::DeathEffectTemplate(scene, "PlayerDeath", {0.2f, 0.4f, 1.0f, 1.0f});
      templates_[1] =
          &content::DeathEffectTemplate(scene, "EnemyDeath", {1.0f, 0.2f, 0.2f, 1.0f}, true);
    };
    Start();
  }

  std::size_t InstancesDrawn() {
    layout_.Build(TheWorld());
    queue_.Build(TheWorld(), *TheWorld().Find("Camera")->GetComponent<engine::Camera>(),
                 9.0f / 16.0f, layout_);
    return queue_.InstanceCount();
  }

  engine::SceneObject* templates_[2] = {};
  engine::UILayout layout_;
  engine::RenderQueue queue_;
};

TEST_F(DeathEffectTest, PartsGoAtTheirOwnTimesAndAnEnemysCoinLast) {
  struct Moment {
    int frames;  // since shown
    std::size_t player;
    std::size_t enemy;
  };
  // The falling figure alone; then a puff, a flash, a ring and the sparks (one mesh), and an
  // enemy's coin.
  const Moment moments[] = {
      {2, 1, 1}, {17, 4, 5}, {33, 3, 4}, {48, 2, 3}, {57, 0, 1}, {69, 0, 0},
  };
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "player" : "enemy");
    engine::SceneObject& effect = engine::Instantiate(*templates_[kind]);
    effect.SetActive(true);
    EXPECT_EQ(effect.ChildCount(), 0u) << "one object, however many parts";
    int at = 0;
    for (const Moment& moment : moments) {
      SCOPED_TRACE(moment.frames);
      Step(moment.frames - at);
      at = moment.frames;
      EXPECT_EQ(InstancesDrawn(), kind == 0 ? moment.player : moment.enemy);
    }
    effect.SetActive(false);
  }
}

}  // namespace
