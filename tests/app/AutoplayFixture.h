// The game's own scenes, headless, with the --autoplay bot as the only finger; heap allocations
// the bot makes outside the frames in which it presses are counted.
#pragma once

#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "bot/Autoplay.h"
#include "enemy/EnemyDraw.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "meta/ProgressKeys.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"

#include <functional>
#include <optional>
#include <string>

namespace app_test {

class AutoplayTest : public GameFixture {
 protected:
  // Stores the level, starts `scene` and hands the finger to the bot. Heap allocations the bot
  // makes in frames in which it does not press are counted.
  void StartWithBot(int level, const std::string& scene = "Battle",
                    BotSkill skill = BotSkill::expert) {
    StoredProgress().SetInt(progress::kLevel.name, level);
    StartScene(scene);
    bot_.emplace(Game(), skill);
    Game().SetInputSource([this](engine::PointerState& pointer) {
      AllocationCounter counter;
      bot_->Drive(pointer);
      if (pointer.down) {
        ++presses_;
      } else {
        allocationsBetweenPresses_ += counter.Count();
      }
    });
  }

  // Runs frames until `done` holds, for at most `seconds` of frames; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double run = 0.0; run < seconds; run += kFrameTime) {
      if (done()) return true;
      Game().RunFrame(kFrameTime);
    }
    return done();
  }

  static GameManager& Battle() { return *GameManager::instance; }
  EnemyDraw& Director() { return *Game().GetWorld().FindComponent<EnemyDraw>(); }

  static int Live(const engine::Ref<engine::SceneObject>& poolCarrier) {
    int live = 0;
    for (const auto& soldier : poolCarrier->GetComponent<NinjaPoolManager>()->objectPool) {
      if (soldier && soldier->ActiveInScene()) ++live;
    }
    return live;
  }

  bool Shown(const char* name) { return Game().GetWorld().Find(name) != nullptr; }

  std::optional<Autoplay> bot_;
  int presses_ = 0;
  long allocationsBetweenPresses_ = 0;
};

}  // namespace app_test
