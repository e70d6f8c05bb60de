// Keyed mesh parts drawn from the time since their object was shown: where each part is at a
// given time, that a part carried by another goes where a child object would, that the parts end,
// start over when shown again and stand still with game time, that each copy draws its own
// animation at its own age, that they batch with plain mesh renderers, and that showing and
// drawing them does not reach the heap.
#include "EngineFixture.h"
#include "TestMeshes.h"
#include "support/AllocationCounter.h"

#include "engine/render/AnimatedMeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine_test {
namespace {

using engine::AnimatedProperty;
using engine::MeshInstance;
using engine::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;

// A swelling part that fades over a second as it grows to `swollen` times its size, and a carrier
// that grows, turns and goes out at half a second with a turned chip placed on it.
struct Puff {
  engine::MeshHandle mesh = Triangle();
  engine::MaterialHandle material = PlainMaterial({1.0f, 0.5f, 0.5f, 1.0f});
  std::shared_ptr<engine::MeshAnimation> animation = std::make_shared<engine::MeshAnimation>();
  int swell = 0;
  int carrier = 0;
  int chip = 0;

  explicit Puff(float swollen = 3.0f) {
    animation->name = "puff";
    swell = animation->AddPart({.mesh = mesh, .material = material, .position = {0, 1, 0}});
    animation->Track(swell, AnimatedProperty::LocalScale)
        .Key(0.0f, glm::vec3(1.0f))
        .Key(1.0f, glm::vec3(swollen));
    animation->Track(swell, AnimatedProperty::Color)
        .Key(0.0f, glm::vec4(1.0f))
        .Key(1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    carrier = animation->AddPart({});
    animation->Track(carrier, AnimatedProperty::LocalScale)
        .Key(0.0f, glm::vec3(1.0f))
        .Key(0.5f, glm::vec3(2.0f));
    animation->Track(carrier, AnimatedProperty::LocalEulerAngles)
        .Key(0.0f, glm::vec3(0.0f))
        .Key(0.5f, glm::vec3(0.0f, 90.0f, 0.0f));
    animation->Track(carrier, AnimatedProperty::Active).Key(0.0f, 1.0f).Key(0.5f, 0.0f);
    chip = animation->AddPart({.mesh = mesh,
                               .material = material,
                               .parent = carrier,
                               .position = {1, 0, 0},
                               .eulerAngles = {30, 45, 0},
                               .scale = glm::vec3(0.5f),
                               .tint = {0.5f, 1.0f, 1.0f, 1.0f}});
  }
};

// Shows or hides the objects in its next frame tick, as game code does.
class Stage : public engine::Component {
  ENGINE_COMPONENT(Stage)
 public:
  const std::vector<SceneObject*>* objects = nullptr;
  int showing = -1;  // what the next tick does to them: -1 nothing, 0 hide, 1 show

  void OnFrame() override {
    if (showing < 0) return;
    for (SceneObject* object : *objects) object->SetActive(showing == 1);
    showing = -1;
  }
};

class AnimatedMeshRendererTest : public EngineFixture {
 protected:
  // A camera, and `count` hidden objects drawing `puff` at (x, 0, 5), x counting up from 0.
  void StartScene(const Puff& puff, int count = 1) {
    shown_.clear();
    buildFirst = [this, &puff, count](engine::Scene& scene) {
      SceneObject& eye = scene.CreateObject("Camera");
      eye.localPosition = {0.0f, 2.0f, -10.0f};
      eye.AddComponent<engine::Camera>();
      for (int i = 0; i < count; ++i) {
        SceneObject& shown = scene.CreateObject("Shown");
        shown.localPosition = {static_cast<float>(i), 0.0f, 5.0f};
        shown.localScale = glm::vec3(2.0f);
        shown.AddComponent<engine::AnimatedMeshRenderer>().animation = puff.animation;
        shown.SetActive(false);
        shown_.push_back(&shown);
      }
      stage_ = &scene.CreateObject("Stage").AddComponent<Stage>();
      stage_->objects = &shown_;
      SceneObject& plain = scene.CreateObject("Plain");
      auto& renderer = plain.AddComponent<engine::MeshRenderer>();
      renderer.mesh = puff.mesh;
      renderer.material = puff.material;
    };
    Start();
  }

  SceneObject& Shown() { return *shown_.front(); }
  // Shows or hides them in the ticks of one frame, as game code does, and runs that frame.
  void ShowAll(bool shown) {
    stage_->showing = shown ? 1 : 0;
    Step();
  }

