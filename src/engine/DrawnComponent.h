// The components that a frame's drawing gathers (meshes, lines, labels in the world, the light).
// Each keeps itself in its world's list while live, so that gathering a frame reaches the few
// components that draw instead of walking every object of the scene and each of its components:
// in a crowd most objects draw nothing or are hidden, and the walk waited on memory for each.
#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class DrawnList;

class DrawnComponent : public Component {
 public:
  DrawnComponent() = default;
  DrawnComponent(const DrawnComponent&) = delete;
  DrawnComponent& operator=(const DrawnComponent&) = delete;
  // Whatever way it goes, it leaves no entry behind.
  ~DrawnComponent() override;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class DrawnList;
  void Leave();

  DrawnList* list_ = nullptr;  // the list it is in while live
  std::int32_t index_ = -1;    // its place there
};

class DrawnList {
 public:
  DrawnList();
  DrawnList(const DrawnList&) = delete;
  DrawnList& operator=(const DrawnList&) = delete;

  void Add(DrawnComponent& component);
  void Remove(DrawnComponent& component);
  // In no set order: a removal moves the last entry into the gap.
  const std::vector<DrawnComponent*>& All() const { return components_; }

 private:
  std::vector<DrawnComponent*> components_;
};

}  // namespace engine
