#include "EngineFixture.h"
#include "engine/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using engine_test::EngineFixture;

// Records what reached it, for the test to read.
class PressLog : public engine::Component {
  ENGINE_COMPONENT(PressLog)
 public:
  // Grows in step with pressedObjects: entry i of both lists describes the same event.
  std::vector<std::string> events;
  std::vector<std::string> pressedObjects;
  // Filled by drags only, so its indices do not line up with the two lists above.
  std::vector<glm::vec2> dragPositions;
  int clicks = 0;
  ENGINE_FIELDS(clicks)

  void Down(const engine::PointerEvent& event) { Note("down", event); }
  void Drag(const engine::PointerEvent& event) {
    Note("drag", event);
    dragPositions.push_back(event.position);
  }
  void Up(const engine::PointerEvent& event) { Note("up", event); }
  void TriggerClick(const engine::PointerEvent& event) { Note("click", event); }
  void Click() { ++clicks; }

 private:
  // An event may carry no pressed object; it is then logged as "none" instead of being
  // dereferenced. The name is stored as text, so it can be compared without the object.
  void Note(const char* what, const engine::PointerEvent& event) {
    events.push_back(what);
    pressedObjects.push_back(event.pressed ? event.pressed->name : "none");
  }
};

// A camera looking along +z at a wall that fills the view, and a canvas with a button in its
// upper part and a card whose label is a child of it. The game view is 540 x 960 pixels, so a
// canvas point is twice the pixel.
class PointerEventsTest : public EngineFixture {
 protected:
  // Only stores the builder; nothing exists until a test calls Start. The closure captures this
  // and sets log_ each time it runs, so a second Start leaves the fixture pointing at the new log.
  void SetUp() override {
    EngineFixture::SetUp();
    buildFirst = [this](engine::Scene& scene) {
      scene.CreateObject("Camera").AddComponent<engine::Camera>().Owner().localPosition = {0, 0,
                                                                                           -10};
      // Has to come before the first Listen and before the button's Bind, since both dereference
      // log_.
      log_ = &scene.CreateObject("Log").AddComponent<PressLog>();

      engine::SceneObject& wall = scene.CreateObject("Wall");
      wall.AddComponent<engine::BoxCollider>().size = {40, 40, 1};
      Listen(wall.AddComponent<engine::PointerEventTrigger>());

      engine::SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      engine::SceneObject& button = canvas.AddChild("Button");
      // Anchor (0.5, 0.9) on the 1080 x 1920 canvas is (540, 1728), which is pixel (270, 864). The
      // size halves to 200 x 100 pixels, so the button covers x 170 to 370 and y 814 to 914.
      Rect(button, {0.5f, 0.9f}, {400, 200});
      button.AddComponent<engine::Button>().onClick.push_back(
          engine::Bind(*log_, &PressLog::Click, "PressLog.Click"));

      engine::SceneObject& card = canvas.AddChild("Card");
      // In pixels the card is 150 x 200 around (108, 192), so it covers x 33 to 183 and y 92 to
      // 292. The presses at x = 20 pass beside it.
      Rect(card, {0.2f, 0.2f}, {300, 400});
      Listen(card.AddComponent<engine::PointerEventTrigger>());
      // The label blocks the pointer but has no trigger of its own, so a press on it has to be
      // handed to the card above it.
      Rect(card.AddChild("Label"), {0.5f, 0.5f}, {200, 100}).blocksPointer = true;
    };
  }

  // Returns the new rect so that a caller can set further fields on it, as the label does.
  static engine::UIRect& Rect(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::UIRect>();
    rect.anchor = anchor;
    rect.size = size;
    return rect;
  }

  void Listen(engine::PointerEventTrigger& trigger) {
    trigger.onDown.push_back(
        engine::Bind<const engine::PointerEvent&>(*log_, &PressLog::Down, "down"));
    trigger.onDrag.push_back(
        engine::Bind<const engine::PointerEvent&>(*log_, &PressLog::Drag, "drag"));
    trigger.onUp.push_back(engine::Bind<const engine::PointerEvent&>(*log_, &PressLog::Up, "up"));
    trigger.onClick.push_back(
        engine::Bind<const engine::PointerEvent&>(*log_, &PressLog::TriggerClick, "click"));
  }

