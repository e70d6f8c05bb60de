// The game's own pipe and soldiers: a soldier running into the mouth is hidden, carried along the
// pipe at its speed and let out at the exit at the height of the first soldier in, facing the way
// it went; enemies pass by; and a soldier switched off inside comes back from its pool whole.
#include "track/GreenPipeShortcut.h"

#include "battle/BattleFixture.h"
#include "content/BattleTemplates.h"
#include "content/Hazards.h"
#include "engine/SplineFollower.h"
#include "support/AllocationCounter.h"

#include <glm/geometric.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;

constexpr glm::vec3 kMouth{2.0f, 0.0f, 5.0f};
constexpr glm::vec3 kExit = kMouth + glm::vec3(0.0f, 0.0f, content::kPipeReach);
constexpr float kRunSpeed = 2.0f;

class PipeTest : public BattleFixture {
 protected:
  // The player pool builds the game's own soldiers, whose first child is all that is seen of them.
  void StartWithPipe() {
    buildMore = [this](engine::Scene& scene) {
      PlayerPool().objectTemplate = content::PlayerSoldierTemplate(scene);
      engine::SceneObject& track = scene.CreateObject("Track");
      pipe_ = &content::Pipe(track, content::PipeTemplate(scene), kMouth);
      second_ = &content::Pipe(track, content::PipeTemplate(scene), kMouth + glm::vec3(-6, 0, 0));
    };
    StartBattle();
  }

  static GreenPipeShortcut& Mouth(engine::SceneObject& pipe) {
    for (std::size_t i = 0; i < pipe.ChildCount(); ++i) {
      if (auto* mouth = pipe.Child(i)->GetComponent<GreenPipeShortcut>()) return *mouth;
    }
    throw std::logic_error("a pipe without a mouth");
  }

  // A running soldier `before` units short of the mouth, at height `y`.
  engine::SceneObject& Runner(float before, float y = kGroundTop) {
    engine::SceneObject& soldier = PlayerPool().SpawnSoldier(kMouth - glm::vec3(0, 0, before));
    soldier.SetPosition({kMouth.x, y, kMouth.z - before});
    PlayerOf(soldier).canMove = true;
    PlayerOf(soldier).speed = kRunSpeed;
    return soldier;
  }

  static engine::SplineFollower* FollowerOf(engine::SceneObject& soldier) {
    return soldier.GetComponent<engine::SplineFollower>();
  }
  static bool Inside(engine::SceneObject& soldier) {
    return FollowerOf(soldier) != nullptr && FollowerOf(soldier)->following;
  }
  // All of a soldier as a player sees and touches it: its body shown and its collider on.
  static bool Whole(engine::SceneObject& soldier) {
    return FollowerOf(soldier) == nullptr && soldier.Child(0)->ActiveSelf() &&
           soldier.GetComponent<engine::CapsuleCollider>()->IsEnabled();
  }

  engine::SceneObject* pipe_ = nullptr;
  engine::SceneObject* second_ = nullptr;
};

TEST_F(PipeTest, TwoSoldiersInsideAtOnceAreCarriedApartAndLeaveAtTheFirstOnesHeight) {
  StartWithPipe();
  std::vector<engine::SceneObject*> soldiers = {&Runner(1.0f), &Runner(2.0f, kGroundTop + 0.4f)};
  const glm::quat facing = soldiers[0]->Rotation();

  // Per soldier: the distances its follower reached, frame by frame, while carried.
  std::map<engine::SceneObject*, std::vector<float>> carried;
  bool bothInside = false;
  for (int frame = 0; frame < 80; ++frame) {
    Tick();
    bothInside = bothInside || (Inside(*soldiers[0]) && Inside(*soldiers[1]));
    for (engine::SceneObject* soldier : soldiers) {
      if (!Inside(*soldier)) continue;
      EXPECT_FALSE(soldier->Child(0)->ActiveSelf()) << "hidden inside";
      EXPECT_FALSE(soldier->GetComponent<engine::CapsuleCollider>()->IsEnabled());
      carried[soldier].push_back(FollowerOf(*soldier)->distance);
    }
  }
  EXPECT_TRUE(bothInside);
  EXPECT_FLOAT_EQ(Mouth(*pipe_).y, kGroundTop) << "taken from the first soldier in";
  for (engine::SceneObject* soldier : soldiers) {
    SCOPED_TRACE(soldier == soldiers[0] ? "first soldier" : "second soldier");
    const std::vector<float>& distances = carried[soldier];
    ASSERT_GT(distances.size(), 10u);
    // Every whole frame inside: 10 units per second of 0.05 s frames, up to the end.
    for (std::size_t i = 1; i + 1 < distances.size(); ++i) {
      EXPECT_NEAR(distances[i] - distances[i - 1], 0.5f, 1e-4f) << "frame " << i;
    }
    EXPECT_TRUE(Whole(*soldier));
    EXPECT_EQ(soldier->Rotation(), facing);
    EXPECT_FLOAT_EQ(soldier->Position().y, kGroundTop);
    EXPECT_NEAR(soldier->Position().x, kExit.x, 1e-3f);
    EXPECT_GT(soldier->Position().z, kExit.z) << "it ran on from the exit";
  }
}

