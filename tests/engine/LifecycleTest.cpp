// The order in which hooks run is what lets one component's set-up rely on another's, so each
// promise of the object model is checked here against a log of every hook call.
#include "EngineFixture.h"

#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine_test {
namespace {

using engine::Ref;
using engine::SceneObject;

// Every "x.hook" entry in the log, for one label.
Log EventsFor(const std::string& label) {
  Log found;
  for (const std::string& entry : Events()) {
    if (entry.rfind(label + ".", 0) == 0) found.push_back(entry);
  }
  return found;
}

// The log entries written since `mark`, as the result of one action.
Log EventsSince(std::size_t mark) {
  return {Events().begin() + static_cast<long>(mark), Events().end()};
}

class Lifecycle : public EngineFixture {};

TEST_F(Lifecycle, SceneCreationRunsInSceneOrderBeforeAnyFirstFrame) {
  buildFirst = [](engine::Scene& scene) {
    SceneObject& a = scene.CreateObject("A");
    AddProbe(a, "a1");
    AddProbe(a, "a2");
    AddProbe(a.AddChild("AChild"), "ac");
    AddProbe(scene.CreateObject("B"), "b");
    AddProbe(scene.CreateObject("C"), "c");
  };
  Start();

  EXPECT_EQ(EventsOf("create"),
            (Log{"a1.create", "a2.create", "ac.create", "b.create", "c.create"}));
  for (const char* label : {"a1", "a2", "ac", "b", "c"}) {
    EXPECT_EQ(EventsFor(label),
              (Log{std::string(label) + ".create", std::string(label) + ".enabled"}));
  }
  EXPECT_TRUE(EventsOf("firstframe").empty()) << "no frame has run yet";

  const std::size_t beforeFrame = Events().size();
  Step();
  EXPECT_EQ(EventsSince(beforeFrame),
            (Log{"a1.firstframe", "a2.firstframe", "ac.firstframe", "b.firstframe", "c.firstframe",
                 "a1.frame", "a2.frame", "ac.frame", "b.frame", "c.frame"}));
  Step();
  EXPECT_EQ(EventsOf("firstframe").size(), 5u) << "first frames run once";
}

TEST_F(Lifecycle, CreationCanPrepareAComponentBuiltLaterBeforeItsFirstFrame) {
  int seenAtFirstFrame = -1;
  buildFirst = [&seenAtFirstFrame](engine::Scene& scene) {
    Probe& setUp = AddProbe(scene.CreateObject("SetUp"), "setup");
    Probe& pool = AddProbe(scene.CreateObject("Pool"), "pool");
    const Ref<Probe> poolRef = pool;
    setUp.onCreate = [poolRef](Probe&) {
      ASSERT_TRUE(poolRef) << "a component built later in the scene already exists";
      poolRef->value = 42;
    };
    pool.onFirstFrame = [&seenAtFirstFrame](Probe& self) { seenAtFirstFrame = self.value; };
  };
  Start();
  Step();
  EXPECT_EQ(seenAtFirstFrame, 42);
}

engine::Routine MarkStarted(std::string who) {
  Record(who + ".routineStarted");
  co_return;
}

// In its creation step, looks at the object its field names: as found by name, as active in the
// scene, as a place to start routines.
class Asker : public engine::Component {
  ENGINE_COMPONENT(Asker)

 public:
  Ref<SceneObject> target;
  ENGINE_FIELDS(target)

  struct Seen {
    bool foundByName = false;
    bool activeInScene = false;
  };
  static Seen& Result() {
    static Seen seen;
    return seen;
  }

