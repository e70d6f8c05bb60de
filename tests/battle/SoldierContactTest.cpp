// Soldiers of both sides as the physics step makes them meet: player soldiers and enemies,
// bosses, pushable objects and thrown weapons, each contact handled by both parties. Also how
// soldiers move and what they show between contacts.
#include "BattleFixture.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/RigidBody.h"

#include <string>

namespace battle_test {
namespace {

// Off the ground, so that nothing but the parties of a test touches there.
constexpr glm::vec3 kMeetingPlace{0.0f, 0.0f, 10.0f};
// Both sides show their death effect this far above the spot where the soldier fell, so the tests
// look for it at the meeting place plus this offset.
constexpr glm::vec3 kOneUp{0.0f, 1.0f, 0.0f};

// The helpers put the parties of a contact on top of each other from the start, so that the
// physics step finds them touching without anyone having to walk first.
class SoldierContact : public BattleFixture {
 protected:
  // The life is written after the spawn because a pooled soldier may come with whatever it had
  // before. Movement is left alone, so the soldier stays at `at` unless a test sets canMove.
  engine::SceneObject& Soldier(int life, glm::vec3 at = kMeetingPlace) {
    engine::SceneObject& soldier = PlayerPool().SpawnSoldier(at);
    PlayerOf(soldier).life = life;
    return soldier;
  }

  // SpawnBoss leaves the boss at the enemy pool's own place with a life worked out from the cap,
  // so both are overwritten here. Its label was written from that first life; without updateText
  // it would keep the old number, and a test that expects the label to match an unhurt boss would
  // fail.
  engine::SceneObject& Boss(int life, glm::vec3 at = kMeetingPlace) {
    engine::SceneObject& boss = EnemyPool().SpawnBoss(false, 1.5f);
    boss.SetPosition(at);
    EnemyOf(boss).life = life;
    EnemyOf(boss).updateText();
    return boss;
  }

  static engine::SceneObject& Crate(glm::vec3 at) {
    engine::SceneObject& crate = engine::CreateObject("Crate");
    crate.tag = tags::kObj;
    // `at` is the point where a soldier would stand; the crate's origin sits half a unit above it.
    crate.localPosition = at + glm::vec3(0.0f, 0.5f, 0.0f);
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::RigidBody>();
    return crate;
  }

  // A thrown weapon: its tagged trigger sits on a child of the weapon object.
  static engine::SceneObject& Weapon(glm::vec3 at, const char* tag = tags::kShuriken) {
    engine::SceneObject& weapon = engine::CreateObject("Weapon");
    weapon.localPosition = at;
    engine::SceneObject& blade = weapon.AddChild("Blade");
    // The tag belongs on the object that carries the collider, since the enemy judges the contact
    // by it. The enemy then has to go up to the parent to hide the whole weapon.
    blade.tag = tag;
    auto& trigger = blade.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.3f;
    // With a radius of 0.3 the sphere reaches from 0.2 to 0.8 above the weapon's position, at body
    // height of a soldier standing at the same point.
    trigger.center = {0.0f, 0.5f, 0.0f};
    return weapon;
  }

  // Only for objects built with a RigidBody, as Crate does; the component is dereferenced without
  // a check.
  static glm::vec3 Velocity(engine::SceneObject& body) {
    return body.GetComponent<engine::RigidBody>()->velocity;
  }

