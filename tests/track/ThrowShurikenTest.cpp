// The weapon thrower of the game's own soldier: with the arrow bonus a soldier throws its star
// straight ahead at a steady rhythm, each flight a fixed time, the one star reused for every
// throw, and an enemy it meets dies without upsetting the rhythm.
#include "track/ThrowShuriken.h"

#include "battle/BattleFixture.h"
#include "content/BattleTemplates.h"
#include "engine/World.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "support/AllocationCounter.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;

// Frames of 1/16 s, so that timers of whole and half seconds run out on an exact frame.
constexpr double kFrame = 1.0 / 16.0;
constexpr glm::vec3 kSoldierPlace{0.0f, 0.0f, 10.0f};

class ThrowerTest : public BattleFixture {
 protected:
  void StartWithSoldier() {
    buildMore = [this](engine::Scene& scene) {
      template_ = &content::PlayerSoldierTemplate(scene);
    };
    StartBattle();
    soldier_ = &engine::Instantiate(*template_);
    soldier_->SetPosition(kSoldierPlace);
    Run(1);
  }

  // The soldier gets the bonus between frames: it shows its thrower in the next frame, and the
  // thrower has its first frame in the one after. Returns that first frame.
  long GiveTheBonus(bool on = true) {
    PlayerOf(*soldier_).ThrowWeapon = on;
    return Frame() + 2;
  }

  void Run(int frames) { Step(frames, kFrame); }
  void RunUntil(long frame) { Run(static_cast<int>(frame - Frame())); }

  ThrowShuriken& Thrower() {
    return *PlayerOf(*soldier_).weaponThrower->GetComponent<ThrowShuriken>();
  }
  engine::SceneObject& Star() { return *Thrower().shuriken; }
  // World units from the thrower.
  float Flown() { return glm::length(Star().Position() - Thrower().Owner().Position()); }

  // Frames in which the thrower's throw sound started.
  std::vector<long> Throws() {
    const engine::Handle whoosh =
        Thrower().Owner().GetComponent<engine::SoundSource>()->GetHandle();
    std::vector<long> frames;
    for (const engine::PlayedSound& played : engine::Audio().Played()) {
      if (played.source == whoosh) frames.push_back(played.frame);
    }
    return frames;
  }

  engine::SceneObject* template_ = nullptr;
  engine::SceneObject* soldier_ = nullptr;
};

TEST_F(ThrowerTest, ThrowsAtItsIntervalAndEachFlightLastsItsLifetime) {
  struct Case {
    float interval;
    float lifetime;
    std::vector<long> throws;  // frames after the thrower's first frame
    int shownFrames;           // of each flight
  };
  const Case cases[] = {
      // The first frame's own time counts: 2 s run out in the 32nd frame, 1 s of flight in 16.
      {2.0f, 1.0f, {31, 63, 95}, 15},
      // A flight longer than the interval: the next throw comes the frame after it ends.
      {2.0f, 3.0f, {31, 79, 127}, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("interval " + std::to_string(c.interval) + ", lifetime " +
                 std::to_string(c.lifetime));
    StartWithSoldier();
    Thrower().throwInterval = c.interval;
    Thrower().shurikenLifetime = c.lifetime;
    const long first = GiveTheBonus();
    Run(2);
    EXPECT_FALSE(Star().ActiveSelf()) << "the star is hidden until the first throw";

    std::vector<int> shown;  // frames each flight was shown
    float furthest = 0.0f;
    while (Frame() < first + c.throws.back() + 1) {
      const bool wasShown = Star().ActiveSelf();
      Run(1);
      if (!Star().ActiveSelf()) {
        if (wasShown) {
          // Landed: back on the thrower in its first pose, ready for the next throw.
          EXPECT_EQ(Star().localPosition, glm::vec3(0.0f));
          EXPECT_LT(glm::angle(Star().Child(0)->localRotation), 1e-3f);
        }
        continue;
      }
      EXPECT_TRUE(Thrower().isShurikenActive);
      if (!wasShown) shown.push_back(0);
      ++shown.back();
      furthest = std::max(furthest, Flown());
      // Straight ahead of the soldier, however far it has gone.
      const glm::vec3 offset = Star().Position() - Thrower().Owner().Position();
      EXPECT_LT(glm::length(offset - soldier_->Forward() * Flown()), 1e-3f);
    }
    std::vector<long> throws;
    for (long frame : Throws()) throws.push_back(frame - first);
    EXPECT_EQ(throws, c.throws);
    ASSERT_EQ(shown.size(), c.throws.size());
    for (std::size_t flight = 0; flight + 1 < shown.size(); ++flight) {
      // The frame whose time runs the flight out hides the star instead of moving it.
      EXPECT_EQ(shown[flight], c.shownFrames) << "flight " << flight + 1;
    }
    const float step = Thrower().shurikenSpeed * static_cast<float>(kFrame);
    EXPECT_NEAR(furthest, c.lifetime * Thrower().shurikenSpeed - step, 1e-3f);
  }
}

TEST_F(ThrowerTest, ASoldierLosingItsThrowerMidFlightTakesTheStarBackAtOnce) {
  StartWithSoldier();
  const long first = GiveTheBonus();
  RunUntil(first + 31 + 8);  // half a second into the first flight
  ASSERT_TRUE(Star().ActiveSelf());
  ASSERT_GT(Flown(), 4.0f);
  const float timerLeft = Thrower().throwTimer;  // 1.5 s

  GiveTheBonus(false);
  Run(1);
  EXPECT_FALSE(Star().ActiveSelf());
  EXPECT_EQ(Star().localPosition, glm::vec3(0.0f));
  EXPECT_EQ(Star().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(Thrower().isShurikenActive);

  // Three seconds without the bonus stop its clock; back on, the next throw comes once the time
  // that was left has run out.
  Run(48);
  EXPECT_EQ(Thrower().throwTimer, timerLeft);
  const long back = GiveTheBonus();
  Run(40);
  ASSERT_EQ(Throws().size(), 2u);
  EXPECT_EQ(Throws().back() - back, 23) << "1.5 s run out in its 24th frame back";
}

TEST_F(ThrowerTest, AnEnemyInTheWayDiesAndHidesTheStarWithoutUpsettingTheRhythm) {
  StartWithSoldier();
  engine::SceneObject& enemy = *SpawnEnemies(1).front();
  enemy.SetPosition(kSoldierPlace + glm::vec3(0.0f, 0.0f, 4.0f));
  const long first = GiveTheBonus();
  RunUntil(first + 31 + 8);

  EXPECT_FALSE(enemy.ActiveSelf()) << "the star flew into it";
  EXPECT_EQ(Battle().Money(), 1);
  EXPECT_FALSE(Star().ActiveSelf());
  EXPECT_TRUE(Thrower().isShurikenActive) << "the flight runs its course unseen";

  Run(24);
  EXPECT_TRUE(Star().ActiveSelf()) << "the next throw comes on time";
  EXPECT_EQ(Throws().back() - first, 63);
  EXPECT_LT(Flown(), 1.0f);
  EXPECT_TRUE(Star().Child(0)->GetComponent<engine::AnimationPlayer>()->IsPlaying());
}

// One star per thrower, reused: a whole run of throws makes nothing new.
TEST_F(ThrowerTest, ThrowsReachNoHeap) {
  StartWithSoldier();
  const long first = GiveTheBonus();
  Run(2);  // the thrower's parts come to life with its first showing
  long allocations = 0;
  {
    AllocationCounter counter;
    RunUntil(first + 100);
    allocations = counter.Count();
  }
  EXPECT_EQ(Throws().size(), 3u);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
