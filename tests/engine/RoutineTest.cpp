// Timed routines drive every delayed effect of the game (shakes, spawns, waves), so their timing,
// ordering and the way they end with their object are checked frame by frame.
#include "EngineFixture.h"

#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine_test {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::SceneObject;
using engine::Time;
using engine::WaitRealSeconds;
using engine::WaitSeconds;

// The log entries that begin with any of the prefixes, in log order.
template <class... Prefixes>
Log EventsStartingWith(const Prefixes&... prefixes) {
  Log found;
  for (const std::string& entry : Events()) {
    if (((entry.rfind(prefixes, 0) == 0) || ...)) found.push_back(entry);
  }
  return found;
}

// What the routines noted, without the probes' hook entries.
Log Notes() {
  Log found;
  for (const std::string& entry : Events()) {
    if (entry.find('@') != std::string::npos) found.push_back(entry);
  }
  return found;
}

// Logs "what@frame".
void Note(const std::string& what) { Record(what + "@" + std::to_string(Time::FrameCount())); }

Routine ThreeSteps(std::string name) {
  Note(name + ".1");
  co_await NextFrame{};
  Note(name + ".2");
  co_await NextFrame{};
  Note(name + ".3");
}

Routine EveryFrame(std::string name) {
  for (;;) {
    co_await NextFrame{};
    Note(name);
  }
}

Routine Waiting(std::string name, float seconds) {
  Note(name + ".start");
  if (seconds > 0.0f) co_await WaitSeconds{seconds};
  Note(name + ".end");
}

Routine Repeating(std::string name, float seconds, int times) {
  for (int i = 0; i < times; ++i) {
    co_await WaitSeconds{seconds};
    Note(name);
  }
}

Routine StartNextFrame(Probe& owner, std::string name) {
  co_await NextFrame{};
  owner.StartRoutine(ThreeSteps(std::move(name)));
}

Routine WaitAndReport(float seconds, bool beginInRoutinePhase, const Probe& host, long& began,
                      long& resumed, long& tickSeen) {
  if (beginInRoutinePhase) co_await NextFrame{};
  began = Time::FrameCount();
  co_await WaitSeconds{seconds};
  resumed = Time::FrameCount();
  tickSeen = host.value;
}

Routine Timed(bool real, float seconds, long& resumed) {
  if (real) {
    co_await WaitRealSeconds{seconds};
  } else {
    co_await WaitSeconds{seconds};
  }
  resumed = Time::FrameCount();
}

Routine CountFrames(int& frames) {
  for (;;) {
    co_await NextFrame{};
    ++frames;
  }
}

Routine Middle() {
  Note("middle.start");
  co_await Waiting("inner", 0.2f);
  Note("middle.afterInner");
  co_await NextFrame{};
  Note("middle.end");
}

Routine Outer() {
  Note("outer.start");
  co_await Middle();
  Note("outer.afterMiddle");
  co_await Waiting("quick", 0.0f);
  Note("outer.end");
}

class Routines : public EngineFixture {
 protected:
  static constexpr double kTenth = 0.1;

  // One object, "Host", with one probe, "host", whose frame tick stores the frame number.
  Probe& StartWithHost() {
    buildFirst = [](engine::Scene& scene) {
      Probe& host = AddProbe(scene.CreateObject("Host"), "host");
      host.onFrame = [](Probe& self) { self.value = static_cast<int>(Time::FrameCount()); };
    };
    Start();
    return *engine::FindComponent<Probe>();
  }

  std::size_t Running() { return Game().Scheduler().RunningCount(); }
};

TEST_F(Routines, FirstStepRunsWithinStartRoutineAndTheRestInLaterRoutinePhases) {
  Probe& host = StartWithHost();
  host.onFrame = [](Probe& self) {
    if (Time::FrameCount() != 2) return;
    self.StartRoutine(ThreeSteps("fromTick"));
    Note("afterStart");
  };
  host.StartRoutine(ThreeSteps("fromOutside"));
  EXPECT_EQ(Notes(), (Log{"fromOutside.1@0"}));
  // Started inside the routine phase: its first step runs there and its next one only in the
  // next frame's phase, never twice in one phase.
  host.StartRoutine(StartNextFrame(host, "fromRoutine"));

  Events().clear();
  Step(4, kTenth);
  EXPECT_EQ(Notes(), (Log{"fromOutside.2@1", "fromRoutine.1@1", "fromTick.1@2", "afterStart@2",
                          "fromOutside.3@2", "fromRoutine.2@2", "fromRoutine.3@3", "fromTick.2@3",
                          "fromTick.3@4"}));
  EXPECT_EQ(Running(), 0u);
}

