#include "track/MultiplicatorGate.h"

#include "battle/BattleFixture.h"
#include "content/TrackPieces.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "support/LogCapture.h"
#include "track/GateValue.h"

#include <glm/geometric.hpp>

#include <limits>
#include <string>

namespace {

using battle_test::BattleFixture;

// Gates from the game's own templates, given to the battle state as the card gates' templates.
class GateTest : public BattleFixture {
 protected:
  void StartWithGates() {
    // The hook has to be set before StartBattle, which runs it while building the scene; good_ and
    // bad_ are dereferenced right after that call.
    buildMore = [this](engine::Scene& scene) {
      good_ = &content::GateTemplate(scene, true);
      bad_ = &content::GateTemplate(scene, false);
      for (float z : {5.0f, 10.0f, 15.0f}) {
        engine::SceneObject& point = scene.CreateObject("GateSpawnPoint");
        point.localPosition = {0.0f, 0.0f, z};
        spawners_.push_back(&point);
      }
    };
    StartBattle();
    Battle().gate = *good_;
    Battle().badGate = *bad_;
    // Handed over in order of z, so the n-th card gate is expected at spawners_[n].
    for (engine::SceneObject* point : spawners_) Battle().gatesSpawner.push_back(*point);
  }

  MultiplicatorGate& AddGate(int value) {
    Battle().gateBonus(value);
    // gateBonus has already moved gateCurs past the point it used: after the first gate it is 1
    // and the gate hangs on point 0. With all three points taken it stays at 3, and this would
    // find the third gate again.
    engine::SceneObject& point = *Battle().gatesSpawner[Battle().gateCurs - 1];
    Tick();  // its first frame sets the label
    return *point.Child(0)->GetComponent<MultiplicatorGate>();
  }

  static engine::Collider& ColliderOf(engine::SceneObject& object) {
    return *object.GetComponent<engine::Collider>();
  }

  // The life of 2 and the ThrowWeapon flag are marks to look for on the copies, showing that they
  // take over the soldier's state.
  engine::SceneObject& ClonableSoldier() {
    engine::SceneObject& soldier = *SpawnPlayers(1).front();
    PlayerOf(soldier).isClonable = true;
    PlayerOf(soldier).life = 2;
    PlayerOf(soldier).ThrowWeapon = true;
    return soldier;
  }