  // Call it after Start, because it needs the game. The six steps cover the scripts here, whose
  // last entry is at frame 5; a longer script needs more steps. A script that fails to parse ends
  // only this helper, and the test body goes on.
  void Play(const std::string& script) {
    std::string error;
    auto parsed = engine::InputScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    Game().SetInputScript(std::move(*parsed));
    Step(6);
  }

  // Null until Start has run the builder. The scene owns the component; the fixture only points at
  // it.
  PressLog* log_ = nullptr;
};

// The release is a few pixels from the press but still inside the button, so the small movement
// does not cost the click.
TEST_F(PointerEventsTest, APressOnAButtonClicksItAndNothingBehind) {
  Start();
  Play(R"([{"frame": 2, "down": [270, 864]}, {"frame": 3, "up": [275, 860]}])");
  EXPECT_EQ(log_->clicks, 1);
  EXPECT_TRUE(log_->events.empty()) << "the wall behind the button saw the press";
}

TEST_F(PointerEventsTest, APressBesideTheButtonReachesTheSceneObjectBehindIt) {
  Start();
  Play(R"([{"frame": 2, "down": [20, 864]}, {"frame": 3, "move": [20, 856]},
           {"frame": 4, "move": [20, 856]}, {"frame": 5, "up": [270, 864]}])");
  EXPECT_EQ(log_->clicks, 0) << "a release over the button is no click without its press";
  EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "drag", "up"}))
      << "a frame without movement is no drag, and a release off the wall is no click";
  EXPECT_EQ(log_->pressedObjects.front(), "Wall");
}

// The view is 960 pixels high, so a drag step is 8 pixels: a swipe of 80 pixels sends ten drags at
// the same places whether it takes one frame or twenty, and what is left of a step carries over.
TEST_F(PointerEventsTest, DragsFollowTheDistanceMovedWithThePositionsInBetween) {
  ASSERT_FLOAT_EQ(engine::PointerEvents::kDragStep * 960.0f, 8.0f);
  // Runs the whole swipe from a fresh scene and returns a copy of the positions, because the next
  // call's Start replaces the log they came from.
  const auto swipe = [this](int frames) {
    Start();
    std::string script = R"([{"frame": 2, "down": [20, 300]})";
    for (int i = 1; i <= frames; ++i) {
      // Computed from the start and not summed up, so rounding does not build up. With 20 frames
      // each move is 4 pixels, half a drag step; with one frame it goes from 20 to 100 at once.
      const float x = 20.0f + 80.0f * static_cast<float>(i) / static_cast<float>(frames);
      script += ", {\"frame\": " + std::to_string(2 + i) + ", \"move\": [" + std::to_string(x) +
                ", 300]}";
    }
    std::string error;
    auto parsed = engine::InputScript::Parse(script + "]", error);
    // ASSERT_TRUE cannot be used in a lambda that returns a value, because it expands to a plain
    // return.
    EXPECT_TRUE(parsed) << error;
    Game().SetInputScript(std::move(*parsed));
    // The last move is at frame 2 + frames, so this runs one step beyond that number.
    Step(frames + 3);
    return log_->dragPositions;
  };
  const std::vector<glm::vec2> fast = swipe(1);
  ASSERT_EQ(fast.size(), 10u);
  for (std::size_t i = 0; i < fast.size(); ++i) {
    // Drags are reported at 28, 36 and so on up to 100: the first comes one full step after the
    // press at 20, not at the press itself.
    EXPECT_NEAR(fast[i].x, 28.0f + 8.0f * static_cast<float>(i), 1e-3f) << "drag " << i;
    EXPECT_FLOAT_EQ(fast[i].y, 300.0f);
  }
  const std::vector<glm::vec2> slow = swipe(20);
  ASSERT_EQ(slow.size(), fast.size()) << "a slow swipe sent another number of drags";
  for (std::size_t i = 0; i < slow.size(); ++i) EXPECT_NEAR(slow[i].x, fast[i].x, 1e-3f);
}