// A wait begun in frame f ends in the routine phase of the first later frame whose game time is
// at least the wait past frame f's, whether it began in a tick or in the routine phase.
TEST_F(Routines, WaitSecondsEndsInTheRoutinePhaseOfTheRightFrame) {
  struct Case {
    float seconds;
    double frameTime;
    long frames;
  };
  const Case cases[] = {
      {0.5f, kTenth, 5},      {1.0f, kTenth, 10},      {0.7f, kTenth, 7},
      {0.3f, kTenth, 3},  // 3 x 0.1f falls short of 0.3f by less than the tolerance
      {0.35f, kTenth, 4},     {0.25f, kTenth, 3},      {0.05f, kTenth, 1},
      {0.0f, kTenth, 1},  // never within the frame it began in
      {0.5f, 1.0 / 60.0, 30}, {2.0f, 1.0 / 60.0, 120},
  };
  for (const Case& c : cases) {
    for (const bool inRoutinePhase : {false, true}) {
      SCOPED_TRACE("wait " + std::to_string(c.seconds) + " at dt " + std::to_string(c.frameTime) +
                   (inRoutinePhase ? " begun in the routine phase" : " begun in a tick"));
      long began = -1, resumed = -1, tickSeen = -1;
      Probe& host = StartWithHost();
      host.onFrame = [&](Probe& self) {
        self.value = static_cast<int>(Time::FrameCount());
        if (Time::FrameCount() == (inRoutinePhase ? 2 : 3)) {
          self.StartRoutine(
              WaitAndReport(c.seconds, inRoutinePhase, self, began, resumed, tickSeen));
        }
      };
      Step(3 + static_cast<int>(c.frames) - 1, c.frameTime);
      EXPECT_EQ(began, 3);
      EXPECT_EQ(resumed, -1) << "ended a frame early";
      Step(1, c.frameTime);
      EXPECT_EQ(resumed, 3 + c.frames);
      EXPECT_EQ(tickSeen, resumed) << "resumed before that frame's ticks";
    }
  }
}

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  struct Case {
    float scale;
    long scaledFrames;  // -1: not within 20 frames
  };
  const Case cases[] = {{1.0f, 5}, {0.5f, 10}, {2.0f, 3}, {0.0f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    long scaled = -1, real = -1;
    int frames = 0;
    Probe& host = StartWithHost();
    Time::SetScale(c.scale);
    host.StartRoutine(Timed(false, 0.5f, scaled));
    host.StartRoutine(Timed(true, 0.5f, real));
    host.StartRoutine(CountFrames(frames));
    Step(20, kTenth);
    EXPECT_EQ(scaled, c.scaledFrames);
    EXPECT_EQ(real, 5);
    EXPECT_EQ(frames, 20) << "frame waits ignore the time scale";
    if (c.scale == 0.0f) {
      // Frozen time is not made up afterwards: the whole wait still lies ahead.
      Time::SetScale(1.0f);
      Step(4, kTenth);
      EXPECT_EQ(scaled, -1);
      Step(1, kTenth);
      EXPECT_EQ(scaled, 25);
    }
  }

  // A pause in the middle of a wait stretches it by the paused frames.
  long scaled = -1;
  Probe& host = StartWithHost();
  host.StartRoutine(Timed(false, 0.5f, scaled));
  Step(2, kTenth);
  Time::SetScale(0.0f);
  Step(10, kTenth);
  Time::SetScale(1.0f);
  Step(2, kTenth);
  EXPECT_EQ(scaled, -1);
  Step(1, kTenth);
  EXPECT_EQ(scaled, 15);
}