  // The effects of a pool showing at `place`.
  static int ShowingAt(const PoolManager& pool, glm::vec3 place) {
    // The effects are counted, not merely searched for, so a death that was handled twice gives 2
    // and fails a check for 1.
    int count = 0;
    for (engine::SceneObject* effect : Showing(pool)) {
      if (glm::length(effect->Position() - place) < 1e-4f) ++count;
    }
    return count;
  }
};

// One row of the table. bossLife and bossLifeAfter matter only when boss is true, and
// soldierLifeAfter only when the soldier survives; elsewhere their zeros are fillers. A
// multiplicator of 0 pays like 1: a plain enemy pays 1 coin at 0 and 3 at 3, a boss that falls
// pays 10 at 0 and 20 at 2.
struct MeetCase {
  const char* name;
  int soldierLife;
  bool boss;
  int bossLife;
  int coinMultiplicator;
  bool soldierDies;
  int soldierLifeAfter;
  bool enemyDies;
  int bossLifeAfter;
  int coins;
};

class SoldierMeetsEnemy : public SoldierContact, public testing::WithParamInterface<MeetCase> {};

// The soldier and the enemy each handle the same contact, so neither result may depend on which
// side is told first. With two lives against a boss at 5, the soldier dies and the boss still
// loses 2 and stands at 3.
TEST_P(SoldierMeetsEnemy, BothSidesApplyTheirOwnRule) {
  const MeetCase& meet = GetParam();
  StartBattle();
  // Set before the contact, because the coins are paid at the moment the enemy dies.
  Battle().bonus.coinMultiplicator = meet.coinMultiplicator;
  engine::SceneObject& soldier = Soldier(meet.soldierLife);
  engine::SceneObject& enemy =
      meet.boss ? Boss(meet.bossLife) : EnemyPool().SpawnSoldier(kMeetingPlace);

  Tick();

  EXPECT_EQ(soldier.ActiveSelf(), !meet.soldierDies);
  EXPECT_EQ(enemy.ActiveSelf(), !meet.enemyDies);
  EXPECT_EQ(Battle().Money(), meet.coins);
  EXPECT_EQ(ShowingAt(PlayerEffects(), kMeetingPlace + kOneUp), meet.soldierDies ? 1 : 0);
  EXPECT_EQ(ShowingAt(EnemyEffects(), kMeetingPlace + kOneUp), meet.enemyDies ? 1 : 0);
  if (!meet.soldierDies) {
    EXPECT_EQ(PlayerOf(soldier).life, meet.soldierLifeAfter);
  }
  // The life is checked for a fallen boss too. Two lives against a boss at 1 leave it at -1 with
  // the label "-1", and the 10 coins are paid once although both hits count.
  if (meet.boss) {
    EXPECT_EQ(EnemyOf(enemy).life, meet.bossLifeAfter);
    EXPECT_EQ(EnemyOf(enemy).txt->text, std::to_string(meet.bossLifeAfter));
  }
}

// Only a soldier with exactly two lives hits a boss twice; a boss kills whatever the lives.
INSTANTIATE_TEST_SUITE_P(
    Meetings, SoldierMeetsEnemy,
    testing::Values(MeetCase{"OneLifeMeetsEnemy", 1, false, 0, 0, true, 0, true, 0, 1},
                    MeetCase{"TwoLivesMeetEnemy", 2, false, 0, 3, false, 1, true, 0, 3},
                    MeetCase{"OneLifeMeetsBoss", 1, true, 5, 3, true, 0, false, 4, 0},
                    MeetCase{"TwoLivesMeetBoss", 2, true, 5, 0, true, 0, false, 3, 0},
                    MeetCase{"ThreeLivesMeetBoss", 3, true, 5, 0, true, 0, false, 4, 0},
                    MeetCase{"OneLifeMeetsLastBossLife", 1, true, 1, 2, true, 0, true, 0, 20},
                    MeetCase{"TwoLivesMeetBossAtOne", 2, true, 1, 0, true, 0, true, -1, 10}),
    [](const testing::TestParamInfo<MeetCase>& param) { return std::string(param.param.name); });

TEST_F(SoldierContact, ASoldierWithAnExtraLifeLosesItsHaloRunsOnAndDiesAtTheSecondEnemy) {
  StartBattle();
  engine::SceneObject& soldier = Soldier(2);
  Player& player = PlayerOf(soldier);
  player.canMove = true;
  player.speed = 2.0f;
  // The halo follows the life in the soldier's own frame update, so one frame must pass before it
  // can be seen.
  Tick();
  ASSERT_TRUE(player.halo->ActiveSelf());

  // The soldier has been running since the first frame, so the enemy is put where it is now and
  // not at the meeting place.
  EnemyPool().SpawnSoldier(soldier.Position());
  Tick();
  ASSERT_TRUE(soldier.ActiveSelf());
  EXPECT_EQ(player.life, 1);
  EXPECT_FALSE(player.halo->ActiveSelf());
  const float z = soldier.Position().z;
  // Four frames of 0.05 s at speed 2 make 0.4 units, which shows that losing the extra life
  // neither stops nor slows the soldier.
  Tick(4);
  EXPECT_NEAR(soldier.Position().z - z, 0.4f, 1e-3f);

  const glm::vec3 place = soldier.Position();
  EnemyPool().SpawnSoldier(place);
  Tick();
  EXPECT_FALSE(soldier.ActiveSelf());
  EXPECT_FALSE(player.isClonable);
  // One coin for each of the two enemies, including the one that met the soldier while it still
  // had a life to spare.
  EXPECT_EQ(Battle().Money(), 2);
}

// A gate may have shown the splash on the soldier; it goes with the soldier.
TEST_F(SoldierContact, ADyingSoldierHidesItsSplash) {
  StartBattle();
  engine::SceneObject& soldier = Soldier(1);
  PlayerOf(soldier).splash->SetActive(true);
  EnemyPool().SpawnSoldier(kMeetingPlace);
  Tick();
  EXPECT_FALSE(PlayerOf(soldier).splash->ActiveSelf());
}

TEST_F(SoldierContact, ASoldierPushesAnObjectAlongItsRunAndDies) {
  StartBattle();
  engine::SceneObject& crate = Crate(kMeetingPlace);
  engine::SceneObject& soldier = Soldier(2);
  Tick(2);

  EXPECT_FALSE(soldier.ActiveSelf()) << "an object kills whatever the lives";
  EXPECT_EQ(ShowingAt(PlayerEffects(), kMeetingPlace + kOneUp), 1);
  // The soldier was never set running, so the push comes from the way it faces, which is +z, and
  // not from its movement.
  EXPECT_GT(Velocity(crate).z, 0.0f);
  EXPECT_NEAR(Velocity(crate).x, 0.0f, 1e-6f);
  EXPECT_TRUE(crate.ActiveSelf());
}

// The push is the battle's force times the frame time, continuous over one step.
TEST_F(SoldierContact, ThePushScalesWithTheBattlesForce) {
  // The setup has to be filled in before StartBattle, which builds the battle from it.
  setup.forceAmount = 500.0f;
  StartBattle();
  engine::SceneObject& crate = Crate(kMeetingPlace);
  Soldier(1);
  Tick(2);
  // The force is 500 * 0.05 = 25, and over one fixed step it gives a crate of unit mass a speed of
  // 25 * kFixedStep. Two frames run, yet only one push counts, because the soldier dies in its
  // first contact.
  EXPECT_NEAR(Velocity(crate).z, 500.0f * 0.05f * engine::Physics::kFixedStep, 1e-4f);
}

TEST_F(SoldierContact, AnEnemyPushesAnObjectTheWayItWalksAndDiesPayingOneCoin) {
  StartBattle();
  engine::SceneObject& crate = Crate(kMeetingPlace);
  engine::SceneObject& enemy = EnemyPool().SpawnSoldier(kMeetingPlace);
  Tick(2);

  EXPECT_FALSE(enemy.ActiveSelf());
  EXPECT_EQ(Battle().Money(), 1);
  EXPECT_EQ(ShowingAt(EnemyEffects(), kMeetingPlace + kOneUp), 1);
  // The enemy has turned round to face -z, so its push has the opposite sign to that of a player
  // soldier.
  EXPECT_LT(Velocity(crate).z, 0.0f);
  EXPECT_NEAR(Velocity(crate).x, 0.0f, 1e-6f);
}

// Switched off with life left, a boss could never be counted as defeated; it shoves the object
// and walks on.
TEST_F(SoldierContact, ABossPushesAnObjectAndWalksOn) {
  StartBattle();
  // The boss starts 1.5 units beyond the crate and walks towards -z, so its way leads through the
  // crate.
  engine::SceneObject& boss = Boss(4, kMeetingPlace + glm::vec3(0.0f, 0.0f, 1.5f));
  EnemyOf(boss).canMove = true;
  EnemyOf(boss).speed = 2.0f;
  engine::SceneObject& crate = Crate(kMeetingPlace);
  Tick(20);

  EXPECT_TRUE(boss.ActiveSelf());
  EXPECT_EQ(EnemyOf(boss).life, 4);
  EXPECT_EQ(EnemyOf(boss).txt->text, "4");
  EXPECT_EQ(Battle().Money(), 0);
  EXPECT_NE(Velocity(crate).z, 0.0f);
  // In 20 frames, one second, the boss walks 2 units from z = 11.5 to 9.5. The bound of 9.6 lies
  // past the crate's centre, so a boss held up on the way fails here.
  EXPECT_LT(boss.Position().z, kMeetingPlace.z - 0.4f) << "the boss stopped at the object";
}

// One row of the table; bossLife is read only when boss is true.
struct WeaponCase {
  const char* name;
  bool boss;
  int bossLife;
  int coinMultiplicator;
  bool dies;
  int coins;
};

class ThrownWeapon : public SoldierContact, public testing::WithParamInterface<WeaponCase> {};

TEST_P(ThrownWeapon, HitsTheEnemyAndIsHidden) {
  const WeaponCase& hit = GetParam();
  StartBattle();
  Battle().bonus.coinMultiplicator = hit.coinMultiplicator;
  engine::SceneObject& enemy =
      hit.boss ? Boss(hit.bossLife) : EnemyPool().SpawnSoldier(kMeetingPlace);
  engine::SceneObject& weapon = Weapon(kMeetingPlace);

  Tick();

  EXPECT_FALSE(weapon.ActiveSelf());
  EXPECT_TRUE(weapon.Child(0)->ActiveSelf()) << "the weapon object is hidden, not its blade";
  EXPECT_EQ(enemy.ActiveSelf(), !hit.dies);
  EXPECT_EQ(Battle().Money(), hit.coins);
  EXPECT_EQ(ShowingAt(EnemyEffects(), kMeetingPlace + kOneUp), hit.dies ? 1 : 0);
  if (hit.boss) {
    // A weapon takes exactly one life, and the label follows it even when that hit is the last:
    // from 1 the boss goes to 0 and the label reads "0".
    EXPECT_EQ(EnemyOf(enemy).life, hit.bossLife - 1);
    EXPECT_EQ(EnemyOf(enemy).txt->text, std::to_string(hit.bossLife - 1));
  }
}

// The plain enemy pays 1 * 4 = 4 coins, the falling boss 10 * 3 = 30. The boss that goes from 3 to
// 2 pays nothing, since coins come with the death and not with the hit.
INSTANTIATE_TEST_SUITE_P(Hits, ThrownWeapon,
                         testing::Values(WeaponCase{"Enemy", false, 0, 0, true, 1},
                                         WeaponCase{"EnemyWithMultiplier", false, 0, 4, true, 4},
                                         WeaponCase{"Boss", true, 3, 3, false, 0},
                                         WeaponCase{"BossAtOne", true, 1, 3, true, 30}),
                         [](const testing::TestParamInfo<WeaponCase>& param) {
                           return std::string(param.param.name);
                         });

// Two groups are tested at once, five units apart: two player soldiers with a thrown weapon, and
// two enemies with an untagged one. Soldiers of one side must ignore each other as well.
TEST_F(SoldierContact, ContactsWithOtherTagsChangeNothing) {
  StartBattle();
  engine::SceneObject& soldier = Soldier(1);
  engine::SceneObject& neighbour = Soldier(1);
  engine::SceneObject& enemy = EnemyPool().SpawnSoldier(kMeetingPlace + glm::vec3(5.0f, 0, 0));
  EnemyPool().SpawnSoldier(kMeetingPlace + glm::vec3(5.0f, 0, 0));
  engine::SceneObject& untaggedWeapon = Weapon(enemy.Position(), "Untagged");
  engine::SceneObject& thrownAtSoldier = Weapon(kMeetingPlace);
  engine::SceneObject& wall = engine::CreateObject("Wall");
  wall.localPosition = kMeetingPlace;
  // Twenty units wide and centred on x = 0, the wall reaches from -10 to 10 and so touches both
  // groups, the enemies at x = 5 included. It has no tag that a soldier reacts to.
  wall.AddComponent<engine::BoxCollider>().size = {20.0f, 1.0f, 1.0f};
  Tick(2);

  EXPECT_TRUE(soldier.ActiveSelf());
  EXPECT_TRUE(neighbour.ActiveSelf());
  EXPECT_EQ(PlayerOf(soldier).life, 1);
  EXPECT_EQ(Live(EnemyPool()).size(), 2u);
  EXPECT_TRUE(untaggedWeapon.ActiveSelf());
  EXPECT_TRUE(thrownAtSoldier.ActiveSelf()) << "only enemies take thrown weapons";
  EXPECT_TRUE(Showing(PlayerEffects()).empty());
  EXPECT_TRUE(Showing(EnemyEffects()).empty());
  EXPECT_EQ(Battle().Money(), 0);
}

// Soldiers move in their own axes by their forward times their speed; placed soldiers stand
// still with the identity rotation, enemies turn round on their first frame.
TEST_F(SoldierContact, SoldiersRunTowardsTheOtherSideAtTheirSpeed) {
  StartBattle();
  engine::SceneObject& soldier = PlayerPool().SpawnSoldier({-3.0f, 0.0f, 5.0f});
  PlayerOf(soldier).canMove = true;
  PlayerOf(soldier).speed = 3.0f;
  engine::SceneObject& standing = PlayerPool().SpawnSoldier({3.0f, 0.0f, 5.0f});
  engine::SceneObject& enemy = EnemyPool().SpawnSoldier({-3.0f, 0.0f, 25.0f});
  EnemyOf(enemy).canMove = true;
  EnemyOf(enemy).speed = 2.0f;
  engine::SceneObject& waiting = EnemyPool().SpawnSoldier({3.0f, 0.0f, 25.0f});
  // Twenty frames make one second, so the soldier runs from z = 5 to 8 and the enemy from 25 to
  // 23.
  Tick(20);

  EXPECT_NEAR(soldier.Position().z, 8.0f, 1e-3f);
  EXPECT_NEAR(soldier.Position().x, -3.0f, 1e-4f);
  EXPECT_NEAR(enemy.Position().z, 23.0f, 1e-3f);
  EXPECT_NEAR(enemy.Position().x, -3.0f, 1e-4f);
  EXPECT_NEAR(glm::length(enemy.Forward() - glm::vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-5f);
  EXPECT_EQ(standing.Position(), glm::vec3(3.0f, 0.0f, 5.0f));
  EXPECT_NEAR(glm::length(waiting.Position() - glm::vec3(3.0f, 0.0f, 25.0f)), 0.0f, 1e-5f);

  // Movement is scaled by game time: with the scale at 0 another 20 frames must leave both where
  // they are, although canMove is still set.
  engine::Time::SetScale(0.0f);
  Tick(20);
  EXPECT_NEAR(soldier.Position().z, 8.0f, 1e-3f);
  EXPECT_NEAR(enemy.Position().z, 23.0f, 1e-3f);
}

TEST_F(SoldierContact, TheHaloAndTheWeaponThrowerFollowTheSoldiersStateFromTheNextFrame) {
  StartBattle();
  Player& player = PlayerOf(PlayerPool().SpawnSoldier({}));
  player.life = 2;
  player.ThrowWeapon = true;
  // Setting the fields alone shows nothing; the children are switched in the soldier's next frame
  // update.
  EXPECT_FALSE(player.halo->ActiveSelf());
  Tick();
  EXPECT_TRUE(player.halo->ActiveSelf());
  EXPECT_TRUE(player.weaponThrower->ActiveSelf());

  player.life = 1;
  player.ThrowWeapon = false;
  Tick();
  EXPECT_FALSE(player.halo->ActiveSelf());
  EXPECT_FALSE(player.weaponThrower->ActiveSelf());
}

}  // namespace
}  // namespace battle_test