  void OnCreate() override {
    Seen& seen = Result();
    seen.foundByName = engine::Find(target->name) == target.Get();
    seen.activeInScene = target->ActiveInScene();
    target->GetComponent<Probe>()->StartRoutine(MarkStarted("target"));
  }
};

// Creation steps may rely on the rest of the tree existing: every object is built and is in a
// live scene (or a live clone) before the first creation call, so the whole tree is already
// active in the scene and can be found, and routines can be started on it.
TEST_F(Lifecycle, ACreationStepSeesTheRestOfTheTreeActive) {
  enum class Where { LaterRoot, OwnChild, CloneChild };
  struct Case {
    const char* name;
    Where where;
  };
  const Case cases[] = {{"a later root of the scene", Where::LaterRoot},
                        {"a child, in a scene load", Where::OwnChild},
                        {"a child, in a clone", Where::CloneChild}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Where where = c.where;
    Asker::Result() = {};
    SceneObject* original = nullptr;
    buildFirst = [&](engine::Scene& scene) {
      SceneObject& asking =
          where == Where::CloneChild ? scene.CreateTemplate("Unit") : scene.CreateObject("Asks");
      SceneObject& target = where == Where::LaterRoot ? scene.CreateObject("Target").AddChild("T")
                                                      : asking.AddChild("T");
      AddProbe(target, "target");
      asking.AddComponent<Asker>().target = target;
      original = &asking;
    };
    Start();
    if (where == Where::CloneChild) engine::Instantiate(*original);
    EXPECT_TRUE(Asker::Result().foundByName);
    EXPECT_TRUE(Asker::Result().activeInScene);
    EXPECT_EQ(CountOf("target.routineStarted"), 1);
  }
}

// Whichever phase adds a component, its creation and enable calls run inside the add, and its
// first frame and first tick wait for the next frame.
TEST_F(Lifecycle, AComponentAddedDuringAFrameStartsInTheNext) {
  enum class Phase { FirstFrames, Ticks, Routines, BetweenFrames };
  struct Case {
    const char* name;
    Phase phase;
  };
  const Case cases[] = {{"first frames", Phase::FirstFrames},
                        {"frame ticks", Phase::Ticks},
                        {"routines", Phase::Routines},
                        {"between frames", Phase::BetweenFrames}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long addedIn = -1, firstFrameIn = -1, firstTickIn = -1;
    bool hooksRanInsideAdd = false;
    auto add = [&](SceneObject& host) {
      addedIn = Frame();
      const std::size_t mark = Events().size();
      Probe& late = AddProbe(host, "late");
      hooksRanInsideAdd =
          EventsSince(mark) == std::vector<std::string>{"late.create", "late.enabled"};
      late.onFirstFrame = [&](Probe&) { firstFrameIn = Frame(); };
      late.onFrame = [&](Probe&) {
        if (firstTickIn < 0) firstTickIn = Frame();
      };
    };
    buildFirst = [&](engine::Scene& scene) {
      Probe& host = AddProbe(scene.CreateObject("Host"), "host");
      if (c.phase == Phase::FirstFrames) {
        host.onFirstFrame = [&](Probe& self) { add(self.Owner()); };
      } else if (c.phase == Phase::Ticks) {
        host.onFrame = [&](Probe& self) {
          if (Frame() == 2) add(self.Owner());
        };
      } else if (c.phase == Phase::Routines) {
        host.onCreate = [&](Probe& self) {
          self.StartRoutine(AfterFrames(2, [&add, &self] { add(self.Owner()); }));
        };
      }
    };
    Start();
    Step(2);
    if (c.phase == Phase::BetweenFrames) add(*engine::Find("Host"));
    Step(3);

    EXPECT_TRUE(hooksRanInsideAdd);
    ASSERT_GE(addedIn, 0);
    EXPECT_EQ(firstFrameIn, addedIn + 1);
    EXPECT_EQ(firstTickIn, addedIn + 1);
    const long first = IndexOf("late.firstframe");
    const long tick = IndexOf("late.frame");
    EXPECT_TRUE(first >= 0 && first < tick) << "first frame before the first tick";
  }
}

TEST_F(Lifecycle, ActivationOfAnAncestorAndSetEnabledDriveEnabledAndDisabled) {
  SceneObject *parent = nullptr, *child = nullptr, *sleeper = nullptr;
  Probe* c = nullptr;
  buildFirst = [&](engine::Scene& scene) {
    parent = &scene.CreateObject("P");
    AddProbe(*parent, "p");
    child = &parent->AddChild("C");
    c = &AddProbe(*child, "c");
    AddProbe(child->AddChild("G"), "g");
    sleeper = &parent->AddChild("S");
    sleeper->SetActive(false);
    AddProbe(*sleeper, "s");
  };
  Start();
  Step();

  struct Action {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> expected;
  };
  const std::vector<Action> actions = {
      {"deactivate the parent",
       [&] { parent->SetActive(false); },
       {"p.disabled", "c.disabled", "g.disabled"}},
      {"deactivate it again", [&] { parent->SetActive(false); }, {}},
      {"reactivate the parent",
       [&] { parent->SetActive(true); },
       {"p.enabled", "c.enabled", "g.enabled"}},
      {"disable c", [&] { c->SetEnabled(false); }, {"c.disabled"}},
      {"disable c again", [&] { c->SetEnabled(false); }, {}},
      {"deactivate c's object", [&] { child->SetActive(false); }, {"g.disabled"}},
      {"enable c while its object is off", [&] { c->SetEnabled(true); }, {}},
      {"reactivate c's object", [&] { child->SetActive(true); }, {"c.enabled", "g.enabled"}},
      {"first activation of s", [&] { sleeper->SetActive(true); }, {"s.create", "s.enabled"}},
      {"deactivate the parent with s on",
       [&] { parent->SetActive(false); },
       {"p.disabled", "c.disabled", "g.disabled", "s.disabled"}},
      {"reactivate the parent with s on",
       [&] { parent->SetActive(true); },
       {"p.enabled", "c.enabled", "g.enabled", "s.enabled"}},
  };
  for (const Action& action : actions) {
    SCOPED_TRACE(action.name);
    const std::size_t mark = Events().size();
    action.run();
    EXPECT_EQ(Sorted(EventsSince(mark)), Sorted(action.expected));
  }
  for (const char* label : {"p", "c", "g", "s"}) {
    EXPECT_EQ(CountOf(std::string(label) + ".create"), 1) << label;
  }

  // A disabled component and everything under an inactive object sit out the frame ticks.
  c->SetEnabled(false);
  child->SetActive(false);
  const std::size_t mark = Events().size();
  Step();
  EXPECT_EQ(Sorted(EventsSince(mark)), Sorted({"s.firstframe", "p.frame", "s.frame"}));
}

// A hook may move a part of the tree being switched on or off elsewhere before that part's turn
// comes; the part's components then follow where it went, not where it was.
TEST_F(Lifecycle, APartMovedOutByAHookWhileItsTreeSwitchesFollowsWhereItWent) {
  SceneObject *parent = nullptr, *part = nullptr, *shelf = nullptr;
  Probe* p = nullptr;
  buildFirst = [&](engine::Scene& scene) {
    parent = &scene.CreateObject("P");
    parent->SetActive(false);
    p = &AddProbe(*parent, "p");
    part = &parent->AddChild("Part");
    AddProbe(*part, "part");
    shelf = &scene.CreateObject("Shelf");
  };
  Start();

  // Switched on with its parent, then moved to an active shelf: still on, so it starts.
  p->onCreate = [&](Probe&) { part->SetParent(shelf); };
  parent->SetActive(true);
  EXPECT_EQ(EventsFor("part"), (Log{"part.create", "part.enabled"}));

  // Back under the parent, which is switched off and moves it to the shelf again: it stays on.
  part->SetParent(parent);
  p->onDisabled = [&](Probe&) { part->SetParent(shelf); };
  parent->SetActive(false);
  EXPECT_TRUE(part->ActiveInScene());
  EXPECT_EQ(EventsFor("part"), (Log{"part.create", "part.enabled"}));
}

TEST_F(Lifecycle, AComponentOnAnObjectThatStartsInactiveIsSilentUntilActivated) {
  buildFirst = [](engine::Scene& scene) {
    AddProbe(scene.CreateObject("A"), "a");
    SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    AddProbe(hidden, "h");
    AddProbe(hidden, "off").SetEnabled(false);
    AddProbe(hidden.AddChild("HiddenChild"), "hc");
  };
  Start();
  Step(3);
  for (const char* label : {"h", "off", "hc"}) EXPECT_TRUE(EventsFor(label).empty()) << label;

  SceneObject& hidden = *LoadedScene().Objects().roots[1];
  const std::size_t mark = Events().size();
  hidden.SetActive(true);
  EXPECT_EQ(EventsSince(mark),
            (Log{"h.create", "h.enabled", "off.create", "hc.create", "hc.enabled"}));
  Step();
  EXPECT_EQ(EventsFor("h"), (Log{"h.create", "h.enabled", "h.firstframe", "h.frame"}));
  EXPECT_EQ(EventsFor("off"), (Log{"off.create"}));
}

TEST_F(Lifecycle, FrameTicksRunInCreationOrder) {
  Probe* b = nullptr;
  buildFirst = [&b](engine::Scene& scene) {
    Probe& a = AddProbe(scene.CreateObject("A"), "a");
    b = &AddProbe(scene.CreateObject("B"), "b");
    SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    AddProbe(hidden, "h");
    // Created later than b, though they sit on objects ahead of b or beside it in the scene.
    a.onFrame = [&hidden](Probe& self) {
      if (engine::Time::FrameCount() != 1) return;
      hidden.SetActive(true);
      AddProbe(self.Owner(), "a2");
    };
  };
  Start();
  Step();

  // Switching b off and on again keeps its place: the order is by creation, not by enabling.
  b->SetEnabled(false);
  b->SetEnabled(true);
  const std::size_t mark = Events().size();
  Step();
  EXPECT_EQ(EventsSince(mark),
            (Log{"h.firstframe", "a2.firstframe", "a.frame", "b.frame", "h.frame", "a2.frame"}));
}

TEST_F(Lifecycle, AComponentSwitchedOffByAnEarlierTickDoesNotTickThatFrame) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& target)> switchOff;
  };
  const Case cases[] = {
      {"object deactivated", [](SceneObject& target) { target.SetActive(false); }},
      {"parent deactivated", [](SceneObject& target) { target.Parent()->SetActive(false); }},
      {"component disabled",
       [](SceneObject& target) { target.GetComponent<Probe>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildFirst = [&c](engine::Scene& scene) {
      Probe& first = AddProbe(scene.CreateObject("First"), "first");
      SceneObject& target = scene.CreateObject("Holder").AddChild("Target");
      AddProbe(target, "target");
      AddProbe(scene.CreateObject("Last"), "last");
      first.onFrame = [&c, &target](Probe&) {
        if (engine::Time::FrameCount() == 2) c.switchOff(target);
      };
    };
    Start();
    Step(2);
    EXPECT_EQ(CountOf("target.frame"), 1) << "ticked in frame 1 only";
    EXPECT_EQ(CountOf("last.frame"), 2) << "the ones after it still tick";
  }
}

// A pool may retire an object and hand it out again within one frame; at its turn it is active
// and enabled, so it ticks.
TEST_F(Lifecycle, AComponentSwitchedOffAndOnByAnEarlierTickStillTicks) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& target)> switchOffAndOn;
  };
  const Case cases[] = {
      {"object",
       [](SceneObject& t) {
         t.SetActive(false);
         t.SetActive(true);
       }},
      {"component",
       [](SceneObject& t) {
         t.GetComponent<Probe>()->SetEnabled(false);
         t.GetComponent<Probe>()->SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildFirst = [&c](engine::Scene& scene) {
      Probe& pool = AddProbe(scene.CreateObject("Pool"), "pool");
      SceneObject& target = scene.CreateObject("Target");
      AddProbe(target, "target");
      pool.onFrame = [&c, &target](Probe&) {
        if (engine::Time::FrameCount() == 2) c.switchOffAndOn(target);
      };
    };
    Start();
    Step(3);
    EXPECT_EQ(CountOf("target.frame"), 3);
  }
}

// Crowds leave and come back every frame (deaths, effects handed out again), now and then one
// goes for good and a new one is made (a pool growing): whatever the tick lists do to keep up,
// every live component ticks once a frame, in creation order.
TEST_F(Lifecycle, ACrowdComingAndGoingTicksOnceAFrameInCreationOrder) {
  constexpr int kCrowd = 96;
  std::vector<Probe*> crowd;
  buildFirst = [&crowd](engine::Scene& scene) {
    for (int i = 0; i < kCrowd; ++i) {
      crowd.push_back(&AddProbe(scene.CreateObject("Member"), "c" + std::to_string(i)));
    }
  };
  Start();
  Step();
  std::vector<bool> gone(kCrowd, false);
  for (int frame = 0; frame < 40; ++frame) {
    if (frame % 5 == 2) {
      crowd.push_back(
          &AddProbe(engine::CreateObject("Member"), "c" + std::to_string(crowd.size())));
      gone.push_back(false);
    }
    int cameBack = -1;
    for (int i = 0; i < static_cast<int>(crowd.size()); ++i) {
      if (gone[i] || (i * 7 + frame) % 24 != 0) continue;
      crowd[i]->SetEnabled(!crowd[i]->IsEnabled());
      if (crowd[i]->IsEnabled() && cameBack < 0) cameBack = i;
    }
    Log expected;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
      if (!gone[i] && crowd[i]->IsEnabled()) expected.push_back(crowd[i]->label + ".frame");
    }
    // Destroyed at the end of this frame, so it still ticks in it.
    if (frame % 3 == 1 && cameBack >= 0) {
      engine::Destroy(*crowd[cameBack]);
      gone[cameBack] = true;
    }
    const std::size_t mark = Events().size();
    Step();
    Log ticks;
    for (const std::string& entry : EventsSince(mark)) {
      if (entry.ends_with(".frame")) ticks.push_back(entry);
    }
    ASSERT_EQ(ticks, expected) << "frame " << frame;
  }
}

