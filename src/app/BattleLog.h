// The outcome of every battle of a run, in order, for the dump: the level played, "won" or
// "lost", the frame it ended in and the wave it had reached, which tells where a level is hard. It
// watches the game from outside after each frame, as the dump itself does, so that neither the
// engine nor the battle knows it is there.
#pragma once

#include "engine/Engine.h"
#include "engine/Ref.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class EnemyDraw;

class BattleLog {
 public:
  struct Battle {
    int level = 0;
    std::string result;  // "won" or "lost"; empty while it is fought
    long frame = 0;      // the frame it ended in
    int wave = 0;        // the schedule's wave then
  };

  // After a frame: notes a battle that has begun and the end of the one being fought.
  void Watch(engine::Engine& engine);
  nlohmann::ordered_json ToJson() const;  // the ended battles only
  const std::vector<Battle>& Battles() const { return battles_; }

 private:
  std::vector<Battle> battles_;
  engine::Handle watched_;  // the battle state of the last battle begun
  engine::Ref<EnemyDraw> director_;
};
