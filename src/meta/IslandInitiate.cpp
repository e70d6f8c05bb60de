#include "meta/IslandInitiate.h"

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/ui/WorldTextLabel.h"
#include "meta/ProgressKeys.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <charconv>

namespace {

constexpr int kFullTurnDegrees = 360;
// Each tree is kept unless a draw from {0, 1, 2} comes up 0.
constexpr int kTreeDraws = 3;
// Every label stands this big in the world, whatever the size of its island.
constexpr glm::vec3 kLabelWorldSize{2.0f, 1.75f, 2.0f};
constexpr std::size_t kBodyChild = 0;
constexpr std::size_t kNumberChild = 1;
constexpr std::size_t kHiddenByNumberChild = 2;

int StoredLevel() { return progress::kLevel.Read(); }

// The size of one unit of the object's own axes in the world.
glm::vec3 WorldScaleOf(const engine::SceneObject& object) {
  // The first three columns are the object's axes in world space, so their lengths give the scale
  // whatever the rotation.
  const glm::mat4 toWorld = object.LocalToWorld();
  return {glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
          glm::length(glm::vec3(toWorld[2]))};
}

}  // namespace

// Reads leading digits only: "12b" gives 12, while "b12" gives 0, because from_chars leaves the
// value untouched when it fails.
int IslandInitiate::LevelOf(const engine::SceneObject& island) {
  int level = 0;
  const std::string& name = island.name;
  std::from_chars(name.data(), name.data() + name.size(), level);
  return level;
}

void IslandInitiate::Initialize() {
  const int stored = StoredLevel();
  const int level = LevelOf(Owner());
  // With 3 stored, islands 1 and 2 are validated and island 3 is not.
  if (level < stored) {
    if (blue) blue->SetActive(true);
    if (GroundColor) GroundColor->material = greenOK;
  } else {
    if (red) red->SetActive(true);
    if (GroundColor) GroundColor->material = redKO;
  }

  if (engine::SceneObject* body = Owner().Child(kBodyChild)) {
    const float degrees = static_cast<float>(engine::Random::Range(0, kFullTurnDegrees));
    body->SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
  }

  ChangeTextLevel();

  for (const engine::Ref<engine::SceneObject>& tree : trees) {
    if (tree && engine::Random::Range(0, kTreeDraws) == 0) tree->SetActive(false);
  }
}

void IslandInitiate::ChangeTextLevel() {
  const int stored = StoredLevel();
  const int level = LevelOf(Owner());
  if (level < stored || !Txt) return;  // completed islands carry no label

  engine::SceneObject& label = engine::Instantiate(*Txt, &Owner());
  // The label is the island's child and inherits its scale, so dividing cancels it: under an
  // island of scale 2 the local scale becomes 1, 0.875, 1.
  label.localScale = kLabelWorldSize / WorldScaleOf(Owner());
  // Labels of later islands stay as cloned; only the current level goes on to show its number.
  if (level != stored) return;

  engine::SceneObject* number = label.Child(kNumberChild);
  if (number == nullptr) return;
  if (auto* text = number->GetComponent<engine::WorldTextLabel>()) text->text = Owner().name;
  if (engine::SceneObject* hidden = label.Child(kHiddenByNumberChild)) hidden->SetActive(false);
  number->SetActive(true);
}