  // The instances drawn in this frame, the plain renderer's left out.
  std::vector<MeshInstance> Drawn() {
    const engine::Camera& camera = *TheWorld().Find("Camera")->GetComponent<engine::Camera>();
    layout_.Build(TheWorld());
    queue_.Build(TheWorld(), camera, 9.0f / 16.0f, layout_);
    std::vector<MeshInstance> drawn;
    const glm::vec3 plain = TheWorld().Find("Plain")->Position();
    for (const engine::MeshBatch& batch : queue_.MeshBatches()) {
      for (const MeshInstance& instance : batch.instances) {
        if (glm::vec3(instance.world[3]) != plain) drawn.push_back(instance);
      }
    }
    return drawn;
  }

  std::vector<SceneObject*> shown_;
  Stage* stage_ = nullptr;
  engine::UILayout layout_;
  engine::RenderQueue queue_;
};

// The part drawn in this colour.
const MeshInstance* OfColour(const std::vector<MeshInstance>& drawn, glm::vec3 color) {
  for (const MeshInstance& instance : drawn) {
    if (glm::vec3(instance.color) == color) return &instance;
  }
  return nullptr;
}

constexpr glm::vec3 kSwellColour{1.0f, 0.5f, 0.5f};
constexpr glm::vec3 kChipColour{0.5f, 0.5f, 0.5f};  // the material's times the chip's tint

// Where a child object of the shown one would be with these placements.
glm::mat4 AsObjects(SceneObject& shown, glm::vec3 carrierScale, float carrierTurn,
                    const engine::MeshPart& chip) {
  SceneObject& carrier = shown.AddChild("Carrier");
  carrier.localScale = carrierScale;
  carrier.localRotation = engine::RotationFromEulerDegrees({0.0f, carrierTurn, 0.0f});
  SceneObject& placed = carrier.AddChild("Chip");
  placed.localPosition = chip.position;
  placed.localRotation = engine::RotationFromEulerDegrees(chip.eulerAngles);
  placed.localScale = chip.scale;
  const glm::mat4 world = placed.LocalToWorld();
  carrier.SetActive(false);
  return world;
}

TEST_F(AnimatedMeshRendererTest, PartsStandAsTheirKeysSayAtTheGameTimeSinceShown) {
  const Puff puff;
  StartScene(puff);
  Step();
  EXPECT_TRUE(Drawn().empty()) << "hidden, it draws nothing";

  ShowAll(true);
  // The swell grows from 1 to 3 and fades over a second; the carrier grows from 1 to 2 and turns
  // a quarter over half a second, then goes out with its chip.
  int at = 1;  // frames drawn since shown, the one it was shown in counted
  for (int frames : {1, 15, 36, 45}) {
    SCOPED_TRACE(frames);
    Step(frames - at);
    at = frames;
    const float seconds = static_cast<float>(frames) * kFrame;
    const bool chipShown = seconds < 0.5f;
    const std::vector<MeshInstance> drawn = Drawn();
    ASSERT_EQ(drawn.size(), chipShown ? 2u : 1u);
    const MeshInstance* swell = OfColour(drawn, kSwellColour);
    ASSERT_NE(swell, nullptr);
    glm::mat4 expected(1.0f);
    expected[0][0] = expected[1][1] = expected[2][2] = 2.0f * (1.0f + 2.0f * seconds);
    expected[3] = glm::vec4(0.0f, 2.0f, 5.0f, 1.0f);
    ExpectSameMatrix(swell->world, expected);
    EXPECT_NEAR(swell->color.w, 1.0f - seconds, 1e-4f);
    if (!chipShown) continue;
    const MeshInstance* chip = OfColour(drawn, kChipColour);
    ASSERT_NE(chip, nullptr);
    ExpectSameMatrix(chip->world,
                     AsObjects(Shown(), glm::vec3(1.0f + 2.0f * seconds), 180.0f * seconds,
                               puff.animation->Part(static_cast<std::size_t>(puff.chip))));
    EXPECT_EQ(chip->color.w, 1.0f);
  }
  Step(20);
  EXPECT_TRUE(Drawn().empty()) << "every part has ended";
  EXPECT_TRUE(Shown().ActiveSelf()) << "ending leaves the object as it is";
}

TEST_F(AnimatedMeshRendererTest, ShowingAgainStartsOverAndStoppedGameTimeHoldsThePose) {
  const Puff puff;
  StartScene(puff);
  ShowAll(true);
  const std::vector<MeshInstance> first = Drawn();
  Step(19);
  const auto swellWidth = [this] {
    const std::vector<MeshInstance> drawn = Drawn();
    const MeshInstance* swell = OfColour(drawn, kSwellColour);
    return swell == nullptr ? 0.0f : swell->world[0][0];
  };
  const float twentyFrames = swellWidth();

  engine::Time::SetPaused(true);
  Step(30);
  EXPECT_FLOAT_EQ(swellWidth(), twentyFrames) << "paused";
  engine::Time::SetPaused(false);
  engine::Time::SetScale(0.0f);
  Step(30);
  EXPECT_FLOAT_EQ(swellWidth(), twentyFrames) << "at a time scale of 0";
  engine::Time::SetScale(0.5f);
  Step(20);
  EXPECT_NEAR(swellWidth(), 2.0f * (1.0f + 2.0f * 30 * kFrame), 1e-3f)
      << "twenty frames, then twenty more at half speed";
  engine::Time::SetScale(1.0f);

  Step(60);
  ASSERT_TRUE(Drawn().empty());
  ShowAll(false);
  ShowAll(true);
  const std::vector<MeshInstance> again = Drawn();
  ASSERT_EQ(again.size(), first.size()) << "shown again, it starts over";
  for (std::size_t i = 0; i < again.size(); ++i) {
    ExpectSameMatrix(again[i].world, first[i].world);
    EXPECT_EQ(again[i].color, first[i].color);
  }
}

// Copies shown in one frame share their pose, worked out once; a copy shown in another frame, or
// one of another animation shown in the same frame, must still draw its own.
TEST_F(AnimatedMeshRendererTest, EachCopyDrawsItsOwnAnimationAtItsOwnAge) {
  const Puff puff;
  const Puff bigger(5.0f);
  StartScene(puff, 4);
  shown_[3]->GetComponent<engine::AnimatedMeshRenderer>()->animation = bigger.animation;
  std::vector<SceneObject*> early = {shown_[0], shown_[1], shown_[3]};
  std::vector<SceneObject*> late = {shown_[2]};
  stage_->objects = &early;
  ShowAll(true);
  Step(9);
  stage_->objects = &late;
  ShowAll(true);
  Step(5);

  struct Expected {
    float x;  // of the copy's object
    float swollen;
    int frames;  // since shown, the one it was shown in counted
  };
  const std::vector<MeshInstance> drawn = Drawn();
  for (const Expected& copy :
       {Expected{0, 3, 16}, Expected{1, 3, 16}, Expected{2, 3, 6}, Expected{3, 5, 16}}) {
    SCOPED_TRACE(copy.x);
    const auto swell = std::find_if(drawn.begin(), drawn.end(), [&](const MeshInstance& at) {
      return glm::vec3(at.color) == kSwellColour && at.world[3].x == copy.x;
    });
    ASSERT_NE(swell, drawn.end());
    const float seconds = static_cast<float>(copy.frames) * kFrame;
    EXPECT_NEAR(swell->world[0][0], 2.0f * (1.0f + (copy.swollen - 1.0f) * seconds), 1e-4f);
    EXPECT_NEAR(swell->color.w, 1.0f - seconds, 1e-4f);
  }
}

TEST_F(AnimatedMeshRendererTest, PartsBatchWithPlainRenderersWhateverTheirNumber) {
  const Puff puff;
  std::vector<int> drawCalls;
  for (int count : {50, 5000}) {
    SCOPED_TRACE(count);
    StartScene(puff, count);
    ShowAll(true);
    Drawn();
    ASSERT_EQ(queue_.MeshBatches().size(), 2u) << "an opaque batch and a translucent one";
    EXPECT_EQ(queue_.InstanceCount(), static_cast<std::size_t>(2 * count + 1));
    drawCalls.push_back(queue_.DrawCalls());
  }
  EXPECT_EQ(drawCalls[0], drawCalls[1]);
}

TEST_F(AnimatedMeshRendererTest, ShowingAndDrawingStayOffTheHeap) {
  const Puff puff;
  StartScene(puff, 100);
  ShowAll(true);
  Drawn();  // the gathering's own storage grows to the frame once
  ShowAll(false);

  AllocationCounter allocations;
  for (int round = 0; round < 3; ++round) {
    ShowAll(true);
    for (int frame = 0; frame < 40; ++frame) {
      Step();
      layout_.Build(TheWorld());
      queue_.Build(TheWorld(), *TheWorld().Find("Camera")->GetComponent<engine::Camera>(),
                   9.0f / 16.0f, layout_);
    }
    ShowAll(false);
  }
  EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
}  // namespace engine_test
