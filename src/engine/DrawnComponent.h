// The components that a frame's drawing gathers (meshes, lines, labels in the world, the light).
// Each keeps itself in its world's list while live, so that gathering a frame reaches the few
// components that draw instead of walking every object of the scene and each of its components:
// in a crowd most objects draw nothing or are hidden, and the walk waited on memory for each.
// Copies of one shared look (a crowd's figures) join that look's crowd instead: a dense list of
// what each member hangs on, which drawing walks in one sweep.
#pragma once

#include "engine/Component.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class DrawnList;
class MeshSet;
class SceneObject;

// How long a drawn component draws once it is shown: for ever, or for `seconds` of game time from
// `since` (a timed effect), so that a frame passes over the spent ones without reading them.
struct DrawnWhile {
  double since = 0.0;
  float seconds = std::numeric_limits<float>::infinity();
  // Spent at game time `now`, counted as the component counts its own age.
  bool SpentAt(double now) const { return static_cast<float>(now - since) >= seconds; }
};

// What a drawn component is to the gathering, fixed by its class when it is made, so that a frame
// need not ask each component what it is.
enum class DrawnKind : std::uint8_t { Mesh, AnimatedMesh, MeshSet, Line, WorldText, Light };

class DrawnComponent : public Component {
 public:
  explicit DrawnComponent(DrawnKind kind) : kind_(kind) {}
  DrawnComponent(const DrawnComponent&) = delete;
  DrawnComponent& operator=(const DrawnComponent&) = delete;
  // Whatever way it goes, it leaves no entry behind.
  ~DrawnComponent() override;

  void OnEnabled() override;
  void OnDisabled() override;

  DrawnKind Kind() const { return kind_; }

 protected:
  // Asked once, as it is switched on.
  virtual DrawnWhile DrawsWhile() const { return {}; }

 private:
  friend class DrawnList;
  void Leave();

  DrawnList* list_ = nullptr;  // the list it is in while live
  std::int32_t index_ = -1;    // its place there, or in its crowd's members
  std::int16_t crowd_ = -1;    // which crowd it belongs to; -1: the plain list
  DrawnKind kind_;
};

// One copy of a crowd's look: drawn at its anchor's parent's world x the anchor's placement x kept.
struct CrowdMember {
  const SceneObject* anchor;  // none: the whole chain was kept, and the member never moves
  glm::mat4 kept;
  DrawnComponent* component;
};

struct DrawnCrowd {
  std::shared_ptr<const MeshSet> set;  // let go when the last member leaves: free for another
  std::vector<CrowdMember> members;    // in no set order, as the plain list
};

class DrawnList {
 public:
  DrawnList();
  DrawnList(const DrawnList&) = delete;
  DrawnList& operator=(const DrawnList&) = delete;

  void Add(DrawnComponent& component, DrawnWhile drawsWhile = {});
  // Into the crowd of `set`; a set without one takes over an emptied crowd, or makes one.
  void Join(DrawnComponent& component, const std::shared_ptr<const MeshSet>& set,
            const SceneObject* anchor, const glm::mat4& kept);
  void Remove(DrawnComponent& component);
  // Gives the crowd of `set` room for `members`, so that as many joining never grows its list.
  // The crowd keeps the set until members have joined it and all have left.
  void MakeRoom(const std::shared_ptr<const MeshSet>& set, std::size_t members);
  // In no set order: a removal moves the last entry into the gap.
  const std::vector<DrawnComponent*>& All() const { return components_; }
  // How long each entry of All draws, at the same places.
  const std::vector<DrawnWhile>& DrawWhiles() const { return drawWhiles_; }
  // Some may be empty.
  const std::vector<DrawnCrowd>& Crowds() const { return crowds_; }

 private:
  std::int16_t CrowdOf(const std::shared_ptr<const MeshSet>& set);
  void RemoveFromCrowd(DrawnComponent& component);

  std::vector<DrawnComponent*> components_;
  std::vector<DrawnWhile> drawWhiles_;
  std::vector<DrawnCrowd> crowds_;
};

}  // namespace engine
