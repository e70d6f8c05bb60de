// The game moves between menu, map and battle by scene loads that handlers ask for mid-frame, and
// keeps its progress store across them, so the timing of a load and what survives it matter.
#include "EngineFixture.h"

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneLoading.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine_test {
namespace {

using engine::Ref;
using engine::Routine;
using engine::SceneObject;
using engine::Scenes;
using engine::Time;

// Writes one entry such as "a.saw=First". The name is read at the moment of the call, so the entry
// shows which scene was current while that handler, hook or routine ran.
void NoteScene(const std::string& who) { Record(who + ".saw=" + Scenes::ActiveName()); }

// The name is taken by value because the routine outlives the call that makes it: a coroutine
// keeps its own copy of a value parameter, while a reference to the caller's temporary string
// would dangle after the first wait.
Routine NoteSceneEveryFrame(std::string who) {
  for (;;) {
    // Waiting comes before noting, so starting the routine logs nothing by itself. The loop has no
    // end of its own and goes on for as long as the engine resumes the routine.
    co_await engine::NextFrame{};
    NoteScene(who);
  }
}

class SceneLoad : public EngineFixture {
 protected:
  // The second scene holds a single probe, "s", so an "s.create" entry marks the moment that scene
  // is built. Tests that need particular objects in the first scene set buildFirst themselves
  // before Start.
  void SetUp() override {
    EngineFixture::SetUp();
    buildSecond = [](engine::Scene& scene) { AddProbe(scene.CreateObject("S"), "s"); };
  }
};

TEST_F(SceneLoad, ALoadTakesEffectAfterTheFramesHandlersAndRoutines) {
  struct Case {
    const char* name;
    std::function<void()> request;
    std::string expectedScene;
  };
  const Case cases[] = {
      {"by index", [] { Scenes::Load(kSecondScene); }, "Second"},
      {"by name", [] { Scenes::Load(std::string("Second")); }, "Second"},
      {"the same scene again", [] { Scenes::Load(kFirstScene); }, "First"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<SceneObject> oldA;
    // This builder runs for Start and again when the same scene is reloaded within Step. The
    // reference to c kept in the handler stays good through both, since c is an element of the
    // cases array and not a copy local to the loop.
    buildFirst = [&](engine::Scene& scene) {
      Probe& a = AddProbe(scene.CreateObject("A"), "a");
      Probe& b = AddProbe(scene.CreateObject("B"), "b");
      a.onFrame = [&c](Probe&) {
        // Limits the request to a single frame. Without it the load would already be asked for in
        // frame 1, and a rebuilt First, which gets this same handler, would go on asking for
        // itself.
        if (Time::FrameCount() != 2) return;
        c.request();
        NoteScene("a");  // the rest of the asking handler still runs in the old scene
      };
      // B comes after A in the scene, so its handler runs after the request was made, and its
      // routine runs later still. Both must report First for the load to count as put off to the
      // end of the frame.
      b.onFrame = [](Probe&) { NoteScene("b"); };
      b.onCreate = [](Probe& self) { self.StartRoutine(NoteSceneEveryFrame("routine")); };
    };
    Start();
    oldA = engine::Find("A");
    // Frame 1 gets the first-frame hooks out of the way. With the log cleared after it, the next
    // Step leaves just frame 2 and the load that follows.
    Step();
    Events().clear();
    Step();

    EXPECT_EQ(Scenes::ActiveName(), c.expectedScene);
    EXPECT_EQ(Scenes::ActiveBuildIndex(), c.expectedScene == "First" ? 0 : 1);
    // In the reload case there is a new object named "A" by now, so looking it up by name would
    // prove nothing. The Ref follows the old object itself and turns false when that one is gone.
    EXPECT_FALSE(oldA);
    const Log& log = Events();
    // Gives the index of the first match, or the log's size when the entry is missing. A missing
    // "a.destroyed" would thus still pass the disabled-before-destroyed check, but then fails
    // below, where newStarts has to be greater than that size.
    const auto position = [&log](const std::string& entry) {
      return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    // Everything of frame 2 ran in the old scene, then the old scene was taken down, then the new
    // one was built.
    const Log frame = {"a.frame", "a.saw=First", "b.frame", "b.saw=First", "routine.saw=First"};
    // Must stop the test when it fails, because the next line forms an iterator five entries in,
    // which is undefined on a shorter log.
    ASSERT_GE(log.size(), frame.size());
    EXPECT_EQ(Log(log.begin(), log.begin() + 5), frame);
    for (const char* label : {"a", "b"}) {
      const std::string name = label;
      EXPECT_LT(position(name + ".disabled"), position(name + ".destroyed")) << label;
    }
    const std::string firstNew = c.expectedScene == "First" ? "a.create" : "s.create";
    // The search starts behind the five frame entries but the index is still counted from the
    // beginning of the log, so it can be compared with what position returns. A result equal to
    // the size means that the new scene was never created.
    const auto newStarts = std::find(log.begin() + 5, log.end(), firstNew) - log.begin();
    EXPECT_LT(newStarts, static_cast<long>(log.size()));
    EXPECT_GT(newStarts, position("a.destroyed"));
    EXPECT_GT(newStarts, position("b.destroyed"));
    // In the reload case the new B starts a routine that would write the same text. A count of one
    // therefore also shows that the new routine did not get a turn in the frame that loaded it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "routine.saw=First"), 1);

    // The new scene's first frame is the next one.
    Events().clear();
    Step();
    EXPECT_EQ(CountOf(c.expectedScene == "First" ? "a.firstframe" : "s.firstframe"), 1);
    // After a reload the rebuilt routine may rightly write this entry, so its absence is checked
    // only when the scene has changed to Second.
    if (c.expectedScene == "Second") {
      EXPECT_EQ(CountOf("routine.saw=First"), 0);
    }
  }
}

// Kept objects are the menu's progress store and the like: they go on untouched, routines
// included, and so does the game time scale.
TEST_F(SceneLoad, KeptObjectsTheirRoutinesAndTheTimeScaleSurviveALoad) {
  struct Case {
    const char* name;
    bool keepInFirstFrame;  // else kept from the test between frames, through a child
  };
  const Case cases[] = {{"kept in its first frame", true}, {"kept through a child", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The neighbours have their own parts: Before is an ordinary object that the load must
    // destroy, and After is the root that could be passed over when Keeper leaves the root list in
    // the middle of the first-frame hooks.
    buildFirst = [&c](engine::Scene& scene) {
      AddProbe(scene.CreateObject("Before"), "before");
      Probe& keeper = AddProbe(scene.CreateObject("Keeper"), "keeper");
      AddProbe(keeper.Owner().AddChild("KeeperChild"), "keeperChild");
      AddProbe(scene.CreateObject("After"), "after");
      keeper.onCreate = [](Probe& self) {
        self.StartRoutine(NoteSceneEveryFrame("keeperRoutine"));
      };
      keeper.onFirstFrame = [&c](Probe& self) {
        if (c.keepInFirstFrame) engine::KeepAcrossLoads(self.Owner());
      };
    };
    Start();
    SceneObject& keeper = *engine::Find("Keeper");
    if (!c.keepInFirstFrame) engine::KeepAcrossLoads(*keeper.Child(0));  // its root goes along
    // Held as a Ref because the load destroys this object and a plain pointer could not be tested
    // afterwards. Keeper can be held by plain reference, since it has to survive; comparing its
    // address later shows it is the same object and not a rebuilt one.
    const Ref<SceneObject> before = engine::Find("Before");
    Step();
    EXPECT_EQ(CountOf("after.firstframe"), 1) << "keeping one object must not skip the next one";

    // A quarter is exact in binary floating point, so the scale can be compared with plain
    // equality later, while the product 0.1 * 0.25 needs the tolerant comparison.
    Time::SetScale(0.25f);
    Scenes::Load(kSecondScene);
    Events().clear();
    Step();
    ASSERT_EQ(Scenes::ActiveName(), "Second");
    EXPECT_FALSE(before);
    EXPECT_EQ(engine::Find("Keeper"), &keeper);
    ASSERT_NE(engine::Find("KeeperChild"), nullptr);
    EXPECT_EQ(engine::Find("KeeperChild")->GetComponent<Probe>()->label, "keeperChild");
    EXPECT_EQ(engine::Find("S")->GetComponent<Probe>()->label, "s");
    // Zero for all four hooks means that the kept objects were neither switched off and on nor
    // taken down and made again on their way into the new scene.
    for (const char* hook : {"create", "enabled", "disabled", "destroyed"}) {
      EXPECT_EQ(CountOf(std::string("keeper.") + hook), 0) << hook;
      EXPECT_EQ(CountOf(std::string("keeperChild.") + hook), 0) << hook;
    }

    Step(2, 0.1);
    EXPECT_EQ(Time::Scale(), 0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.025f);
    // The log was cleared before the loading frame, so the three frames are that one plus the two
    // just run. The routine's entry for the loading frame still says First, which leaves two that
    // say Second.
    EXPECT_EQ(CountOf("keeper.frame"), 3);
    EXPECT_EQ(CountOf("keeperChild.frame"), 3);
    EXPECT_EQ(CountOf("keeperRoutine.saw=Second"), 2);
  }
}

// A creation step that takes its own root out of the scene's root list (to keep it across loads,
// or by moving an object under itself) must not cost the next root its creation.
TEST_F(SceneLoad, ACreationStepThatMovesARootDoesNotSkipTheNextRoot) {
  struct Case {
    const char* name;
    std::function<void(Probe& self)> onCreate;
  };
  // Both cases shift the root list [Before, Mover, After] while Mover, at index 1, is being
  // created. Whichever root leaves, After slides from index 2 to index 1, and a plain loop going
  // on to index 2 would miss it.
  const Case cases[] = {
      {"keeps its object across loads", [](Probe& self) { engine::KeepAcrossLoads(self.Owner()); }},
      {"moves an earlier root under its object",
       [](Probe& self) { engine::Find("Before")->SetParent(&self.Owner()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildFirst = [&c](engine::Scene& scene) {
      AddProbe(scene.CreateObject("Before"), "before");
      AddProbe(scene.CreateObject("Mover"), "mover").onCreate = c.onCreate;
      AddProbe(scene.CreateObject("After"), "after");
    };
    Start();
    // Exactly one, so the root was neither skipped nor created a second time when the list
    // shifted.
    EXPECT_EQ(CountOf("after.create"), 1);
    EXPECT_NE(engine::Find("After"), nullptr);
    Step();
    EXPECT_EQ(CountOf("after.firstframe"), 1);
  }
}

TEST_F(SceneLoad, ABadIndexOrNameIsReportedOnceAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> request;
    std::string mentioned;
    std::string expectedScene;
  };
  // The valid indices here are 0 and 1, so 7 and -1 lie on either side of the range. In the last
  // case the good request must stay pending: the failed one neither replaces nor cancels it, and
  // Second still loads.
  const Case cases[] = {
      {"unknown index", [] { Scenes::Load(7); }, "7", "First"},
      {"negative index", [] { Scenes::Load(-1); }, "-1", "First"},
      {"unknown name", [] { Scenes::Load(std::string("Nowhere")); }, "Nowhere", "First"},
      {"name in the wrong case", [] { Scenes::Load(std::string("second")); }, "second", "First"},
      {"a bad request after a good one",
       [] {
         Scenes::Load(kSecondScene);
         Scenes::Load(99);
       },
       "99", "Second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildFirst = [](engine::Scene& scene) { AddProbe(scene.CreateObject("A"), "a"); };
    Start();
    Step();
    Events().clear();
    // Capturing begins after the engine has started and run a frame, so that only output from the
    // request is counted. The text is read before the next Step, which means the report has to
    // come from the request itself.
    LogCapture log;
    c.request();
    const std::string error = log.Text();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_EQ(error.back(), '\n');
    EXPECT_NE(error.find(c.mentioned), std::string::npos) << error;

    Step();
    EXPECT_EQ(Scenes::ActiveName(), c.expectedScene);
    // Zero also rules out that First was taken down and rebuilt, which its unchanged name alone
    // would not reveal.
    EXPECT_EQ(CountOf("a.disabled"), c.expectedScene == "First" ? 0 : 1);
  }
}

TEST_F(SceneLoad, FindSeesOnlyObjectsActiveInTheScene) {
  // Root 0 is an inactive Dup and root 1 an active Dup whose probe is disabled, which separates
  // finding by name from finding a component. UnderOff is never switched off itself and is
  // inactive only through its parent.
  buildFirst = [](engine::Scene& scene) {
    SceneObject& off = scene.CreateObject("Dup");
    off.SetActive(false);
    AddProbe(off, "offDup");
    SceneObject& dup = scene.CreateObject("Dup");
    AddProbe(dup, "disabledDup").SetEnabled(false);
    AddProbe(dup.AddChild("Leaf"), "leaf");
    SceneObject& parentOff = scene.CreateObject("ParentOff");
    parentOff.SetActive(false);
    parentOff.AddChild("UnderOff");
    scene.CreateTemplate("Template");
    scene.CreateObject("Gone");
  };
  Start();
  // Taken from the root list by position so that the expected object does not come from the lookup
  // under test.
  SceneObject* dup = LoadedScene().Objects().roots[1].get();

  EXPECT_EQ(engine::Find("Dup"), dup);
  EXPECT_EQ(engine::Find("Leaf"), dup->Child(0));
  EXPECT_EQ(engine::Find("UnderOff"), nullptr);
  EXPECT_EQ(engine::Find("ParentOff"), nullptr);
  EXPECT_EQ(engine::Find("Template"), nullptr);
  EXPECT_EQ(engine::Find("Nobody"), nullptr);
  EXPECT_EQ(engine::Find(""), nullptr);
  ASSERT_NE(engine::FindComponent<Probe>(), nullptr);
  EXPECT_EQ(engine::FindComponent<Probe>()->label, "leaf") << "the first live one";
  // Asking for the base type also matches derived components and must arrive at the same first
  // live one.
  EXPECT_EQ(engine::FindComponent<engine::Component>(), engine::FindComponent<Probe>());

  engine::Destroy(*engine::Find("Gone"));
  EXPECT_NE(engine::Find("Gone"), nullptr) << "until the end of the frame";
  Step();
  EXPECT_EQ(engine::Find("Gone"), nullptr);

  // With the leaf's probe disabled none of the three probes is live. Activating root 0 then makes
  // offDup live, and from then on that earlier Dup hides the one found before.
  dup->Child(0)->GetComponent<Probe>()->SetEnabled(false);
  EXPECT_EQ(engine::FindComponent<Probe>(), nullptr);
  LoadedScene().Objects().roots[0]->SetActive(true);
  ASSERT_NE(engine::FindComponent<Probe>(), nullptr);
  EXPECT_EQ(engine::FindComponent<Probe>()->label, "offDup");
  EXPECT_EQ(engine::Find("Dup"), LoadedScene().Objects().roots[0].get()) << "first in scene order";
}

TEST_F(SceneLoad, ShuttingTheEngineDownEndsEveryComponentKeptOnesIncluded) {
  buildFirst = [](engine::Scene& scene) {
    AddProbe(scene.CreateObject("A"), "a");
    Probe& kept = AddProbe(scene.CreateObject("K"), "k");
    kept.onCreate = [](Probe& self) { engine::KeepAcrossLoads(self.Owner()); };
  };
  Start();
  Step();
  Events().clear();
  // Shut down here and not left to the fixture's teardown, so that the final hooks are in the log
  // while the test can still count them.
  ShutDown();
  for (const char* label : {"a", "k"}) {
    const std::string name = label;
    EXPECT_EQ(CountOf(name + ".disabled"), 1) << label;
    EXPECT_EQ(CountOf(name + ".destroyed"), 1) << label;
  }
}

// Test fixtures and tools may hold two engines and let them go in any order; each engine's last
// hooks must reach that engine, and the one left must stay current.
TEST_F(SceneLoad, AnEngineShutDownOutOfOrderLeavesTheOtherCurrent) {
  auto makeEngine = [this](const char* sceneName, const char* label) {
    engine::SceneList list;
    list.Add(0, sceneName, [label](engine::Scene& scene) {
      // Scenes answers for the current engine, so the name noted in this hook tells which engine
      // was current while the object was being disabled.
      AddProbe(scene.CreateObject("A"), label).onDisabled = [label](Probe&) { NoteScene(label); };
    });
    engine::EngineSettings settings;
    settings.dataDir = DataDir();
    auto made = std::make_unique<engine::Engine>(std::move(settings), std::move(list));
    // The list was moved into the engine on the line before, so the first scene has to be taken
    // from the engine's own build list.
    made->Start(*made->BuildList().First());
    return made;
  };
  Start();
  auto older = makeEngine("Older", "older");
  auto newer = makeEngine("Newer", "newer");
  // Newer is current at this point. Older has to become current for its own last hooks and then
  // hand the place back to newer.
  older.reset();
  EXPECT_EQ(CountOf("older.saw=Older"), 1) << "the older engine's hooks ran against the newer";
  EXPECT_EQ(&engine::Engine::Current(), newer.get());
  EXPECT_EQ(&engine::Audio(), &newer->GetAudio())
      << "the newer engine lost its sound while running";
  // Driven directly, since Step runs the fixture's engine and not this one.
  newer->RunFrame(kFrameTime);
  EXPECT_EQ(Scenes::ActiveName(), "Newer");
  // The engine that takes over is one still alive, never the older one that has gone.
  newer.reset();
  EXPECT_EQ(&engine::Engine::Current(), &Game());
  EXPECT_EQ(&engine::Audio(), &Game().GetAudio());
  Step();
  EXPECT_EQ(Scenes::ActiveName(), "First");
}

}  // namespace
}  // namespace engine_test
