#include "meta/CameraScroll.h"

#include "engine/Input.h"
#include "meta/IslandInitiate.h"
#include "meta/LevelGroups.h"
#include "meta/ProgressKeys.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

constexpr int kGroupCount = 3;
// The group's own two children (its first island and its water) come before the clones and are
// not searched.
constexpr std::size_t kFirstClonedChild = 2;
// A pointer that has moved less than this (squared pixels) since the last frame has not moved.
constexpr float kStillPointer = 1e-10f;

}  // namespace

int CameraScroll::GroupOf(int level) { return GroupOfLevel(level).index; }

void CameraScroll::OnFirstFrame() {
  nb = progress::kLevel.Read();
  // Above the last group the first one is shown again; curs then keeps what it had.
  if (nb <= LevelsPerGroup * kGroupCount) curs = GroupOf(nb);
  if (curs >= 0 && static_cast<std::size_t>(curs) < Islands.size() && Islands[curs]) {
    Islands[curs]->SetActive(true);
  }
}

void CameraScroll::Init() {
  nb = progress::kLevel.Read();
  // The first island of a group is where the camera starts, so it stays put.
  if (nb % LevelsPerGroup == 1) return;
  engine::SceneObject* island = checkIslands(nb);
  target = island;
  if (island != nullptr) MoveToZ(island->Position().z + offset.z);
}

engine::SceneObject* CameraScroll::checkIslands(int level) const {
  if (curs >= 0 && static_cast<std::size_t>(curs) < Islands.size() && Islands[curs]) {
    const engine::SceneObject& group = *Islands[curs];
    for (std::size_t i = kFirstClonedChild; i < group.ChildCount(); ++i) {
      engine::SceneObject* island = group.Child(i);
      if (IslandInitiate::LevelOf(*island) == level) return island;
    }
  }
  return Islands.empty() ? nullptr : Islands[0].Get();
}

void CameraScroll::OnFrame() {
  const glm::vec3 pointer(engine::Input::PointerPosition(), 0.0f);
  if (engine::Input::PointerDown()) lastMousePosition = pointer;
  if (engine::Input::PointerHeld()) {
    const glm::vec3 travel = pointer - lastMousePosition;
    if (glm::dot(travel, travel) >= kStillPointer) {
      lastMousePosition = pointer;
      // Dragging up pulls the islands up with the finger: the camera backs away, to lower z.
      MoveToZ(Owner().Position().z - travel.y * scrollSpeed);
    }
  }
  if (engine::Input::PointerUp()) lastMousePosition = pointer;
}

void CameraScroll::MoveToZ(float z) {
  glm::vec3 position = Owner().Position();
  position.z = glm::clamp(z, minZ, maxZ);
  Owner().SetPosition(position);
}