TEST_F(PipeTest, SoldiersAlreadyCarriedAndEnemiesAreNotTakenIn) {
  StartWithPipe();
  engine::SceneObject& soldier = Runner(1.0f);
  Tick(10);
  ASSERT_TRUE(Inside(soldier));
  engine::SplineFollower* follower = FollowerOf(soldier);
  Mouth(*second_).OnTriggerContact(*soldier.GetComponent<engine::Collider>());
  Tick();
  EXPECT_EQ(FollowerOf(soldier), follower) << "one follower, carried on by the first pipe";
  EXPECT_EQ(Mouth(*second_).y, 0.0f);

  engine::SceneObject& enemy = *SpawnEnemies(1).front();
  enemy.SetPosition(kMouth + glm::vec3(0, 0, 1.5f));
  EnemyOf(enemy).canMove = true;
  EnemyOf(enemy).speed = kRunSpeed;
  Tick(30);
  EXPECT_LT(enemy.Position().z, kMouth.z - 1.0f) << "it walked past the mouth";
  EXPECT_EQ(FollowerOf(enemy), nullptr);
  EXPECT_TRUE(enemy.GetComponent<engine::CapsuleCollider>()->IsEnabled());
}

// The pool hands out the oldest free soldier within the very step that cleared it, so the soldier
// has to be let go of as it is switched off.
TEST_F(PipeTest, ASoldierClearedByANewLineWhileInsideComesBackFromThePoolWhole) {
  StartWithPipe();
  engine::SceneObject& soldier = Runner(1.0f);
  Tick(10);
  ASSERT_TRUE(Inside(soldier));

  const glm::vec3 newPlace{0.0f, kGroundTop, -6.0f};
  Battle().PlayerPositions = {newPlace};
  Battle().SetPlayer();
  ASSERT_TRUE(soldier.ActiveSelf()) << "the pool handed the same soldier out again";
  EXPECT_EQ(soldier.Position(), newPlace);
  EXPECT_TRUE(soldier.Child(0)->ActiveSelf());
  EXPECT_TRUE(soldier.GetComponent<engine::CapsuleCollider>()->IsEnabled());
  EXPECT_FALSE(Inside(soldier)) << "its follower is off now and gone by the end of the frame";

  Tick(60);  // longer than the old ride would have lasted
  EXPECT_TRUE(Whole(soldier));
  EXPECT_NEAR(soldier.Position().x, newPlace.x, 1e-4f) << "the pipe did not take it to the exit";

  // Whole, it can ride again.
  soldier.SetPosition(kMouth - glm::vec3(0, 0, 1.0f));
  Tick(10);
  EXPECT_TRUE(Inside(soldier));
}

TEST_F(PipeTest, RidesInPlayReachNoHeapOnceEverySoldierHasRiddenOnce) {
  StartWithPipe();
  std::vector<engine::SceneObject*> soldiers = {&Runner(1.0f), &Runner(2.0f), &Runner(3.0f)};
  auto ride = [&] {
    for (std::size_t i = 0; i < soldiers.size(); ++i) {
      soldiers[i]->SetPosition(kMouth - glm::vec3(0, 0, 1.0f + static_cast<float>(i)));
    }
    Tick(80);
    for (engine::SceneObject* soldier : soldiers) {
      EXPECT_GT(soldier->Position().z, kExit.z) << "it rode the pipe";
      EXPECT_TRUE(Whole(*soldier));
    }
  };
  ride();
  AllocationCounter counter;
  ride();
  ride();
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