// A mouse let go far outside the window, or a script's stray number: the move is cut at a frame's
// most drags, each at a place a ray can be cast through.
TEST_F(PointerEventsTest, AMoveFarOffTheViewSendsAFramesMostDragsWithinReach) {
  constexpr std::size_t kMostDrags = 4.0f / engine::PointerEvents::kDragStep;
  Start();
  Play(R"([{"frame": 2, "down": [20, 300]}, {"frame": 3, "move": [1e12, 300]},
           {"frame": 4, "move": [3e38, 3e38]}, {"frame": 5, "up": [20, 300]}])");
  EXPECT_EQ(log_->dragPositions.size(), 2 * kMostDrags);
  for (const glm::vec2 position : log_->dragPositions) {
    ASSERT_LE(std::max(std::fabs(position.x), std::fabs(position.y)), engine::PointerState::kReach)
        << position.x << ", " << position.y;
  }
}

TEST_F(PointerEventsTest, APressOnACardsLabelNamesTheCard) {
  Start();
  // The card's centre is at canvas (216, 384), pixel (108, 192); its label covers it.
  Play(R"([{"frame": 2, "down": [108, 192]}, {"frame": 3, "up": [108, 192]}])");
  EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(log_->pressedObjects, (std::vector<std::string>{"Card", "Card", "Card"}));
}

// A click needs the press and the release on the same trigger's object; a finger that was down
// before the card came up, or that leaves it, clicks nothing.
TEST_F(PointerEventsTest, ATriggerClicksOnlyWhenPressedAndReleasedOnItsObject) {
  struct Case {
    const char* what;
    const char* script;
    bool clicks;
  };
  const Case cases[] = {
      {"on the card, moving within it",
       R"([{"frame": 2, "down": [108, 192]}, {"frame": 3, "move": [150, 250]},
           {"frame": 4, "up": [150, 250]}])",
       true},
      {"pressed on the card, released off it",
       R"([{"frame": 2, "down": [108, 192]}, {"frame": 3, "up": [400, 600]}])", false},
      {"pressed on the wall, released on the card",
       R"([{"frame": 2, "down": [400, 600]}, {"frame": 3, "up": [108, 192]}])", false},
      {"on the wall", R"([{"frame": 2, "down": [400, 600]}, {"frame": 3, "up": [400, 600]}])",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    Play(c.script);
    EXPECT_EQ(log_->events.back(), c.clicks ? "click" : "up");
  }
}

TEST_F(PointerEventsTest, ACardThatComesUpUnderAHeldFingerIsNotClickedByItsRelease) {
  Start();
  engine::SceneObject& card = *engine::Find("Card");
  card.SetActive(false);
  Play(R"([{"frame": 2, "down": [108, 192]}, {"frame": 10, "up": [108, 192]}])");
  card.SetActive(true);
  Step(6);
  EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(log_->pressedObjects.front(), "Wall");
}

TEST_F(PointerEventsTest, ButtonsThatAreNotInteractableOrReleasedElsewhereDoNotClick) {
  Start();
  // The press is on the button but the release at (20, 100) is off both the button and the card.
  Play(R"([{"frame": 2, "down": [270, 864]}, {"frame": 3, "up": [20, 100]}])");
  EXPECT_EQ(log_->clicks, 0);

  // The second press and release both hit the button's centre, so only the interactable flag can
  // hold the click back.
  engine::Find("Button")->GetComponent<engine::Button>()->interactable = false;
  Play(R"([{"frame": 2, "down": [270, 864]}, {"frame": 3, "up": [270, 864]}])");
  EXPECT_EQ(log_->clicks, 0);
}

