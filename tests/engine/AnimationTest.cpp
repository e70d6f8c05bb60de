// Authored animation reaching the scene: which field each track drives, how a clip's time follows
// the game clock, and what a player does when its targets are renamed, replaced or missing.
#include "EngineFixture.h"

#include "engine/AnimationClip.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/WorldTextLabel.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine_test {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationPlayer;
using engine::Ref;
using engine::SceneObject;

// A quarter is exact in binary, so four steps add up to exactly 1.0 and land on the end of a
// one-second clip with no rounding error.
constexpr double kQuarter = 0.25;

// Compares part by part and names the part that is off. Values with fewer than four parts are
// widened with zeros by the caller, so the spare parts must match as well.
void ExpectNear(const glm::vec4& actual, const glm::vec4& expected, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << ", part " << i;
}

class Animation : public EngineFixture {
 protected:
  // The player sits on "Rig", which is moved and turned so that local and world placement differ;
  // the tests animate "Rig/Body/Arm". Tests author `clip` before StartRig.
  void StartRig(bool playOnEnable = true) {
    // The hook takes playOnEnable by value but reads clip and setUpArm through the fixture, so it
    // uses whatever they hold when Start runs it. The three refs are set inside it too, so they
    // mean nothing before StartRig.
    buildFirst = [this, playOnEnable](engine::Scene& scene) {
      SceneObject& root = scene.CreateObject("Rig");
      root.localPosition = {5, 0, 0};
      root.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
      SceneObject& limb = root.AddChild("Body").AddChild("Arm");
      // Runs before the player is added, so whatever a test puts on the arm is already there when
      // the player looks for its targets.
      if (setUpArm) setUpArm(limb);
      AnimationPlayer& added = root.AddComponent<AnimationPlayer>();
      added.clip = clip;
      added.playOnEnable = playOnEnable;
      rig = root;
      arm = limb;
      player = added;
    };
    Start();
  }

  // Ten units along x over one second.
  void SlideArm(bool loop) {
    // The two keys make x equal to ten times the clip time, so each quarter second at speed 1 is
    // worth 2.5 units. The expected numbers in the tests below come from that.
    clip->duration = 1.0f;
    clip->loop = loop;
    clip->Track("Body/Arm", AnimatedProperty::LocalPosition)
        .Key(0, glm::vec3(0, 0, 0))
        .Key(1, glm::vec3(10, 0, 0));
  }

  // Tests that loop over cases put a new clip here each time. Asking for a track again adds
  // another one, so a reused clip would pile up the tracks of earlier cases.
  std::shared_ptr<AnimationClip> clip = std::make_shared<AnimationClip>();
  // Optional; an empty function leaves the arm bare. It stays set from one StartRig to the next.
  std::function<void(SceneObject&)> setUpArm;
  // These follow the rig of the latest StartRig. A ref turns false once its object is really gone,
  // which some tests rely on.
  Ref<SceneObject> rig;
  Ref<SceneObject> arm;
  Ref<AnimationPlayer> player;
};

