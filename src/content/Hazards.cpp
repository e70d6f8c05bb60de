#include "content/Hazards.h"

#include "content/BlobShadow.h"
#include "content/Look.h"
#include "content/NewcomerHints.h"
#include "content/Props.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Sounds.h"
#include "engine/RoutePath.h"
#include "engine/World.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/ui/WorldTextLabel.h"
#include "track/GreenPipeShortcut.h"
#include "track/ShakeOnCollision.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>
#include <vector>

namespace content {
namespace {

// ---- Obstacles ----

constexpr glm::vec3 kWallSize{2.6f, 1.4f, 0.7f};
constexpr glm::vec2 kWallShadow{kWallSize.x + 1.2f, kWallSize.z + 1.4f};
constexpr int kStoneRows = 3;
constexpr int kStonesPerRow = 3;
constexpr float kMortar = 0.05f;  // the gap between stones
constexpr glm::vec4 kStone{0.6f, 0.63f, 0.7f, 1.0f};
constexpr glm::vec4 kDarkStone{0.48f, 0.5f, 0.58f, 1.0f};
constexpr float kLifeLabelSize = 0.9f;
constexpr float kLabelHeight = 0.65f;  // of the wall's height
// In front of the face, so that it never sinks into it: the label turns to the camera, which
// looks down on it, so its top leans back towards the wall.
constexpr float kLabelClearance = 0.45f;

constexpr glm::vec4 kDust{0.92f, 0.9f, 0.85f, 0.95f};
constexpr float kCloudSeconds = 0.9f;
constexpr float kPuffRadius = 0.5f;
constexpr glm::vec3 kPuffPlaces[] = {{0.0f, 0.8f, 0.0f},
                                     {-0.9f, 0.5f, 0.1f},
                                     {0.9f, 0.55f, -0.1f},
                                     {-0.4f, 1.3f, -0.2f},
                                     {0.5f, 1.2f, 0.2f}};

// Stones laid in a running bond: every other row starts half a stone in, with half stones at
// its ends, so the wall reads as built rather than as one block.
engine::MeshHandle StoneWall() {
  const float rowHeight = kWallSize.y / kStoneRows;
  const float stoneWidth = kWallSize.x / kStonesPerRow;
  const engine::MeshHandle whole =
      procedural::Box({stoneWidth - kMortar, rowHeight - kMortar, kWallSize.z});
  const engine::MeshHandle half =
      procedural::Box({stoneWidth * 0.5f - kMortar, rowHeight - kMortar, kWallSize.z});
  std::vector<procedural::MeshPart> stones;
  auto place = [&stones](const engine::MeshHandle& stone, float x, float y) {
    stones.push_back({stone, glm::translate(glm::mat4{1.0f}, {x, y, 0.0f})});
  };
  const float left = -kWallSize.x * 0.5f;
  for (int row = 0; row < kStoneRows; ++row) {
    const float y = rowHeight * (static_cast<float>(row) + 0.5f);
    if (row % 2 == 0) {
      for (int stone = 0; stone < kStonesPerRow; ++stone) {
        place(whole, left + stoneWidth * (static_cast<float>(stone) + 0.5f), y);
      }
      continue;
    }
    place(half, left + stoneWidth * 0.25f, y);
    for (int stone = 1; stone < kStonesPerRow; ++stone) {
      place(whole, left + stoneWidth * static_cast<float>(stone), y);
    }
    place(half, -left - stoneWidth * 0.25f, y);
  }
  return procedural::Merge("stone wall", stones);
}

// Dust that swells and thins out; it stays where the wall stood, unseen once faded.
engine::SceneObject& Clouds(engine::SceneObject& obstacle) {
  engine::SceneObject& clouds = obstacle.AddChild("Clouds");
  const engine::MeshHandle puff = procedural::Sphere(kPuffRadius, 5, 8);
  const engine::MaterialHandle dust = props::Flat("dust", kDust);
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "obstacle cloud";
  clip->duration = kCloudSeconds;
  for (std::size_t i = 0; i < std::size(kPuffPlaces); ++i) {
    const std::string name = "Puff" + std::to_string(i + 1);
    props::Prop(clouds, name, puff, dust, kPuffPlaces[i]);
    clip->Track(name, engine::AnimatedProperty::LocalScale)
        .Key(0.0f, glm::vec3(0.4f))
        .Key(kCloudSeconds, glm::vec3(1.6f));
    clip->Track(name, engine::AnimatedProperty::Color)
        .Key(0.0f, kDust)
        .Key(kCloudSeconds * 0.4f, kDust)
        .Key(kCloudSeconds, glm::vec4(glm::vec3(kDust), 0.0f));
  }
  clouds.AddComponent<engine::AnimationPlayer>().clip = std::move(clip);
  auto& crumble = clouds.AddComponent<engine::SoundSource>();
  crumble.clip = procedural::NoiseBurst(0.5f, 500.0f, 0.7f);
  crumble.playOnEnable = true;
  clouds.SetActive(false);
  return clouds;
}

// ---- Pipes ----

constexpr float kPipeRadius = 0.55f;
constexpr float kPipeCentre = 0.6f;  // height of the pipe's axis at its two ends
constexpr float kArchHeight = 3.8f;  // height of the axis over the middle of the track
constexpr float kLipRadius = 0.72f;
constexpr float kLipDepth = 0.35f;
constexpr int kPipeSegments = 14;
constexpr int kPipeSamples = 40;  // rings along the visible body
constexpr glm::vec4 kPipeGreen{0.2f, 0.72f, 0.28f, 1.0f};
constexpr glm::vec4 kLipGreen{0.14f, 0.56f, 0.2f, 1.0f};
constexpr glm::vec4 kPipeDark{0.04f, 0.12f, 0.05f, 1.0f};
constexpr glm::vec3 kMouthSize{1.3f, 1.2f, 0.5f};
// Each end lies low along the track before it rises into the arch: its shadow covers that stretch
// and the rim. The arch itself stands too high to darken the ground under it.
constexpr glm::vec2 kPipeEndShadow{kLipRadius * 2.0f + 0.6f, 3.4f};
constexpr float kPipeEndShadowReach = 1.0f;  // from the rim to the shadow's middle

// Level at both ends, so the mouth and the exit face along the track, and up over the middle.
std::vector<glm::vec3> PipeRoute() {
  const float middle = kPipeReach * 0.5f;
  return {{0.0f, kPipeCentre, 0.0f},
          {0.0f, kPipeCentre, 2.5f},
          {0.0f, kArchHeight, 3.5f},
          {0.0f, kArchHeight, middle},
          {0.0f, kArchHeight, kPipeReach - 3.5f},
          {0.0f, kPipeCentre, kPipeReach - 2.5f},
          {0.0f, kPipeCentre, kPipeReach}};
}

// A rim round one end of the pipe with the dark inside showing on its open side: -1 for an end
// that opens towards the player's end of the track, +1 for one that opens away from it.
void PipeEnd(engine::SceneObject& pipe, const char* name, float z, float openSide) {
  engine::SceneObject& end = pipe.AddChild(name);
  end.localPosition = {0.0f, kPipeCentre, z};
  end.SetEulerAngles({90.0f, 0.0f, 0.0f});  // the cylinders' axis along the track
  props::Prop(end, "Lip", procedural::Cylinder(kLipRadius, kLipDepth, kPipeSegments),
              props::Flat("pipe lip", kLipGreen), {});
  // Just proud of the lip; after the quarter turn the end's own y runs along the track.
  props::Prop(end, "Inside", procedural::Cylinder(kPipeRadius * 0.85f, 0.02f, kPipeSegments),
              props::Flat("pipe inside", kPipeDark),
              {0.0f, openSide * (kLipDepth * 0.5f + 0.01f), 0.0f});
}

}  // namespace

engine::SceneObject& ObstacleTemplate(engine::Scene& scene) {
  engine::SceneObject& obstacle = scene.CreateTemplate("Obstacle");
  // The wall is the part that shakes and switches off; the cloud beside it outlives it.
  engine::SceneObject& wall = obstacle.AddChild("Wall");
  wall.layer = engine::kIgnoreRaycastLayer;
  auto& volume = wall.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = kWallSize;
  volume.center = {0.0f, kWallSize.y * 0.5f, 0.0f};
  props::Prop(wall, "Stones", StoneWall(), props::Flat("stone", kStone), {});
  props::Prop(wall, "Cap", procedural::Box({kWallSize.x + 0.1f, 0.12f, kWallSize.z + 0.1f}),
              props::Flat("dark stone", kDarkStone), {0.0f, kWallSize.y + 0.06f, 0.0f});

  engine::SceneObject& front = wall.AddChild("FrontLife");
  // High on the face, so the soldiers crowding at its foot do not cover it.
  front.localPosition = {0.0f, kWallSize.y * kLabelHeight, -kWallSize.z * 0.5f - kLabelClearance};
  auto& label = front.AddComponent<engine::WorldTextLabel>();
  label.size = kLifeLabelSize;
  label.color = look::kText;

  auto& shake = wall.AddComponent<ShakeOnCollision>();
  shake.txts = {label};
  shake.clouds = Clouds(obstacle);
  TeachOnce(wall, Hint::WallWithLife);  // at its foot, clear of its life
  BlobShadow(wall, kWallShadow);
  return obstacle;
}

engine::SceneObject& Obstacle(engine::SceneObject& parent,
                              const engine::SceneObject& obstacleTemplate, glm::vec3 position,
                              int life) {
  engine::SceneObject& obstacle = engine::Instantiate(obstacleTemplate, &parent);
  obstacle.localPosition = position;
  if (engine::SceneObject* wall = obstacle.Child(0))
    wall->GetComponent<ShakeOnCollision>()->life = life;
  return obstacle;
}

engine::SceneObject& PipeTemplate(engine::Scene& scene) {
  engine::SceneObject& pipe = scene.CreateTemplate("Pipe");
  auto& route = pipe.AddChild("Route").AddComponent<engine::RoutePath>();
  route.controlPoints = PipeRoute();

  // The body follows the route itself, sampled evenly along it, so what a player sees is the
  // way the soldiers go.
  std::vector<glm::vec3> axis;
  const float length = route.Length();
  for (int sample = 0; sample <= kPipeSamples; ++sample) {
    axis.push_back(
        route.PointAt(length * static_cast<float>(sample) / kPipeSamples, engine::PathEnd::Clamp));
  }
  props::Prop(pipe, "Body", procedural::Tube(axis, kPipeRadius, kPipeSegments),
              props::Flat("pipe", kPipeGreen), {});
  PipeEnd(pipe, "MouthRim", 0.0f, -1.0f);
  PipeEnd(pipe, "ExitRim", kPipeReach, 1.0f);
  BlobShadow(pipe, kPipeEndShadow, {0.0f, 0.0f, kPipeEndShadowReach}).Owner().name = "MouthShadow";
  BlobShadow(pipe, kPipeEndShadow, {0.0f, 0.0f, kPipeReach - kPipeEndShadowReach}).Owner().name =
      "ExitShadow";

  engine::SceneObject& mouth = pipe.AddChild("Mouth");
  mouth.layer = engine::kIgnoreRaycastLayer;
  auto& volume = mouth.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = kMouthSize;
  volume.center = {0.0f, kMouthSize.y * 0.5f, 0.0f};
  mouth.AddComponent<GreenPipeShortcut>().spline = route;
  TeachOnce(pipe, Hint::Pipe);
  return pipe;
}

engine::SceneObject& Pipe(engine::SceneObject& parent, const engine::SceneObject& pipeTemplate,
                          glm::vec3 mouth) {
  engine::SceneObject& pipe = engine::Instantiate(pipeTemplate, &parent);
  pipe.localPosition = mouth;
  return pipe;
}

}  // namespace content
