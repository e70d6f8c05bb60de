// The dump is how tests, the bot's logs and a person read a run, so every kind of field has to
// come out as its reader expects: numbers as numbers (floats at their own precision, one that is
// no number as null), references by what they point at, lists as arrays, records as objects.
#include "engine/FieldJson.h"

#include "EngineFixture.h"

#include "engine/Ref.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine_test {
namespace {

using engine::Ref;
using engine::SceneObject;

struct Reward {
  int coins = 0;
  Ref<SceneObject> target;
  ENGINE_RECORD_FIELDS(coins, target)
};

enum class Mode : std::uint8_t { Idle, Running };

class Everything : public engine::Component {
  ENGINE_COMPONENT(Everything)

 public:
  int count = -3;
  std::uint64_t big = std::uint64_t{1} << 40;
  bool flag = true;
  Mode mode = Mode::Running;
  float speed = 0.1f;
  float broken = std::numeric_limits<float>::quiet_NaN();
  std::string title = "say \"hi\"";
  glm::vec2 at{0.5f, -2.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<SceneObject> target;
  Ref<SceneObject> nothing;
  std::vector<Reward> rewards;
  std::vector<std::vector<int>> grid{{1, 2}, {}};
  std::shared_ptr<const Reward> shared;
  std::shared_ptr<const Reward> none;
  ENGINE_FIELDS(count, big, flag, mode, speed, broken, title, at, turn, target, nothing, rewards,
                grid, shared, none)
};

class FieldJson : public EngineFixture {};

TEST_F(FieldJson, EveryKindOfFieldIsWrittenAsItsReaderExpects) {
  buildFirst = [](engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& hand = root.AddChild("Hand");
    auto& everything = root.AddComponent<Everything>();
    everything.target = hand;
    everything.rewards = {{5, hand}, {-1, nullptr}};
    everything.shared = std::make_shared<const Reward>(Reward{7, root});
  };
  Start();
  engine::FieldList fields;
  engine::Find("Root")->GetComponent<Everything>()->ListFields(fields);

  EXPECT_EQ(engine::FieldsToJson(fields).dump(),
            R"({"count":-3,"big":1099511627776,"flag":true,"mode":1,"speed":0.1,"broken":null,)"
            R"("title":"say \"hi\"","at":[0.5,-2.0],"turn":[0.0,0.0,0.0,1.0],"target":"Root/Hand",)"
            R"("nothing":null,"rewards":[{"coins":5,"target":"Root/Hand"},{"coins":-1,)"
            R"("target":null}],"grid":[[1,2],[]],"shared":{"coins":7,"target":"Root"},)"
            R"("none":null})");
}

}  // namespace
}  // namespace engine_test