TEST_F(Routines, AwaitingARoutineStartsItAtOnceAndGoesOnInTheFrameItEnds) {
  Probe& host = StartWithHost();
  Step(1, kTenth);
  host.StartRoutine(Outer());
  EXPECT_EQ(Notes(), (Log{"outer.start@1", "middle.start@1", "inner.start@1"}));

  Events().clear();
  Step(1, kTenth);
  EXPECT_TRUE(Notes().empty());
  Step(1, kTenth);
  EXPECT_EQ(Notes(), (Log{"inner.end@3", "middle.afterInner@3"}));

  Events().clear();
  Step(1, kTenth);
  EXPECT_EQ(Notes(), (Log{"middle.end@4", "outer.afterMiddle@4", "quick.start@4", "quick.end@4",
                          "outer.end@4"}));
  EXPECT_EQ(Running(), 0u);
}

Routine AfterNested(std::string name) {
  co_await Waiting(name + ".nested", 0.2f);
  Note(name);
}

Routine AfterTwoFrames(std::string name) {
  co_await NextFrame{};
  co_await NextFrame{};
  Note(name);
}

Routine AfterRealSeconds(std::string name, float seconds) {
  co_await WaitRealSeconds{seconds};
  Note(name);
}

TEST_F(Routines, RoutinesDueInTheSameFrameResumeInTheOrderTheyWereStarted) {
  buildFirst = [](engine::Scene& scene) {
    for (const char* name : {"a", "b", "c", "d"}) AddProbe(scene.CreateObject(name), name);
  };
  Start();
  auto probe = [](const char* name) { return engine::Find(name)->GetComponent<Probe>(); };
  // Started against creation order, with different kinds of wait that all end in frame 2.
  probe("d")->StartRoutine(AfterNested("d"));
  probe("b")->StartRoutine(AfterTwoFrames("b"));
  probe("c")->StartRoutine(AfterRealSeconds("c", 0.2f));
  probe("a")->StartRoutine(Waiting("a", 0.2f));
  Events().clear();
  Step(2, kTenth);
  EXPECT_EQ(Notes(), (Log{"d.nested.end@2", "d@2", "b@2", "c@2", "a.end@2"}));

  Events().clear();
  for (const char* name : {"c", "a", "b"}) probe(name)->StartRoutine(EveryFrame(name));
  Step(2, kTenth);
  EXPECT_EQ(Notes(), (Log{"c@3", "a@3", "b@3", "c@4", "a@4", "b@4"}));
}

// Many waits of many lengths, begun out of the order they end in: each ends in its own frame, and
// those that end together resume in start order, over rounds in which earlier ones have gone.
TEST_F(Routines, ManyWaitsEachEndInTheirFrameAndTogetherInStartOrder) {
  Probe& host = StartWithHost();
  constexpr int kRoutines = 40;
  constexpr int kRounds = 3;
  std::vector<int> tenths;  // each routine's wait, in tenths of a second
  for (int i = 0; i < kRoutines; ++i) {
    tenths.push_back((i * 7) % 10 + 1);
    host.StartRoutine(
        Repeating(std::to_string(i), 0.1f * static_cast<float>(tenths.back()), kRounds));
  }
  Log expected;
  for (int frame = 1; frame <= 10 * kRounds; ++frame) {
    for (int i = 0; i < kRoutines; ++i) {
      if (frame % tenths[i] == 0 && frame / tenths[i] <= kRounds) {
        expected.push_back(std::to_string(i) + "@" + std::to_string(frame));
      }
    }
  }
  Events().clear();
  Step(10 * kRounds, kTenth);
  EXPECT_EQ(Notes(), expected);
  EXPECT_EQ(Running(), 0u);
}

