// A crowd whose ticks are handed over to one walk must step exactly when and where the engine
// would have ticked each member, or whatever its steps set off would happen in another order and
// a seeded battle would play differently.
#include "EngineFixture.h"

#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine_test {
namespace {

using engine::SceneObject;

// Logs its frames, whether the engine ticks it or a walk steps it.
class Marcher : public engine::Component {
  ENGINE_COMPONENT(Marcher)
 public:
  std::string label;
  ENGINE_FIELDS(label)

  void HandOver() { HandTicksOver(); }
  void OnFrame() override { Record(label + ".frame"); }
};

struct Crowd {
  bool handedOver = false;
  std::vector<Marcher*> members;

  Marcher& Add(SceneObject& object) {
    auto& member = object.AddComponent<Marcher>();
    member.label = "m" + std::to_string(members.size());
    if (handedOver) member.HandOver();
    members.push_back(&member);
    return member;
  }
  static void Walk(void* crowd) {
    for (Marcher* member : static_cast<Crowd*>(crowd)->members) {
      if (member->TicksThisFrame()) member->OnFrame();
    }
  }
};

class HandedOverTicks : public EngineFixture {
 protected:
  // Forty frames of a crowd coming and going: members switched off and on by a tick that comes
  // before theirs, by the routine phase and between frames, a few made in play. The log of every
  // frame's ticks, as the engine ticks the crowd or as one walk steps it. (The walk steps its whole
  // crowd at its place, so a component made in play among the members would tick after all of
  // them rather than between: none is made here.)
  Log PlayChurn(bool handedOver) {
    Crowd crowd{handedOver, {}};
    Probe* pool = nullptr;
    buildFirst = [&crowd, &pool](engine::Scene& scene) {
      pool = &AddProbe(scene.CreateObject("Pool"), "pool");
      // Between the pool and the crowd, as a pool that makes its soldiers would.
      pool->onCreate = [&crowd](Probe&) {
        if (crowd.handedOver) engine::World::Current().AddWalk(&Crowd::Walk, &crowd);
      };
      pool->onFrame = [&crowd](Probe&) {
        const long frame = engine::Time::FrameCount();
        for (std::size_t i = 0; i < crowd.members.size(); ++i) {
          SceneObject& body = crowd.members[i]->Owner();
          if ((i + frame) % 5 == 0) {
            body.SetActive(false);
            body.SetActive(true);
          } else if ((i * 3 + frame) % 11 == 0) {
            body.SetActive(!body.ActiveSelf());
          }
        }
      };
      for (int i = 0; i < 24; ++i) crowd.Add(scene.CreateObject("Member"));
    };
    Start();
    Log ticks;
    for (int frame = 0; frame < 40; ++frame) {
      if (frame % 4 == 1) crowd.Add(engine::CreateObject("Member"));
      if (frame % 6 == 3)
        crowd.members[static_cast<std::size_t>(frame) % 7]->Owner().SetActive(false);
      if (frame % 7 == 2) {
        Marcher* member = crowd.members[static_cast<std::size_t>(frame) % 9];
        pool->StartRoutine(
            AfterFrames(1, [member] { member->Owner().SetActive(!member->Owner().ActiveSelf()); }));
      }
      const std::size_t mark = Events().size();
      Step();
      ticks.push_back("-- frame " + std::to_string(frame));
      for (std::size_t i = mark; i < Events().size(); ++i) {
        if (Events()[i].ends_with(".frame")) ticks.push_back(Events()[i]);
      }
    }
    return ticks;
  }
};

TEST_F(HandedOverTicks, AWalkStepsTheCrowdAsTheEngineWouldHaveTickedIt) {
  const Log ownTicks = PlayChurn(false);
  const Log walked = PlayChurn(true);
  EXPECT_EQ(walked, ownTicks);
  EXPECT_GT(std::count(ownTicks.begin(), ownTicks.end(), "m0.frame"), 10) << "the crowd ticks";
}

TEST_F(HandedOverTicks, TheWalkRunsInItsPlaceAmongTheTicks) {
  Crowd crowd{true, {}};
  buildFirst = [&crowd](engine::Scene& scene) {
    AddProbe(scene.CreateObject("Before"), "before");
    Probe& pool = AddProbe(scene.CreateObject("Pool"), "pool");
    pool.onCreate = [&crowd](Probe&) { engine::World::Current().AddWalk(&Crowd::Walk, &crowd); };
    crowd.Add(scene.CreateObject("Member"));
    AddProbe(scene.CreateObject("After"), "after");
  };
  Start();
  Step();
  EXPECT_EQ(EventsOf("frame"), (Log{"before.frame", "pool.frame", "m0.frame", "after.frame"}));

  engine::World::Current().RemoveWalk(&crowd);
  Step();
  EXPECT_EQ(CountOf("m0.frame"), 1) << "a handed-over member is never ticked by the engine";
}

}  // namespace
}  // namespace engine_test