// Each case builds a clip with one track, poses it once at a chosen time and reads the field back.
// The player is never started, so the frame clock has no part in the result.
TEST_F(Animation, EachPropertyReachesItsField) {
  using Read = std::function<glm::vec4(SceneObject&)>;
  const Read position = [](SceneObject& o) { return glm::vec4(o.localPosition, 0); };
  // The flag is turned into 1 or 0 in the first part so that it can be compared like the other
  // values.
  const Read active = [](SceneObject& o) { return glm::vec4(o.ActiveSelf() ? 1 : 0, 0, 0, 0); };
  // Position goes into the first two parts and the turn into the third, so one reader serves both
  // rect cases, and each case also checks that the other field stayed at zero.
  const Read rect = [](SceneObject& o) {
    const auto* r = o.GetComponent<engine::UIRect>();
    return glm::vec4(r->position, r->rotationY, 0);
  };
  // A null setUp means the arm needs nothing extra. The expected value is laid out the way the
  // case's reader packs it, which need not be how the keys are laid out: the rect turn is keyed in
  // the first part and read from the third.
  struct Case {
    const char* name;
    AnimatedProperty property;
    std::vector<engine::AnimationKey> keys;
    float at;
    std::function<void(SceneObject&)> setUp;
    Read read;
    glm::vec4 expected;
  };
  // Values between keys are linear: green in the mesh tint at 0.25 is 1 - 0.25 = 0.75, and the
  // rect turn at 0.15 of 0.3 seconds is half of 90, so 45. Active steps instead, still 1 at 0.9
  // and 0 at exactly 1.0. Outside its keys a track holds the nearest one, even at 3.0, past the
  // clip's duration. Keys given out of order are sorted by time, so 0.25 between 0 and 4 gives 1.
  // Of two keys at one time the later authored wins, giving 5 and not 1.
  const std::vector<Case> cases = {
      {"local position, not world",
       AnimatedProperty::LocalPosition,
       {{0, {0, 0, 0, 0}}, {1, {2, 4, 6, 0}}},
       0.5f,
       nullptr,
       position,
       {1, 2, 3, 0}},
      {"local scale",
       AnimatedProperty::LocalScale,
       {{0, {1, 1, 1, 0}}, {1, {3, 5, 7, 0}}},
       0.5f,
       nullptr,
       [](SceneObject& o) { return glm::vec4(o.localScale, 0); },
       {2, 3, 4, 0}},
      // Halfway is (90, 0, 90): +x turned about z to +y, then about x to +z. Blending the two
      // rotations instead of the angles would give -z.
      {"angles blend, then turn z, x, y",
       AnimatedProperty::LocalEulerAngles,
       {{0, {0, 0, 0, 0}}, {1, {180, 0, 180, 0}}},
       0.5f,
       nullptr,
       [](SceneObject& o) { return glm::vec4(o.localRotation * glm::vec3(1, 0, 0), 0); },
       {0, 0, 1, 0}},
      {"mesh tint",
       AnimatedProperty::Color,
       {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}},
       0.25f,
       [](SceneObject& o) { o.AddComponent<engine::MeshRenderer>(); },
       [](SceneObject& o) { return o.GetComponent<engine::MeshRenderer>()->tint; },
       {1, 0.75f, 0.75f, 0.75f}},
      {"image colour",
       AnimatedProperty::Color,
       {{0, {1, 1, 1, 1}}, {1, {0, 0, 1, 0}}},
       0.5f,
       [](SceneObject& o) { o.AddComponent<engine::Image>(); },
       [](SceneObject& o) { return o.GetComponent<engine::Image>()->color; },
       {0.5f, 0.5f, 1, 0.5f}},
      {"text colour",
       AnimatedProperty::Color,
       {{0, {0, 0, 0, 0}}, {1, {1, 1, 1, 1}}},
       0.5f,
       [](SceneObject& o) { o.AddComponent<engine::TextLabel>(); },
       [](SceneObject& o) { return o.GetComponent<engine::TextLabel>()->color; },
       {0.5f, 0.5f, 0.5f, 0.5f}},
      {"world text colour",
       AnimatedProperty::Color,
       {{0, {0, 1, 0, 1}}, {1, {0, 1, 0, 0}}},
       0.5f,
       [](SceneObject& o) { o.AddComponent<engine::WorldTextLabel>(); },
       [](SceneObject& o) { return o.GetComponent<engine::WorldTextLabel>()->color; },
       {0, 1, 0, 0.5f}},
      {"rect position",
       AnimatedProperty::RectPosition,
       {{0, {0, 0, 0, 0}}, {1, {100, -50, 0, 0}}},
       0.5f,
       [](SceneObject& o) { o.AddComponent<engine::UIRect>(); },
       rect,
       {50, -25, 0, 0}},
      {"rect turn",
       AnimatedProperty::RectRotationY,
       {{0, {0, 0, 0, 0}}, {0.3f, {90, 0, 0, 0}}},
       0.15f,
       [](SceneObject& o) { o.AddComponent<engine::UIRect>(); },
       rect,
       {0, 0, 45, 0}},
      {"active holds until the next key",
       AnimatedProperty::Active,
       {{0, {1, 0, 0, 0}}, {1, {0, 0, 0, 0}}},
       0.9f,
       nullptr,
       active,
       {1, 0, 0, 0}},
      {"active switches at its key",
       AnimatedProperty::Active,
       {{0, {1, 0, 0, 0}}, {1, {0, 0, 0, 0}}},
       1.0f,
       nullptr,
       active,
       {0, 0, 0, 0}},
      {"active reaches an inactive object",
       AnimatedProperty::Active,
       {{0, {0, 0, 0, 0}}, {0.5f, {1, 0, 0, 0}}},
       0.5f,
       [](SceneObject& o) { o.SetActive(false); },
       active,
       {1, 0, 0, 0}},
      {"held before the first key",
       AnimatedProperty::LocalPosition,
       {{0.5f, {1, 0, 0, 0}}, {1, {2, 0, 0, 0}}},
       0.1f,
       nullptr,
       position,
       {1, 0, 0, 0}},
      {"held after the last key",
       AnimatedProperty::LocalPosition,
       {{0, {1, 0, 0, 0}}, {0.5f, {2, 0, 0, 0}}},
       3.0f,
       nullptr,
       position,
       {2, 0, 0, 0}},
      {"keys authored out of order",
       AnimatedProperty::LocalPosition,
       {{1, {4, 0, 0, 0}}, {0, {0, 0, 0, 0}}},
       0.25f,
       nullptr,
       position,
       {1, 0, 0, 0}},
      {"keys at one time jump",
       AnimatedProperty::LocalPosition,
       {{0, {0, 0, 0, 0}}, {0.5f, {1, 0, 0, 0}}, {0.5f, {5, 0, 0, 0}}, {1, {5, 0, 0, 0}}},
       0.5f,
       nullptr,
       position,
       {5, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clip = std::make_shared<AnimationClip>();
    clip->duration = 1.0f;
    auto& track = clip->Track("Body/Arm", c.property);
    for (const engine::AnimationKey& key : c.keys) track.Key(key.time, key.value);
    // Assigned even when the case has none, which clears the hook of the case before; otherwise
    // its component would turn up on this arm too.
    setUpArm = c.setUp;
    StartRig(/*playOnEnable=*/false);
    // Poses the arm within the call, so no frame has to be stepped before reading.
    player->Evaluate(c.at);
    ExpectNear(c.read(*arm), c.expected, c.name);
  }
}

TEST_F(Animation, AdvancesWithTheGameClock) {
  // The two lists run side by side with one entry per frame, so they must have the same length.
  struct Case {
    const char* name;
    bool loop;
    float speed;
    std::vector<float> xAfterEachFrame;
    std::vector<bool> playingAfterEachFrame;
  };
  // Played once, the fourth frame reaches 1.0: x is 10, the player stops in that same frame, and
  // the fifth leaves the arm there. When looping, the same moment wraps to 0, so x reads 0 and not
  // 10. At speed 2 the end comes on the second frame. Backwards, the first frame goes from 0 to
  // -0.25, which wraps to 0.75 and gives 7.5.
  const std::vector<Case> cases = {
      {"once, holding the end",
       false,
       1,
       {2.5f, 5, 7.5f, 10, 10},
       {true, true, true, false, false}},
      {"looping wraps", true, 1, {2.5f, 5, 7.5f, 0, 2.5f}, {true, true, true, true, true}},
      {"twice as fast", false, 2, {5, 10, 10}, {true, false, false}},
      {"backwards wraps below zero",
       true,
       -1,
       {7.5f, 5, 2.5f, 0, 7.5f},
       {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clip = std::make_shared<AnimationClip>();
    SlideArm(c.loop);
    StartRig();
    // Set after the player has started but before any frame, so the clip is still at time zero and
    // the speed counts from the first step.
    player->speed = c.speed;
    for (std::size_t frame = 0; frame < c.xAfterEachFrame.size(); ++frame) {
      Step(1, kQuarter);
      EXPECT_NEAR(arm->localPosition.x, c.xAfterEachFrame[frame], 1e-4f) << "frame " << frame + 1;
      EXPECT_EQ(player->IsPlaying(), c.playingAfterEachFrame[frame]) << "frame " << frame + 1;
    }
  }
}

// With the time scale at zero, two quarter-second frames add nothing to game time but 0.5 seconds
// of real time, hence x at 0 or at 5. A frozen player still counts as playing, because being
// paused is not the same as being finished.
TEST_F(Animation, PausedGameFreezesOnlyGameTimePlayers) {
  struct Case {
    bool useRealTime;
    float expectedX;
  };
  for (const Case c : {Case{false, 0}, Case{true, 5}}) {
    SCOPED_TRACE(c.useRealTime ? "real time" : "game time");
    clip = std::make_shared<AnimationClip>();
    SlideArm(/*loop=*/false);
    StartRig();
    player->useRealTime = c.useRealTime;
    engine::Time::SetScale(0);
    Step(2, kQuarter);
    EXPECT_NEAR(arm->localPosition.x, c.expectedX, 1e-4f);
    EXPECT_TRUE(player->IsPlaying());
  }
}

// Evaluate is a pose on request: it sets every track at the given time without touching the
// player's own clock or starting it.
TEST_F(Animation, EvaluatingTimeZeroRestoresTheFirstPose) {
  clip->duration = 1.0f;
  clip->Track("Body/Arm", AnimatedProperty::LocalPosition)
      .Key(0, glm::vec3(1, 2, 3))
      .Key(1, glm::vec3(4, 5, 6));
  // Switches the arm off halfway, so by the end the target is inactive and Evaluate has to reach
  // it in that state to switch it on again.
  clip->Track("Body/Arm", AnimatedProperty::Active).Key(0, 1).Key(0.5f, 0);
  clip->Track("Body/Arm", AnimatedProperty::Color)
      .Key(0, glm::vec4(1, 1, 1, 1))
      .Key(1, glm::vec4(1, 0, 0, 1));
  setUpArm = [](SceneObject& o) { o.AddComponent<engine::MeshRenderer>(); };
  StartRig();
  // Four quarters reach the end of the clip, so the player has stopped by itself and every track
  // is at its last key.
  Step(4, kQuarter);
  ASSERT_FALSE(player->IsPlaying());
  ASSERT_FALSE(arm->ActiveSelf());

  player->Evaluate(0);

  ExpectNear(glm::vec4(arm->localPosition, 0), {1, 2, 3, 0}, "position");
  EXPECT_TRUE(arm->ActiveSelf());
  ExpectNear(arm->GetComponent<engine::MeshRenderer>()->tint, {1, 1, 1, 1}, "tint");
  EXPECT_FALSE(player->IsPlaying());
  // The clock still stands at the end although the pose shown is that of time zero.
  EXPECT_FLOAT_EQ(player->time, 1.0f);
}

// A track finds its target by path but then holds on to the object itself. Renaming therefore
// changes nothing until Rebind looks the paths up again, while a destroyed target is looked up
// again without being asked.
TEST_F(Animation, FollowsTargetsReplacedUnderThePlayer) {
  struct Case {
    const char* name;
    bool destroyOld;  // otherwise renamed, so it stays in the scene under another name
    bool rebind;
    float expectedNewX;
  };
  // One frame before the swap and two after it make 0.75 seconds, so whichever arm is driven at
  // the end stands at 7.5. A renamed arm that is still bound gets there and leaves the new one at
  // 0; after Rebind it stays at the 2.5 it had at the swap.
  const std::vector<Case> cases = {
      {"renamed, rebound", false, true, 7.5f},
      {"renamed, not rebound: the old target keeps its binding", false, false, 0},
      {"destroyed, rebound", true, true, 7.5f},
      {"destroyed, not rebound", true, false, 7.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clip = std::make_shared<AnimationClip>();
    SlideArm(/*loop=*/true);
    StartRig();
    Step(1, kQuarter);
    const Ref<SceneObject> old = arm;
    if (c.destroyOld) {
      engine::Destroy(*old);
    } else {
      old->name = "OldArm";
    }
    // Goes under the same parent with the old name, so the path Body/Arm now leads to it. The
    // parent can still be read through the old arm because destruction is put off.
    const Ref<SceneObject> replacement = engine::CreateObject("Arm", old->Parent());
    if (c.rebind) player->Rebind();
    // The destroyed arm lasts to the end of the next frame, so the new one is driven after that.
    Step(2, kQuarter);
    EXPECT_NEAR(replacement->localPosition.x, c.expectedNewX, 1e-4f);
    if (!c.destroyOld) {
      EXPECT_NEAR(old->localPosition.x, c.rebind ? 2.5f : 7.5f, 1e-4f);
    }
  }
}

// A colour track can drive several kinds of component. When the one it uses is destroyed, it moves
// on to another on the same object, with no call to Rebind.
TEST_F(Animation, AComponentTargetDestroyedGivesWayToTheNextThatFits) {
  clip->duration = 1.0f;
  clip->loop = true;
  clip->Track("Body/Arm", AnimatedProperty::Color)
      .Key(0, glm::vec4(0, 0, 0, 0))
      .Key(1, glm::vec4(1, 1, 1, 1));
  setUpArm = [](SceneObject& o) { o.AddComponent<engine::MeshRenderer>(); };
  StartRig();
  Step(1, kQuarter);
  engine::Destroy(*arm->GetComponent<engine::MeshRenderer>());
  const Ref<engine::Image> image = arm->AddComponent<engine::Image>();
  // The renderer lasts through the first of these frames; the second drives the image. Three
  // frames in all make 0.75 seconds, hence 0.75 in every part.
  Step(2, kQuarter);
  ExpectNear(image->color, glm::vec4(0.75f), "image colour");
}

// Tracks that cannot be applied are passed over one by one, and the last track, which can, must
// still work after all of them.
TEST_F(Animation, SkipsTracksWithoutATarget) {
  clip->duration = 1.0f;
  clip->loop = true;
  // The first of these two misses at the end of the path, the second at its start.
  clip->Track("Body/Nope", AnimatedProperty::LocalPosition).Key(0, glm::vec3(9, 9, 9));
  clip->Track("Nope/Arm", AnimatedProperty::LocalPosition).Key(0, glm::vec3(9, 9, 9));
  // The arm has neither a component with a colour nor a rect, so its path is found but these two
  // tracks have nothing to set.
  clip->Track("Body/Arm", AnimatedProperty::Color).Key(0, glm::vec4(0));
  clip->Track("Body/Arm", AnimatedProperty::RectPosition).Key(0, glm::vec2(9, 9));
  // A track with no keys has no value to give, so the scale must stay at 1 and not drop to zero.
  clip->Track("Body/Arm", AnimatedProperty::LocalScale);
  clip->Track("Body/Arm", AnimatedProperty::LocalPosition)
      .Key(0, glm::vec3(0, 0, 0))
      .Key(1, glm::vec3(10, 0, 0));
  StartRig();
  Step(2, kQuarter);
  EXPECT_NEAR(arm->localPosition.x, 5.0f, 1e-4f);
  EXPECT_EQ(arm->localScale, glm::vec3(1));
  EXPECT_EQ(arm->Parent()->ChildCount(), 1u) << "a missing path creates nothing";

  engine::Destroy(*arm);
  // Brings the total to a full second with no target left at all. The clip loops, so the player
  // must still be playing; one played once would have stopped here.
  Step(2, kQuarter);
  EXPECT_FALSE(arm);
  EXPECT_TRUE(player->IsPlaying());
}

// Two frames bring the arm to 5, and two more while disabled change nothing. Enabled again, a
// player that plays on enable starts from zero and shows 2.5 after one frame; the other goes on
// from 0.5 to 0.75 seconds and shows 7.5.
TEST_F(Animation, ReEnablingRestartsOnlyWhenPlayingOnEnable) {
  struct Case {
    bool playOnEnable;
    float xAfterReEnableAndOneFrame;
  };
  for (const Case c : {Case{true, 2.5f}, Case{false, 7.5f}}) {
    SCOPED_TRACE(c.playOnEnable ? "plays on enable" : "resumes");
    clip = std::make_shared<AnimationClip>();
    SlideArm(/*loop=*/false);
    StartRig(c.playOnEnable);
    // Nothing else would start this player, and the resumed case needs it to be under way before
    // it is disabled.
    if (!c.playOnEnable) player->Play();
    Step(2, kQuarter);
    player->SetEnabled(false);
    Step(2, kQuarter);
    EXPECT_NEAR(arm->localPosition.x, 5.0f, 1e-4f) << "a disabled player does not advance";
    player->SetEnabled(true);
    Step(1, kQuarter);
    EXPECT_NEAR(arm->localPosition.x, c.xAfterReEnableAndOneFrame, 1e-4f);
  }
}

// A finished player leaves the frame ticks; every way of starting it again must bring it back.
TEST_F(Animation, AFinishedClipPlaysAgainFromEveryStart) {
  const std::vector<std::pair<const char*, std::function<void(AnimationPlayer&)>>> starts = {
      {"Play", [](AnimationPlayer& played) { played.Play(); }},
      {"enabled again, playing on enable",
       [](AnimationPlayer& played) {
         played.SetEnabled(false);
         played.SetEnabled(true);
       }},
  };
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    clip = std::make_shared<AnimationClip>();
    SlideArm(/*loop=*/false);
    StartRig();
    Step(6, kQuarter);  // ends, and idles long enough for the tick list to drop it
    ASSERT_FALSE(player->IsPlaying());
    // A value the clip never gives, since its x runs from 0 to 10, so any pose set by the idle
    // player would show.
    arm->localPosition.x = -1.0f;
    Step(1, kQuarter);
    EXPECT_EQ(arm->localPosition.x, -1.0f) << "an idle player does not set its pose";
    start(*player);
    Step(1, kQuarter);
    // 2.5 means the clip began again from zero. Three more frames make the full second and end it
    // at 10, so the player has stayed in the frame ticks.
    EXPECT_NEAR(arm->localPosition.x, 2.5f, 1e-4f);
    Step(3, kQuarter);
    EXPECT_NEAR(arm->localPosition.x, 10.0f, 1e-4f);
  }
}

// A value that holds still is not set again every frame, so these are the times it must be.
TEST_F(Animation, HeldValuesAreSetAgainWhenPlayStartsOverOrAnotherTrackMovesThem) {
  struct Case {
    const char* name;
    std::function<void(AnimationPlayer&)> between;  // after the arm was moved by hand
    float expectedX;
  };
  // 99 is the value put in by hand. It survives when nothing restarts the player, which shows that
  // an unchanged value is skipped; both ways of starting over must bring back 10.
  const std::vector<Case> cases = {
      {"played again", [](AnimationPlayer& p) { p.Play(); }, 10},
      {"enabled again",
       [](AnimationPlayer& p) {
         p.SetEnabled(false);
         p.SetEnabled(true);
       },
       10},
      {"left alone", [](AnimationPlayer&) {}, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clip = std::make_shared<AnimationClip>();
    clip->duration = 2.0f;
    // Held at 10 until the first key, through the first frame of every start.
    clip->Track("Body/Arm", AnimatedProperty::LocalPosition)
        .Key(1, glm::vec3(10, 0, 0))
        .Key(2, glm::vec3(20, 0, 0));
    StartRig();
    Step(1, kQuarter);
    ASSERT_NEAR(arm->localPosition.x, 10.0f, 1e-4f);
    arm->localPosition.x = 99;
    c.between(*player);
    Step(1, kQuarter);
    EXPECT_NEAR(arm->localPosition.x, c.expectedX, 1e-4f);
  }

  SCOPED_TRACE("a later track holding the property a moving one drives");
  clip = std::make_shared<AnimationClip>();
  SlideArm(/*loop=*/false);
  // Tracks are applied in the order they were added, so this one has the last word. The first
  // track moves x to 2.5, 5 and 7.5; if the constant value were skipped as unchanged, those
  // numbers would show instead of -1.
  clip->Track("Body/Arm", AnimatedProperty::LocalPosition).Key(0, glm::vec3(-1, 0, 0));
  StartRig();
  for (int frame = 1; frame <= 3; ++frame) {
    Step(1, kQuarter);
    EXPECT_NEAR(arm->localPosition.x, -1.0f, 1e-4f) << "frame " << frame;
  }
}

// The clip that was being posed may be gone once the hook returns; the rest of it is not posed.
TEST_F(Animation, AHookThatReplacesTheClipEndsThePoseOfTheOldOne) {
  clip->duration = 1.0f;
  // Switching the arm off fires the probe's hook in the middle of the pose, before the next track
  // has had its turn.
  clip->Track("Body/Arm", AnimatedProperty::Active).Key(0, 0.0f);
  clip->Track("Body", AnimatedProperty::LocalPosition).Key(0, glm::vec3(7, 0, 0));
  setUpArm = [this](SceneObject& limb) {
    AddProbe(limb, "arm").onDisabled = [this](Probe&) {
      auto replacement = std::make_shared<AnimationClip>();
      replacement->duration = 1.0f;
      replacement->Track("Body", AnimatedProperty::LocalPosition).Key(0, glm::vec3(42, 0, 0));
      // Lets go of the old clip while the player is still posing it further up the call stack, and
      // the nested Evaluate then poses the new one.
      player->clip = std::move(replacement);
      player->Evaluate(0.0f);
    };
  };
  // Not playing yet, so the hook cannot fire before the fixture has given up its own hold on the
  // clip.
  StartRig(/*playOnEnable=*/false);
  // Leaves the player as the last owner, so replacing the clip in the hook really destroys the old
  // one.
  clip.reset();
  player->Play();
  Step(1, kQuarter);
  EXPECT_FALSE(arm->ActiveSelf());
  // 42 comes from the nested pose. Had the old pose carried on, its second track would have put 7
  // over it.
  EXPECT_NEAR(rig->Child(0)->localPosition.x, 42.0f, 1e-4f);
}

// The clone's player must bind to the clone's own arm and keep its own time. The original is at
// 0.25 when copied, so after one more frame it shows 5, while the copy, started by being enabled,
// shows 2.5.
TEST_F(Animation, ACloneDrivesItsOwnTree) {
  SlideArm(/*loop=*/false);
  StartRig();
  Step(1, kQuarter);
  SceneObject& copy = engine::Instantiate(*rig);
  const Ref<SceneObject> copiedArm = copy.Child(0)->Child(0);
  Step(1, kQuarter);
  EXPECT_NEAR(arm->localPosition.x, 5.0f, 1e-4f);
  EXPECT_NEAR(copiedArm->localPosition.x, 2.5f, 1e-4f) << "the copy started from its own start";
}

}  // namespace
}  // namespace engine_test