TEST_F(PointerEventsTest, ADisabledTriggerTakesNoPressAndACardTurnedEdgeOnIsNotHit) {
  Start();
  // The wall is switched off for both presses. If it still listened, the second press would pass
  // the turned card and be logged as a press on the wall.
  engine::Find("Wall")->GetComponent<engine::PointerEventTrigger>()->SetEnabled(false);
  // At 90 degrees the card's projected width is zero, so even its centre pixel offers nothing to
  // hit.
  engine::Find("Card")->GetComponent<engine::UIRect>()->rotationY = 90.0f;
  Play(R"([{"frame": 2, "down": [20, 864]}, {"frame": 3, "up": [20, 864]},
           {"frame": 4, "down": [108, 192]}, {"frame": 5, "up": [108, 192]}])");
  EXPECT_TRUE(log_->events.empty());
}

// An object's right is the screen's right, as a player dragging to the right expects.
TEST_F(PointerEventsTest, TheRightOfTheScreenIsTheWorldsRight) {
  Start();
  const engine::Camera& camera = *engine::Camera::Main();
  // The view's centre is (270, 480). The first two points lie 230 pixels to either side of it, and
  // the third lies 420 above, since screen y grows upwards.
  EXPECT_GT(camera.ScreenPointToRay({500, 480}).direction.x, 0.1f);
  EXPECT_LT(camera.ScreenPointToRay({40, 480}).direction.x, -0.1f);
  EXPECT_GT(camera.ScreenPointToRay({270, 900}).direction.y, 0.1f);
}

struct RayCase {
  const char* name;
  std::function<void(engine::SceneObject&)> addCollider;
  glm::vec3 position;
  bool hit;
  // Compared only for cases that expect a hit; the misses carry 0 as a filler.
  float distance;
};

class RaycastTest : public EngineFixture {};

TEST_F(RaycastTest, ShapesAreHitAtTheirSurface) {
  // The ray starts at the origin, so a hit distance is the centre's z minus the shape's half
  // depth: 10 - 1 = 9 for the box, 10 - 4 / 2 = 8 for the scaled one. The capsule of height 2
  // centred at y = -1.2 ends at -0.2, just below the ray.
  const RayCase cases[] = {
      {"box",
       [](auto& o) {
         // The parameter is declared auto, which makes its type dependent, so the template keyword
         // is required before AddComponent.
         o.template AddComponent<engine::BoxCollider>().size = {2, 2, 2};
       },
       {0, 0, 10},
       true,
       9.0f},
      {"scaled box",
       [](auto& o) {
         o.template AddComponent<engine::BoxCollider>().size = {1, 1, 1};
         o.localScale = {4, 4, 4};
       },
       {0, 0, 10},
       true,
       8.0f},
      {"sphere",
       [](auto& o) { o.template AddComponent<engine::SphereCollider>().radius = 1.5f; },
       {0, 0, 10},
       true,
       8.5f},
      {"capsule side",
       [](auto& o) { o.template AddComponent<engine::CapsuleCollider>().radius = 0.5f; },
       {0, 0, 10},
       true,
       9.5f},
      {"capsule above its tip",
       [](auto& o) { o.template AddComponent<engine::CapsuleCollider>().height = 2.0f; },
       {0, -1.2f, 10},
       false,
       0},
      {"behind the ray",
       [](auto& o) { o.template AddComponent<engine::SphereCollider>(); },
       {0, 0, -10},
       false,
       0},
      {"ignore ray-cast layer",
       [](auto& o) {
         o.template AddComponent<engine::SphereCollider>();
         o.layer = engine::kIgnoreRaycastLayer;
       },
       {0, 0, 10},
       false,
       0},
      {"trigger",
       [](auto& o) { o.template AddComponent<engine::SphereCollider>().isTrigger = true; },
       {0, 0, 10},
       false,
       0},
  };
  for (const RayCase& c : cases) {
    buildFirst = [&c](engine::Scene& scene) {
      engine::SceneObject& target = scene.CreateObject(c.name);
      target.localPosition = c.position;
      c.addCollider(target);
    };
    // Builds a scene for this case alone. The expected misses rely on no target being left over
    // from an earlier case.
    Start();
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit);
    EXPECT_EQ(found, c.hit) << c.name;
    if (found && c.hit) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    }
  }
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhenTheGlobalSettingSaysSo) {
  buildFirst = [](engine::Scene& scene) {
    engine::SceneObject& target = scene.CreateObject("Trigger");
    target.localPosition = {0, 0, 5};
    target.AddComponent<engine::SphereCollider>().isTrigger = true;
  };
  Start();
  engine::RaycastHit hit;
  // Global state: the result is kept in found and the setting put back before anything is checked,
  // so the second cast runs with triggers ignored again.
  engine::Physics::queriesHitTriggers = true;
  const bool found = engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit);
  engine::Physics::queriesHitTriggers = false;
  EXPECT_TRUE(found);
  EXPECT_FALSE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
}

