// A soldier's stride must put it exactly where moving it along its forward the plain way would,
// frame after frame, as its turn, its speed and the frame's length change, under any holder, and
// whatever pace the soldier that stepped before it had.
#include "battle/Stride.h"

#include "engine/SceneObject.h"

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include <memory>

namespace battle_test {
namespace {

using engine::SceneObject;

struct StrideCase {
  const char* name;
  glm::vec3 holderDegrees;
  glm::vec3 holderScale;
  Stride::Way way;
};

// The plain move the stride stands for.
void MoveThePlainWay(SceneObject& soldier, Stride::Way way, float speed, float seconds) {
  const glm::vec3 forward = soldier.Forward();
  soldier.Translate((way == Stride::Way::kForward ? forward : -forward) * speed * seconds);
}

TEST(Stride, LandsExactlyWhereThePlainMoveDoes) {
  const StrideCase cases[] = {
      {"forward under a shifted holder", {}, glm::vec3(1.0f), Stride::Way::kForward},
      {"backward under a shifted holder", {}, glm::vec3(1.0f), Stride::Way::kBackward},
      {"under a turned holder", {0.0f, 30.0f, 0.0f}, glm::vec3(1.0f), Stride::Way::kForward},
      {"under a scaled holder", {}, glm::vec3(2.0f, 1.0f, 0.5f), Stride::Way::kBackward},
  };
  for (const StrideCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject strideHolder("holder");
    SceneObject plainHolder("holder");
    for (SceneObject* holder : {&strideHolder, &plainHolder}) {
      holder->localPosition = {10.3f, 0.0f, -7.7f};
      holder->SetEulerAngles(c.holderDegrees);
      holder->localScale = c.holderScale;
    }
    SceneObject& striding = strideHolder.AddChild("soldier");
    SceneObject& plain = plainHolder.AddChild("soldier");
    // From the 30th frame on, a soldier of the same turn at another speed steps the same way
    // between the first one's steps.
    SceneObject& otherStriding = strideHolder.AddChild("other");
    SceneObject& otherPlain = plainHolder.AddChild("other");
    otherStriding.SetEulerAngles({0.0f, 180.0f, 0.0f});
    otherPlain.SetEulerAngles({0.0f, 180.0f, 0.0f});
    float speed = 2.0f;
    float seconds = 1.0f / 60.0f;
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == 10) {
        striding.SetEulerAngles({0.0f, 180.0f, 0.0f});
        plain.SetEulerAngles({0.0f, 180.0f, 0.0f});
      }
      if (frame == 20) speed = 3.3f;
      if (frame == 25) seconds = 0.0137f;
      Stride::Take(striding, c.way, speed, seconds);
      MoveThePlainWay(plain, c.way, speed, seconds);
      // Exactly, not nearly: a dump of a replayed battle must not drift.
      ASSERT_EQ(striding.localPosition, plain.localPosition) << "frame " << frame;
      if (frame < 30) continue;
      Stride::Take(otherStriding, c.way, 1.5f * speed, seconds);
      MoveThePlainWay(otherPlain, c.way, 1.5f * speed, seconds);
      ASSERT_EQ(otherStriding.localPosition, otherPlain.localPosition) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace battle_test
