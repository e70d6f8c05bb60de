#include "meta/Instantiator.h"

#include "engine/World.h"
#include "meta/IslandInitiate.h"

#include <string>

namespace {

constexpr float kIslandSpacing = 5.0f;  // world units along z between neighbouring islands
constexpr float kGrowthPerIsland = 0.01f;

// The island's body is its child 0, and the body's first child carries the island's water.
engine::MeshRenderer* WaterOf(const engine::SceneObject& island) {
  const engine::SceneObject* body = island.Child(0);
  const engine::SceneObject* shallows = body ? body->Child(0) : nullptr;
  return shallows ? shallows->GetComponent<engine::MeshRenderer>() : nullptr;
}

void Initialize(const engine::SceneObject& island) {
  if (auto* look = island.GetComponent<IslandInitiate>()) look->Initialize();
}

}  // namespace

void Instantiator::OnFirstFrame() {
  if (!First) return;
  engine::SceneObject& first = *First;
  const int firstLevel = IslandInitiate::LevelOf(first);

  for (int k = 1; k < maxLevels; ++k) {
    engine::SceneObject& island = engine::Instantiate(first, &Owner());
    island.SetPosition(first.Position() + glm::vec3(0.0f, 0.0f, kIslandSpacing * k));
    island.SetRotation(first.Rotation());
    island.name = std::to_string(firstLevel + k);
    Initialize(island);
    // Later islands stand slightly larger.
    island.localScale += glm::vec3(static_cast<float>(k + 1) * kGrowthPerIsland);
    if (water) {
      water->Join(static_cast<std::size_t>(k) + 1, WaterOf(island));
    }
  }
  // The first island is set last, so that every clone starts from its untouched look.
  Initialize(first);

  if (water) water->Owner().SetActive(true);
  if (Cam) Cam->Init();
}