// A layer the scene tells ray casts to skip is passed through to what lies behind it, as the
// ignore-ray-cast layer always is; layers outside the matrix cannot be skipped.
TEST_F(RaycastTest, RayCastsPassThroughTheLayersTheyAreToldToSkip) {
  struct Case {
    const char* name;
    int layer;
    // Called after Start and before the ray, so the skip setting is applied to a scene that is
    // already running.
    std::function<void()> arrange;
    const char* hit;
  };
  const Case cases[] = {
      {"a skipped layer", 9, [] { engine::Physics::IgnoreLayerInQueries(9); }, "Behind"},
      {"a layer beside a skipped one", 10, [] { engine::Physics::IgnoreLayerInQueries(9); },
       "Near"},
      {"a layer skipped and seen again", 9,
       [] {
         engine::Physics::IgnoreLayerInQueries(9);
         engine::Physics::IgnoreLayerInQueries(9, false);
       },
       "Near"},
      {"the ignore-ray-cast layer told to be seen", engine::kIgnoreRaycastLayer,
       [] { engine::Physics::IgnoreLayerInQueries(engine::kIgnoreRaycastLayer, false); }, "Behind"},
      {"a layer outside the matrix", 40, [] { engine::Physics::IgnoreLayerInQueries(40); }, "Near"},
  };
  for (const Case& c : cases) {
    buildFirst = [&c](engine::Scene& scene) {
      // Both spheres lie on the ray's axis. The nearer one is reported unless its layer is
      // skipped, so the name that comes back tells whether the ray passed through.
      engine::SceneObject& near = scene.CreateObject("Near");
      near.localPosition = {0, 0, 5};
      near.layer = c.layer;
      near.AddComponent<engine::SphereCollider>();
      scene.CreateObject("Behind").AddComponent<engine::SphereCollider>().Owner().localPosition = {
          0, 0, 10};
    };
    Start();
    c.arrange();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit)) << c.name;
    EXPECT_EQ(hit.collider->Owner().name, c.hit) << c.name;
  }
}

TEST_F(RaycastTest, DisabledOrInactiveCollidersAreNotHit) {
  buildFirst = [](engine::Scene& scene) {
    engine::SceneObject& off = scene.CreateObject("Off");
    off.localPosition = {0, 0, 5};
    // Two different switches are tested: this one turns off the component, while the other object
    // is deactivated as a whole.
    off.AddComponent<engine::SphereCollider>().SetEnabled(false);
    engine::SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.localPosition = {0, 0, 6};
    hidden.AddComponent<engine::SphereCollider>();
    hidden.SetActive(false);
  };
  Start();
  engine::RaycastHit hit;
  EXPECT_FALSE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  // Switching the collider back on proves that the earlier miss came from the switch and not from
  // where the object stands.
  TheWorld().Find("Off")->GetComponent<engine::SphereCollider>()->SetEnabled(true);
  ASSERT_TRUE(engine::Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider->Owner().name, "Off");
}

}  // namespace