// A stream of waits of one length, begun every frame, as a pool of effects begins them: each
// ends in its own frame and in start order with a wait of another length, past the waits of
// routines that ended with their object.
TEST_F(Routines, AStreamOfEqualWaitsEndsInStartOrderPastRoutinesThatEnded) {
  constexpr long kStreamFrames = 20;
  constexpr long kGoneFrame = 10;  // the second stream's object leaves the scene
  buildFirst = [](engine::Scene& scene) {
    AddProbe(scene.CreateObject("Host"), "host");
    AddProbe(scene.CreateObject("Gone"), "gone");
  };
  Start();
  Probe& host = *engine::Find("Host")->GetComponent<Probe>();
  Probe& gone = *engine::Find("Gone")->GetComponent<Probe>();
  host.onFrame = [&gone](Probe& self) {
    const long frame = Time::FrameCount();
    if (frame == kGoneFrame) gone.Owner().SetActive(false);
    if (frame > kStreamFrames) return;
    self.StartRoutine(Waiting("s" + std::to_string(frame), 0.3f));
    if (frame == 5) self.StartRoutine(Waiting("short", 0.2f));
  };
  gone.onFrame = [](Probe& self) {
    self.StartRoutine(Waiting("g" + std::to_string(Time::FrameCount()), 0.3f));
  };
  Log expected;
  for (long frame = 1; frame <= kStreamFrames + 3; ++frame) {
    const std::string at = "@" + std::to_string(frame);
    if (frame <= kStreamFrames) expected.push_back("s" + std::to_string(frame) + ".start" + at);
    if (frame == 5) expected.push_back("short.start" + at);
    if (frame > 3) expected.push_back("s" + std::to_string(frame - 3) + ".end" + at);
    if (frame == 7) expected.push_back("short.end" + at);
  }
  Step(static_cast<int>(kStreamFrames) + 3, kTenth);
  EXPECT_EQ(EventsStartingWith("s"), expected);
  EXPECT_EQ(EventsStartingWith("g" + std::to_string(kGoneFrame - 1)), Log{"g9.start@9"});
  EXPECT_EQ(Running(), 0u);
}