  engine::SceneObject* good_ = nullptr;
  engine::SceneObject* bad_ = nullptr;
  // Appended to and not cleared, so StartWithGates is called once per test.
  std::vector<engine::SceneObject*> spawners_;
};

TEST_F(GateTest, APositiveGateCopiesAClonableSoldierBesideItAndNoneAfter) {
  StartWithGates();
  MultiplicatorGate& gate = AddGate(3);
  EXPECT_EQ(gate.multiplicatorText->text, "x3");
  engine::SceneObject& soldier = ClonableSoldier();

  gate.OnTriggerContact(ColliderOf(soldier));
  const auto live = Live(PlayerPool());
  // x3 counts the soldier itself: one original and two copies.
  ASSERT_EQ(live.size(), 3u);
  for (engine::SceneObject* each : live) {
    const Player& player = PlayerOf(*each);
    EXPECT_FALSE(player.isClonable);
    EXPECT_EQ(player.life, 2);
    EXPECT_TRUE(player.ThrowWeapon);
    // The original is in the list too and passes with an offset of zero; only the copies are asked
    // for movement and splash below.
    const glm::vec3 offset = each->Position() - soldier.Position();
    EXPECT_NEAR(offset.y, 0.0f, 1e-5f) << "copies stand at the soldier's height";
    EXPECT_LE(glm::length(offset), gate.radius + 1e-5f);
    if (each != &soldier) {
      EXPECT_TRUE(player.canMove);
      EXPECT_TRUE(player.splash->ActiveSelf());
    }
  }

  // The first contact cleared isClonable on the original as well, so touching the gate again
  // leaves three and does not make five.
  gate.OnTriggerContact(ColliderOf(soldier));
  EXPECT_EQ(Live(PlayerPool()).size(), 3u) << "a soldier is copied once per clonable passage";
}

TEST_F(GateTest, ANegativeGateCountsUpOnItsLabelAndIsSpent) {
  StartWithGates();
  MultiplicatorGate& gate = AddGate(-3);
  engine::SceneObject& gateObject = gate.Owner();
  EXPECT_EQ(gate.multiplicatorText->text, "-3");
  EXPECT_FALSE(gate.isPos);

  std::vector<std::string> labels;
  for (engine::SceneObject* soldier : SpawnPlayers(3)) {
    gate.OnTriggerContact(ColliderOf(*soldier));
    EXPECT_FALSE(soldier->ActiveSelf()) << "the gate kills each soldier it takes";
    labels.push_back(gate.multiplicatorText->text);
  }
  // Each soldier taken adds one, from -3 up to 0, and the third, which brings it to 0, still dies.
  EXPECT_EQ(labels, (std::vector<std::string>{"-2", "-1", "0"}));
  EXPECT_FALSE(gate.multiplicatorText->Owner().ActiveSelf());
  EXPECT_FALSE(gate.IsEnabled());
  EXPECT_FALSE(gateObject.GetComponent<engine::MeshRenderer>()->IsEnabled());
  EXPECT_FALSE(gateObject.GetComponent<engine::BoxCollider>()->IsEnabled());
  EXPECT_FALSE(gateObject.GetComponent<engine::AnimationPlayer>()->IsEnabled());
}

TEST_F(GateTest, AGateOfOneIsNegativeAndTakesOneSoldier) {
  StartWithGates();
  // Multiplying by one would change nothing, so the gate counts as a negative one: no "x" on the
  // label, and even a clonable soldier is killed, not copied.
  MultiplicatorGate& gate = AddGate(1);
  EXPECT_EQ(gate.multiplicatorText->text, "1");
  EXPECT_FALSE(gate.isPos);
  engine::SceneObject& soldier = ClonableSoldier();
  gate.OnTriggerContact(ColliderOf(soldier));
  EXPECT_FALSE(soldier.ActiveSelf());
  EXPECT_FALSE(gate.IsEnabled());
}

TEST_F(GateTest, ADeadGateKillsEverySoldierAndShowsItsPicture) {
  StartWithGates();
  MultiplicatorGate& gate = AddGate(-150);
  EXPECT_TRUE(gate.isDeadGate);
  EXPECT_FALSE(gate.multiplicatorText->IsEnabled());
  EXPECT_TRUE(gate.img->ActiveSelf());
  // Five soldiers, more than the other negative gates here take before they are spent.
  for (engine::SceneObject* soldier : SpawnPlayers(5)) {
    gate.OnTriggerContact(ColliderOf(*soldier));
    EXPECT_FALSE(soldier->ActiveSelf());
  }
  EXPECT_TRUE(gate.IsEnabled()) << "a dead gate never wears out";
}

// However large a gate's value, each soldier through it brings a bounded number of copies, so
// that a few lines cannot fill memory; however far below -100, the gate is simply dead.
TEST_F(GateTest, ValuesPastTheBoundsCopyAsTheLargestGateAndKillAsADeadOne) {
  StartWithGates();
  MultiplicatorGate& huge = AddGate(std::numeric_limits<int>::max());
  // Checked before any soldier passes: an unbounded gate would fill memory with copies.
  ASSERT_EQ(huge.multiplicator, gate_value::kLargestMultiplicator);
  EXPECT_EQ(huge.multiplicatorText->text, "x" + std::to_string(gate_value::kLargestMultiplicator));
  huge.OnTriggerContact(ColliderOf(ClonableSoldier()));
  EXPECT_EQ(Live(PlayerPool()).size(), std::size_t{gate_value::kLargestMultiplicator});

  MultiplicatorGate& lowest = AddGate(std::numeric_limits<int>::min());
  EXPECT_TRUE(lowest.isDeadGate);
  engine::SceneObject& soldier = ClonableSoldier();
  lowest.OnTriggerContact(ColliderOf(soldier));
  EXPECT_FALSE(soldier.ActiveSelf());
  EXPECT_TRUE(lowest.IsEnabled());
}

TEST_F(GateTest, CardGatesGoToTheNextSpawnPointAndStopWhenTheyAreAllTaken) {
  StartWithGates();
  const struct {
    int value;
    const char* templateName;
    bool dead;
  } cards[] = {{3, "Gate", false}, {0, "BadGate", false}, {-100, "BadGate", true}};
  for (std::size_t i = 0; i < std::size(cards); ++i) {
    MultiplicatorGate& gate = AddGate(cards[i].value);
    EXPECT_EQ(gate.Owner().Parent(), spawners_[i]) << "spawn point " << i;
    EXPECT_EQ(gate.Owner().name, cards[i].templateName);
    EXPECT_EQ(gate.multiplicator, cards[i].value);
    EXPECT_EQ(gate.isDeadGate, cards[i].dead);
  }
  LogCapture log;
  Battle().gateBonus(2);
  EXPECT_NE(log.Text().find("gate"), std::string::npos);
  EXPECT_EQ(Battle().gateCurs, 3);
  for (engine::SceneObject* point : spawners_) EXPECT_EQ(point->ChildCount(), 1u);
}

TEST_F(GateTest, EnemiesWalkThroughEveryKindOfGate) {
  StartWithGates();
  // A braced list is evaluated from left to right, so these gates take the spawn points in this
  // order.
  std::vector<MultiplicatorGate*> gates = {&AddGate(3), &AddGate(-2), &AddGate(-150)};
  engine::SceneObject& enemy = *SpawnEnemies(1).front();
  for (MultiplicatorGate* gate : gates) {
    gate->OnTriggerContact(ColliderOf(enemy));
    EXPECT_TRUE(enemy.ActiveSelf());
  }
  // Had the enemy counted, this would read -1; and a copy made by the x3 gate would show up among
  // the live soldiers below.
  EXPECT_EQ(gates[1]->multiplicator, -2);
  EXPECT_EQ(Live(PlayerPool()).size(), 0u);
}

}  // namespace