class Destruction : public EngineFixture {};

TEST_F(Destruction, DestroyTakesEffectAtTheEndOfTheFrame) {
  Ref<SceneObject> doomed, doomedChild;
  Ref<Probe> doomedProbe;
  bool liveRightAfterDestroy = false, liveInRoutinePhase = false;
  buildFirst = [&](engine::Scene& scene) {
    Probe& killer = AddProbe(scene.CreateObject("Killer"), "killer");
    SceneObject& target = scene.CreateObject("Target");
    doomed = target;
    doomedProbe = AddProbe(target, "target");
    doomedChild = target.AddChild("TargetChild");
    AddProbe(*doomedChild, "child");
    // Resumes in the routine phase of frame 2, after the destroy request of that frame's ticks.
    doomedProbe->onFirstFrame = [&](Probe& self) {
      self.StartRoutine(AfterFrames(
          1, [&] { liveInRoutinePhase = doomed && doomedProbe && doomed->ActiveInScene(); }));
    };
    killer.onFrame = [&](Probe&) {
      if (engine::Time::FrameCount() != 2) return;
      engine::Destroy(*doomed);
      engine::Destroy(*doomed);  // twice, and a part of it too: still one teardown
      engine::Destroy(*doomedChild->GetComponent<Probe>());
      liveRightAfterDestroy = doomed && doomedChild && doomedProbe;
    };
  };
  Start();
  Step();
  Events().clear();
  Step();

  EXPECT_TRUE(liveRightAfterDestroy);
  EXPECT_TRUE(liveInRoutinePhase);
  EXPECT_FALSE(doomed);
  EXPECT_FALSE(doomedChild);
  EXPECT_FALSE(doomedProbe);
  EXPECT_EQ(engine::Find("Target"), nullptr);
  EXPECT_EQ(LoadedScene().Objects().roots.size(), 1u);
  // Both still ticked in the frame of their destruction, then were switched off and destroyed.
  EXPECT_EQ(Sorted(Events()),
            Sorted({"killer.frame", "target.frame", "child.frame", "target.disabled",
                    "child.disabled", "target.destroyed", "child.destroyed"}));
  for (const std::string label : {"target", "child"}) {
    EXPECT_LT(IndexOf(label + ".frame"), IndexOf(label + ".disabled")) << label;
    EXPECT_LT(IndexOf(label + ".disabled"), IndexOf(label + ".destroyed")) << label;
  }
}