// Routines end for good when their object leaves the scene; being switched back on does not
// bring them back. Disabling the component alone does not end them.
TEST_F(Routines, RoutinesEndWithTheirObjectAndDoNotComeBack) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& owner, Probe& probe)> switchOff;
    int resumptionsAfter;  // per routine, after the switch-off; -1: keeps running
  };
  const Case cases[] = {
      {"object deactivated", [](SceneObject& o, Probe&) { o.SetActive(false); }, 0},
      {"parent deactivated", [](SceneObject& o, Probe&) { o.Parent()->SetActive(false); }, 0},
      {"grandparent deactivated",
       [](SceneObject& o, Probe&) { o.Parent()->Parent()->SetActive(false); }, 0},
      {"stopped", [](SceneObject&, Probe& p) { p.StopAllRoutines(); }, 0},
      // Destruction waits for the end of the frame, after that frame's routine phase.
      {"object destroyed", [](SceneObject& o, Probe&) { engine::Destroy(o); }, 1},
      {"parent destroyed", [](SceneObject& o, Probe&) { engine::Destroy(*o.Parent()); }, 1},
      {"component destroyed", [](SceneObject&, Probe& p) { engine::Destroy(p); }, 1},
      {"component disabled", [](SceneObject&, Probe& p) { p.SetEnabled(false); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildFirst = [](engine::Scene& scene) {
      SceneObject& owner = scene.CreateObject("Grandparent").AddChild("Parent").AddChild("Owner");
      AddProbe(owner, "owner");
    };
    Start();
    SceneObject& owner = *engine::Find("Owner");
    Probe& probe = *owner.GetComponent<Probe>();
    probe.StartRoutine(EveryFrame("r"));
    probe.StartRoutine(EveryFrame("r"));
    Step(2);
    Events().clear();
    c.switchOff(owner, probe);
    Step(3);

    // Everything that is left is switched back on.
    for (SceneObject* up = LoadedScene().Objects().roots[0].get(); up != nullptr;
         up = up->Child(0)) {
      up->SetActive(true);
      if (auto* left = up->GetComponent<Probe>()) left->SetEnabled(true);
    }
    Step(3);
    if (c.resumptionsAfter < 0) {
      EXPECT_EQ(CountOf("r@3"), 2);
      EXPECT_EQ(CountOf("r@8"), 2);
    } else {
      EXPECT_EQ(EventsStartingWith("r@").size(), 2u * c.resumptionsAfter);
      EXPECT_EQ(Running(), 0u);
    }
  }
}

Routine SwitchesItsObjectOff(Probe& owner, int when, bool reactivate, bool nested) {
  if (nested) {
    co_await SwitchesItsObjectOff(owner, when, reactivate, false);
    Note("never.afterNested");
    co_return;
  }
  for (int i = 0; i < when; ++i) co_await NextFrame{};
  Note("switchOff");
  owner.Owner().SetActive(false);
  if (reactivate) owner.Owner().SetActive(true);
  Note("stepGoesOn");
  co_await NextFrame{};
  Note("never");
}

// The step that switches the object off runs on to its next wait, and then the routine is gone
// with every other routine of that object, even those due later in the same phase. The address
// sanitizer build checks that nothing touches a finished frame.
TEST_F(Routines, ARoutineThatSwitchesItsOwnObjectOffStopsCleanly) {
  struct Case {
    const char* name;
    int when;  // the frame of the switch-off
    bool reactivate;
    bool nested;
  };
  const Case cases[] = {
      {"in its first step", 0, false, false},
      {"after a wait", 2, false, false},
      {"switched back on in the same step", 2, true, false},
      {"from inside an awaited routine", 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Probe& host = StartWithHost();
    Probe& later = AddProbe(host.Owner(), "later");
    later.StartRoutine(EveryFrame("later"));
    host.StartRoutine(EveryFrame("sameObjectAfter"));  // started after `later`, before the switch
    host.StartRoutine(SwitchesItsObjectOff(host, c.when, c.reactivate, c.nested));
    later.StartRoutine(EveryFrame("startedAfter"));
    Step(c.when + 3);

    const std::string at = "@" + std::to_string(c.when);
    EXPECT_EQ(CountOf("switchOff" + at), 1);
    EXPECT_EQ(CountOf("stepGoesOn" + at), 1);
    EXPECT_TRUE(EventsStartingWith("never").empty());
    // Those ahead of it in the phase of the switch-off had run; the one behind it had not.
    const long stepped = c.when;
    EXPECT_EQ(static_cast<long>(EventsStartingWith("later@").size()), stepped);
    EXPECT_EQ(static_cast<long>(EventsStartingWith("sameObjectAfter@").size()), stepped);
    EXPECT_EQ(static_cast<long>(EventsStartingWith("startedAfter@").size()),
              stepped > 0 ? stepped - 1 : 0);
    EXPECT_EQ(Running(), 0u);

    host.Owner().SetActive(true);
    Step(2);
    EXPECT_EQ(static_cast<long>(EventsStartingWith("later@").size()), stepped);
    EXPECT_EQ(Running(), 0u);
  }
}

TEST_F(Routines, StartingOnAnObjectOutsideTheSceneDoesNothing) {
  Probe& host = StartWithHost();
  host.Owner().SetActive(false);
  host.StartRoutine(ThreeSteps("off"));
  Step(3);
  EXPECT_TRUE(EventsStartingWith("off").empty());
  EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// A pause menu holds scaled time whatever the scale is set to meanwhile; real waits go on.
TEST_F(Routines, APauseHoldsScaledWaitsWhateverTheScale) {
  long scaled = -1, real = -1;
  Probe& host = StartWithHost();
  Time::SetPaused(true);
  host.StartRoutine(Timed(false, 0.5f, scaled));
  host.StartRoutine(Timed(true, 0.5f, real));
  Time::SetScale(2.0f);  // as a card pause ending under the pause menu does
  Step(20, kTenth);
  EXPECT_EQ(scaled, -1);
  EXPECT_EQ(real, 5);
  EXPECT_EQ(Time::Scale(), 2.0f) << "the scale is kept for when the pause ends";
  Time::SetPaused(false);
  Step(3, kTenth);
  EXPECT_EQ(scaled, 23);
}

// While the player has switched away a frame only reads the input: no clock, tick, routine or
// drawing, so the game is found as it was left.
TEST_F(Routines, ASuspendedEngineOnlyReadsItsInput) {
  long real = -1;
  Probe& host = StartWithHost();
  host.StartRoutine(Timed(true, 0.25f, real));
  int reads = 0, draws = 0;
  Game().SetInputSource([&reads](engine::PointerState& pointer) {
    pointer.BeginFrame();
    ++reads;
  });
  Game().SetPresenter([&draws] { ++draws; });
  Step(2, kTenth);
  Game().SetSuspended(true);
  Step(10, kTenth);
  EXPECT_EQ(reads, 12);
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(Frame(), 2);
  EXPECT_EQ(host.value, 2) << "no frame tick";
  EXPECT_EQ(real, -1) << "real time stood still too";
  EXPECT_DOUBLE_EQ(Time::RealNow(), 0.2);
  Game().SetSuspended(false);
  Step(1, kTenth);
  EXPECT_EQ(Frame(), 3);
  EXPECT_EQ(real, 3);
}

}  // namespace
}  // namespace engine_test
