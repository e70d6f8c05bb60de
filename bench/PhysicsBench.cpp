// The physics step under a battle's crowd: ten thousand soldier-sized shapes crossing a 60 x 60
// field, on the engine's own physics and, as the yardstick, on Box2D with the same bodies at the
// same places moving the same way. Both count the contacts that begin, so that the two can be
// seen to do the same work. Each is timed twice: the whole step, and the contact work alone
// (ours: finding and delivering contacts, without moving the crowd; Box2D's: its broad phase
// and narrow phase as its own profile measures them, without the solver).
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "support/SettingsFor.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

namespace {

constexpr int kSoldiers = 10000;
constexpr float kField = 60.0f;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;
constexpr int kLeg = 100;    // steps before every soldier turns round
constexpr int kWarmUp = 50;  // past the first step, where every overlap is new
// Every run times the same steps, two turns included, so that their contacts can be compared.
constexpr int kSteps = 250;
constexpr float kStep = engine::Physics::kFixedStep;

struct Soldier {
  float x, z;
  float vx, vz;
};

// Two armies filling the two halves of the field, running at each other with some drift.
std::vector<Soldier> Crowd() {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-kField / 2, kField / 2);
  std::uniform_real_distribution<float> half(0.0f, kField / 2);
  std::uniform_real_distribution<float> speed(2.0f, 4.0f);
  std::uniform_real_distribution<float> drift(-0.5f, 0.5f);
  std::vector<Soldier> crowd(kSoldiers);
  for (int i = 0; i < kSoldiers; ++i) {
    const bool player = i % 2 == 0;
    const float depth = half(random);
    crowd[i] = {across(random), player ? -depth : depth, drift(random),
                player ? speed(random) : -speed(random)};
  }
  return crowd;
}

bool TurnsRound(long step) { return step > 0 && step % kLeg == 0; }

class ContactCounter : public engine::Component {
  ENGINE_COMPONENT(ContactCounter)
 public:
  static long& Told() {
    static long told = 0;
    return told;
  }
  void OnTriggerContact(engine::Collider&) override { ++Told(); }
  void OnCollisionContact(engine::Collision&) override { ++Told(); }
};

// Capsules and spheres alike stand at soldier height, so that in the vertical they always meet
// and the work is the same as Box2D's circles in the plane.
void EnginePhysics(benchmark::State& state, bool contactsOnly) {
  std::vector<Soldier> crowd = Crowd();
  engine::SceneList scenes;
  scenes.Add(0, "Battle", [&crowd](engine::Scene& scene) {
    for (int i = 0; i < kSoldiers; ++i) {
      engine::SceneObject& soldier = scene.CreateObject("Soldier");
      soldier.localPosition = {crowd[i].x, 0.0f, crowd[i].z};
      if (i % 2 == 0) {
        auto& capsule = soldier.AddComponent<engine::CapsuleCollider>();
        capsule.radius = kRadius;
        capsule.height = kHeight;
        capsule.center = {0.0f, kHeight / 2, 0.0f};
      } else {
        auto& sphere = soldier.AddComponent<engine::SphereCollider>();
        sphere.radius = kRadius;
        sphere.center = {0.0f, kHeight / 2, 0.0f};
      }
      soldier.AddComponent<ContactCounter>();
    }
  });
  engine::Engine game(SettingsFor(std::filesystem::temp_directory_path() / "line-legion-bench", 1),
                      std::move(scenes));
  game.Start(*game.BuildList().First());
  std::vector<engine::SceneObject*> soldiers;
  game.GetWorld().ForEachObject([&soldiers](engine::SceneObject& o) { soldiers.push_back(&o); });
  engine::PhysicsWorld& physics = game.Physics();
  physics.SetCellSize(static_cast<float>(state.range(0)) / 10.0f);

  long step = 0;
  const auto stepOnce = [&] {
    const bool turn = TurnsRound(step++);
    for (int i = 0; i < kSoldiers; ++i) {
      Soldier& s = crowd[i];
      if (turn) {
        s.vx = -s.vx;
        s.vz = -s.vz;
      }
      soldiers[i]->localPosition += glm::vec3(s.vx, 0.0f, s.vz) * kStep;
    }
    const auto start = std::chrono::steady_clock::now();
    physics.Step(kStep);
    physics.DeliverContacts();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (int i = 0; i < kWarmUp; ++i) stepOnce();
  ContactCounter::Told() = 0;
  for (auto _ : state) {
    const double contactSeconds = stepOnce();
    if (contactsOnly) state.SetIterationTime(contactSeconds);
  }
  // Each contact is told to both parties; the cell size is the argument in tenths (7: the
  // engine's default).
  state.counters["begun/step"] = benchmark::Counter(
      static_cast<double>(ContactCounter::Told()) / 2.0, benchmark::Counter::kAvgIterations);
}
void BM_EnginePhysicsStep(benchmark::State& state) { EnginePhysics(state, false); }
void BM_EngineContactsAlone(benchmark::State& state) { EnginePhysics(state, true); }
BENCHMARK(BM_EnginePhysicsStep)
    ->Arg(7)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineContactsAlone)
    ->Arg(7)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(kSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

class BeginCounter : public b2ContactListener {
 public:
  bool letThrough = false;
  long begun = 0;
  void BeginContact(b2Contact*) override { ++begun; }
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    if (letThrough) contact->SetEnabled(false);
  }
};

// Two ways for Box2D to report overlaps and leave the bodies on their given motion, as ours are:
// sensors (0), whose overlap test is the general distance algorithm, or solid circles (1), whose
// test is the cheap circle one, with every touching contact disabled before it is solved.
void Box2DPhysics(benchmark::State& state, bool contactsOnly) {
  const bool solid = state.range(0) == 1;
  std::vector<Soldier> crowd = Crowd();
  b2World world(b2Vec2(0.0f, 0.0f));
  world.SetAllowSleeping(false);
  world.SetContinuousPhysics(false);
  BeginCounter counter;
  counter.letThrough = solid;
  world.SetContactListener(&counter);
  std::vector<b2Body*> bodies;
  bodies.reserve(kSoldiers);
  b2CircleShape circle;
  circle.m_radius = kRadius;
  for (const Soldier& s : crowd) {
    b2BodyDef body;
    body.type = b2_dynamicBody;
    body.position.Set(s.x, s.z);
    body.linearVelocity.Set(s.vx, s.vz);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = !solid;
    bodies.push_back(world.CreateBody(&body));
    bodies.back()->CreateFixture(&fixture);
  }

  long step = 0;
  const auto stepOnce = [&] {
    if (TurnsRound(step++)) {
      for (b2Body* body : bodies) body->SetLinearVelocity(-body->GetLinearVelocity());
    }
    world.Step(kStep, 8, 3);
  };
  for (int i = 0; i < kWarmUp; ++i) stepOnce();
  counter.begun = 0;
  for (auto _ : state) {
    stepOnce();
    if (contactsOnly) {
      // Box2D's own clock, in milliseconds: pairs found by its broad phase, then every
      // contact's narrow phase, which is where contacts begin.
      const b2Profile& profile = world.GetProfile();
      state.SetIterationTime((profile.broadphase + profile.collide) / 1000.0);
    }
  }
  state.counters["begun/step"] =
      benchmark::Counter(static_cast<double>(counter.begun), benchmark::Counter::kAvgIterations);
}
void BM_Box2DStep(benchmark::State& state) { Box2DPhysics(state, false); }
void BM_Box2DContactsAlone(benchmark::State& state) { Box2DPhysics(state, true); }
BENCHMARK(BM_Box2DStep)->Arg(0)->Arg(1)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Box2DContactsAlone)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