// Spawned and destroyed within one frame, as a shot that hits at once: it never reaches a first
// frame, and those spawned with it still do.
TEST_F(Destruction, SomethingDestroyedBeforeItsFirstFrameNeverGetsOne) {
  buildFirst = [](engine::Scene& scene) {
    Probe& spawner = AddProbe(scene.CreateObject("Spawner"), "spawner");
    spawner.onFrame = [](Probe&) {
      if (engine::Time::FrameCount() != 2) return;
      AddProbe(engine::CreateObject("Shot1"), "shot1");
      engine::Destroy(AddProbe(engine::CreateObject("Shot2"), "shot2").Owner());
      engine::Destroy(AddProbe(engine::CreateObject("Shot3"), "shot3"));
      AddProbe(engine::CreateObject("Shot4"), "shot4");
    };
  };
  Start();
  Step(3);
  EXPECT_EQ(EventsFor("shot1"),
            (Log{"shot1.create", "shot1.enabled", "shot1.firstframe", "shot1.frame"}));
  EXPECT_EQ(EventsFor("shot2"),
            (Log{"shot2.create", "shot2.enabled", "shot2.disabled", "shot2.destroyed"}));
  EXPECT_EQ(EventsFor("shot3"),
            (Log{"shot3.create", "shot3.enabled", "shot3.disabled", "shot3.destroyed"}));
  EXPECT_EQ(CountOf("shot4.firstframe"), 1);
  ASSERT_NE(engine::Find("Shot3"), nullptr);
  EXPECT_EQ(engine::Find("Shot3")->ComponentCount(), 0u);
}

