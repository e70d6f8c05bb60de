// A level file whose gates carry the largest whole values still gives a battle that plays to its
// end: each gate copies no more than the largest multiplier, so the soldiers that copies of
// copies make stay within memory.
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "bot/Autoplay.h"
#include "content/LevelFile.h"
#include "engine/FileRead.h"
#include "engine/World.h"
#include "meta/ProgressKeys.h"
#include "support/GameFixture.h"
#include "track/GateValue.h"
#include "track/MultiplicatorGate.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace {

class HugeGateValues : public GameFixture {
 protected:
  static constexpr int kLevel = 4;                // a level of the first group
  static constexpr int kBattleFrames = 300 * 60;  // far longer than a battle lasts

  // Serves the first group's file with every gate at `value`, and every other file as it is.
  HugeGateValues()
      : replaced_(engine::SetFileReader(
            [this](const std::string& path, std::string& text, std::string& error) {
              if (path == content::LevelFile::GroupFile(0)) {
                text = group_;
                return true;
              }
              std::ifstream file(path, std::ios::binary);
              if (!file) {
                error = "there is no readable file there";
                return false;
              }
              text.assign(std::istreambuf_iterator<char>(file), {});
              return true;
            })) {}
  ~HugeGateValues() override { engine::SetFileReader(std::move(replaced_)); }

  void ServeGatesOf(double value) {
    std::ifstream shipped(content::LevelFile::GroupFile(0));
    nlohmann::json group = nlohmann::json::parse(shipped);
    for (auto& variant : group["variants"]) {
      for (auto& gate : variant["gates"]) gate["value"] = value;
    }
    group_ = group.dump();
  }

  // The most copies any gate of the loaded level may make of one soldier.
  static int LargestMultiplicator() {
    int largest = std::numeric_limits<int>::min();
    engine::World::Current().ForEachObject([&largest](engine::SceneObject& object) {
      if (auto* gate = object.GetComponent<MultiplicatorGate>()) {
        largest = std::max(largest, gate->multiplicator);
      }
    });
    return largest;
  }

  std::string group_;

 private:
  engine::FileReader replaced_;
};

TEST_F(HugeGateValues, ABattleOnGatesOfTheLargestValuePlaysToItsEnd) {
  for (BotSkill skill : {BotSkill::expert, BotSkill::novice}) {
    SCOPED_TRACE(skill == BotSkill::expert ? "expert" : "novice");
    StartOver();
    ServeGatesOf(std::numeric_limits<int>::max());
    StoredProgress().SetInt(progress::kLevel.name, kLevel);
    StartScene("Battle");
    ASSERT_EQ(LargestMultiplicator(), gate_value::kLargestMultiplicator);

    Autoplay bot(Game(), skill);
    Game().SetInputSource([&bot](engine::PointerState& pointer) { bot.Drive(pointer); });
    Step();  // the first frame builds the pools
    const std::size_t firstPool = GameManager::instance->PlayerPool()->objectPool.size();
    std::size_t largestPool = firstPool;
    const auto ended = [] {
      return engine::Find("WinScreen") != nullptr || engine::Find("LoseScreen") != nullptr;
    };
    for (int frame = 0; frame < kBattleFrames && !ended(); ++frame) {
      Step();
      if (GameManager::instance) {
        largestPool = std::max(largestPool, GameManager::instance->PlayerPool()->objectPool.size());
      }
    }
    EXPECT_TRUE(ended()) << "the battle did not end";
    EXPECT_GT(largestPool, firstPool) << "no gate copied a soldier: nothing was tested";
  }
}

}  // namespace
