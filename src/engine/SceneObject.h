// An entity of a scene: a name, a tag, a layer, an active flag, a parent with ordered children, a
// transform and ordered components. It counts as active in the scene only when it and all its
// parents are active and its tree belongs to a loaded scene (templates never do).
#pragma once

#include "engine/ActivityWatcher.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ObjectList.h"
#include "engine/ObjectMemory.h"
#include "engine/Prefetch.h"
#include "engine/Tag.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct RootList;

// A rotation from angles in degrees, applied about z, then x, then y.
glm::quat RotationFromEulerDegrees(const glm::vec3& degrees);

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string objectName);
  ~SceneObject() override;

  // What a crowd's frame reads of every object it moves or switches comes first: right after the
  // object's header the parent and the activity, 16 bytes that never straddle a cache line and
  // that a walk over children asks for ahead of each, then the placement and the layer, which
  // the physics step reads with it, all within the object's first two cache lines.
 private:
  SceneObject* parent_ = nullptr;
  std::uint32_t watchSlot_ = 0;
  bool activeSelf_ = true;
  bool activeInScene_ = false;
  bool destroying_ = false;

 public:
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};
  int layer = 0;

 private:
  ObjectList<SceneObject> children_;
  ObjectList<Component> components_;
  ActivityWatcher* watcher_ = nullptr;
  RootList* rootList_ = nullptr;  // set on roots only

 public:
  std::string name;
  Tag tag;

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t index) const;  // none when out of range
  SceneObject& AddChild(std::string childName);
  // Moves the object under `parent` (none: a root of the loaded scene). With keepWorldPlacement
  // the object stays where it is in the world; otherwise its local values stay.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  std::string Path() const;
  std::string Describe() const override { return Path(); }

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInScene() const { return activeInScene_; }
  void SetActive(bool active);
  // From now on `watcher` hears of every change of the object's activity in the scene, with
  // `slot`; none stops it. One watcher at a time; clones are not watched.
  void SetActivityWatcher(ActivityWatcher* watcher, std::uint32_t slot = 0);

  // World placement.
  glm::mat4 LocalToWorld() const;
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  // For walks over many objects: asks for the memory that reading its layer, placement and
  // parent reaches.
  void PrefetchPlacement() const {
    Prefetch(&parent_);
    Prefetch(&layer);
  }
  // Whether its own placement only shifts what hangs under it: no turn, unit scale.
  bool OnlyShifted() const {
    return localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && localScale == glm::vec3(1.0f);
  }
  void SetRotation(const glm::quat& rotation);
  // Degrees, applied about z, then x, then y.
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  // Moves by `offset` taken in the object's own axes: x along its right, y along its up, z along
  // its forward.
  void Translate(const glm::vec3& offset);
  // Moves by `turned`, an offset already turned by the object's own rotation (localRotation *
  // offset), as Translate(offset) would, when no parent turns or scales it: a mover that keeps its
  // turned offset from frame to frame spares the turn. False, and no move, under any other parent.
  bool TranslateTurned(const glm::vec3& turned);

  // Components.
  template <class T>
  T& AddComponent() {
    auto component = std::make_unique<T>();
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t index) const { return *components_[index]; }

 private:
  friend class World;
  friend class Scene;
  friend struct RootList;

  void Attach(std::unique_ptr<Component> component);
  // Recomputes whether the object is active in the scene and brings its components and children
  // up to date. Hooks may change the hierarchy while this runs, so every step re-reads the state.
  void RefreshActivity();
  bool ShouldBeActiveInScene() const;
  // Brings the activity of the object and all below it up to date, listing in tree order those
  // whose activity changed.
  void MarkActivity(std::vector<SceneObject*>& changed);
  // Brings the components of the objects listed from `first` on up to date, then takes them off.
  static void UpdateComponents(std::vector<SceneObject*>& changed, std::size_t first);
  std::unique_ptr<SceneObject> Detach();
  bool ContainerIsLive() const;
  // Whether every parent up to the root is only shifted (no rotation, unit scale), with the sum of
  // their shifts.
  bool ParentsOnlyShift(glm::vec3& shift) const;
};

// The roots of a scene, of its templates or of the objects kept across loads. Objects in a list
// that is not live are never active in the scene.
struct RootList {
  bool live = false;
  ObjectList<SceneObject> roots;

  SceneObject& Adopt(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> Release(SceneObject& object);
  void SetLive(bool isLive);
};

}  // namespace engine