TEST_F(Destruction, DestroyingAComponentLeavesItsObject) {
  Ref<Probe> removed;
  Ref<SceneObject> holder;
  buildFirst = [&](engine::Scene& scene) {
    holder = scene.CreateObject("Holder");
    removed = AddProbe(*holder, "removed");
    AddProbe(*holder, "kept");
  };
  Start();
  Step();
  engine::Destroy(*removed);
  EXPECT_TRUE(removed) << "not before the end of the frame";
  Step();
  EXPECT_FALSE(removed);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->ComponentCount(), 1u);
  EXPECT_EQ(holder->GetComponent<Probe>()->label, "kept");
  EXPECT_EQ(EventsFor("removed"),
            (Log{"removed.create", "removed.enabled", "removed.firstframe", "removed.frame",
                 "removed.frame", "removed.disabled", "removed.destroyed"}));
}

// OnDisabled only for a component that was live, OnDestroyed only for one that was created.
TEST_F(Destruction, TeardownHooksMatchWhatTheComponentWentThrough) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&, Probe&)> prepare;
    std::vector<std::string> teardown;
  };
  const Case cases[] = {
      {"live", [](SceneObject&, Probe&) {}, {"x.disabled", "x.destroyed"}},
      {"disabled", [](SceneObject&, Probe& x) { x.SetEnabled(false); }, {"x.destroyed"}},
      {"object switched off", [](SceneObject& o, Probe&) { o.SetActive(false); }, {"x.destroyed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildFirst = [](engine::Scene& scene) { AddProbe(scene.CreateObject("X"), "x"); };
    Start();
    SceneObject& object = *engine::Find("X");
    c.prepare(object, *object.GetComponent<Probe>());
    const std::size_t mark = Events().size();
    engine::Destroy(object);
    Step();
    std::vector<std::string> teardown;
    for (const std::string& entry : EventsSince(mark)) {
      if (entry != "x.firstframe" && entry != "x.frame") teardown.push_back(entry);
    }
    EXPECT_EQ(teardown, c.teardown);
  }

  buildFirst = [](engine::Scene& scene) {
    SceneObject& never = scene.CreateObject("Never");
    never.SetActive(false);
    AddProbe(never, "never");
  };
  Start();
  engine::Destroy(*LoadedScene().Objects().roots[0]);
  Step();
  EXPECT_TRUE(Events().empty()) << "a component never created is never destroyed";
}

TEST_F(Destruction, AReusedHandleSlotDoesNotReviveAnOldRef) {
  buildFirst = [](engine::Scene& scene) { scene.CreateObject("Old"); };
  Start();
  const Ref<SceneObject> old = engine::Find("Old");
  const engine::Handle oldHandle = old.GetHandle();
  engine::Destroy(*old);
  Step();
  ASSERT_FALSE(old);

  SceneObject* reuser = nullptr;
  for (int i = 0; i < 1000 && reuser == nullptr; ++i) {
    SceneObject& created = engine::CreateObject("New" + std::to_string(i));
    if (created.GetHandle().index == oldHandle.index) reuser = &created;
  }
  ASSERT_NE(reuser, nullptr) << "the freed slot was never handed out again";
  EXPECT_NE(reuser->GetHandle().generation, oldHandle.generation);
  EXPECT_FALSE(old);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_FALSE(old == reuser);
  EXPECT_EQ(Ref<SceneObject>(reuser).Get(), reuser);
}

}  // namespace
}  // namespace engine_test
