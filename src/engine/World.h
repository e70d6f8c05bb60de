// Everything alive in the running game: the loaded scene, the objects kept across loads, and the
// ordered lists that the frame phases walk (first frames, frame ticks, deferred destruction).
// Game code reaches it through the free functions at the bottom of this file and the queries of
// the class; the phases and the bookkeeping are the engine's own (WorldInternal.h).
#pragma once

#include "engine/DrawnComponent.h"
#include "engine/LiveList.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class RoutineScheduler;

class World {
 public:
  explicit World(RoutineScheduler& scheduler);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();

  // Scenes.
  Scene* LoadedScene() const { return loaded_.get(); }
  RootList& SceneRoots();
  RootList& KeptRoots() { return kept_; }
  const RootList& KeptRoots() const { return kept_; }

  // The live components that draw, for gathering a frame.
  DrawnList& Drawn() { return drawn_; }
  const DrawnList& Drawn() const { return drawn_; }
  LiveList<Camera>& Cameras() { return cameras_; }
  const LiveList<Camera>& Cameras() const { return cameras_; }
  LiveList<Canvas>& Canvases() { return canvases_; }
  const LiveList<Canvas>& Canvases() const { return canvases_; }

  // Objects.
  SceneObject& CreateObject(std::string name, SceneObject* parent);
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent);
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void KeepAcrossLoads(SceneObject& object);
  SceneObject* Find(std::string_view name) const;
  template <class T>
  T* FindComponent() const;
  // Every object of the loaded scene, then of the kept objects, in scene order (depth first).
  template <class Visit>
  void ForEachObject(Visit&& visit) const;
  // The same, passing over inactive objects and all below them without touching them: what
  // draws or ticks needs no more, and a crowd's hidden parts are most of its objects.
  template <class Visit>
  void ForEachActiveObject(Visit&& visit) const;

 private:
  // The engine's side of the world (WorldInternal.h): the frame phases, scene loading and the
  // lifecycle bookkeeping that components report.
  friend class WorldInternal;

  // Unloads the current scene (its objects are disabled, then destroyed), then builds the new one
  // completely before any of its creation calls run.
  void LoadNow(const SceneList::Entry& entry);
  // The end of the game: every scene object is disabled and destroyed, kept ones included.
  void UnloadAll();

  void RunFirstFrames();
  void RunFrameTicks();
  void DestroyPending();

  std::uint64_t NextCreationOrder() { return ++creationCount_; }
  void OnLive(Component& component);
  void OnNotLive(Component& component);
  // The component is going away: no list may keep it.
  void Forget(Component& component);
  RoutineScheduler& Scheduler() { return scheduler_; }

  struct ClonePair {
    Component* copy;
    Component* original;
  };
  struct TickEntry {
    std::uint64_t order;
    Component* component;  // none once the component has left the list
  };

  static bool ByCreationOrder(const Component* a, const Component* b);
  void MergeTickAdditions();
  static bool KeepsTicking(Component& component);
  void SweepTicks();
  void InsertTickAdditions();
  void TearDown(SceneObject& object);
  void TearDown(Component& component);
  void Unload(RootList& roots);

  RoutineScheduler& scheduler_;
  DrawnList drawn_;  // these lists before the objects, so that they outlive them
  LiveList<Camera> cameras_;
  LiveList<Canvas> canvases_;
  std::unique_ptr<Scene> loaded_;
  RootList kept_;
  std::uint64_t creationCount_ = 0;

  std::vector<TickEntry> ticking_;  // sorted by creation order
  std::vector<TickEntry> tickMerge_;
  std::vector<Component*> tickAdditions_;
  std::size_t tickLeavers_ = 0;  // listed components that stopped being live since the last sweep
  // The list is swept when more than one entry in this many has left.
  static constexpr std::size_t kLeaversPerSweep = 8;

  // With their creation orders, so that sorting a crowd's first frames reads no component.
  std::vector<TickEntry> firstFramePending_;
  std::vector<TickEntry> firstFrameRunning_;

  std::vector<Handle> destroyObjects_;
  std::vector<Handle> destroyComponents_;

  // Objects cloned during play, after the load: far more than a scene clones at once.
  static constexpr std::size_t kSpareForPlay = 512 * 1024;
  // Their handles: a pool growing in play by a few hundred clones of a few objects each.
  static constexpr std::size_t kHandlesForPlay = 8192;
  // Routines started during play at once, most of them one per effect on show.
  static constexpr std::size_t kRoutinesForPlay = 1024;
  bool settingAside_ = false;  // a scene was loaded and has not had its first frame

  CloneMap cloneMap_;  // what Instantiate needs, kept from one clone to the next
  std::vector<ClonePair> clonePairs_;
  // Names too long to sit inside a string are copied into these, made with room at the load, so
  // that a clone of a long-named object (a grown pool's effect) keeps off the heap too.
  static constexpr std::size_t kSpareNames = 256;
  static constexpr std::size_t kLongestSpareName = 64;
  std::vector<std::string> spareNames_;
  void KeepSpareNames();
  std::string CloneName(const std::string& name);
};

template <class Visit>
void VisitTree(SceneObject& object, Visit&& visit) {
  visit(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) VisitTree(*object.Child(i), visit);
}

template <class Visit>
void VisitActiveTree(SceneObject& object, Visit&& visit) {
  if (!object.ActiveInScene()) return;
  visit(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) VisitActiveTree(*object.Child(i), visit);
}

template <class Visit>
void World::ForEachActiveObject(Visit&& visit) const {
  if (loaded_) {
    for (const auto& root : loaded_->Objects().roots) VisitActiveTree(*root, visit);
  }
  for (const auto& root : kept_.roots) VisitActiveTree(*root, visit);
}

template <class Visit>
void World::ForEachObject(Visit&& visit) const {
  if (loaded_) {
    for (const auto& root : loaded_->Objects().roots) VisitTree(*root, visit);
  }
  for (const auto& root : kept_.roots) VisitTree(*root, visit);
}

template <class T>
T* World::FindComponent() const {
  T* found = nullptr;
  ForEachActiveObject([&found](SceneObject& object) {
    if (found != nullptr) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      auto* candidate = dynamic_cast<T*>(&object.ComponentAt(i));
      if (candidate != nullptr && candidate->IsLive()) {
        found = candidate;
        return;
      }
    }
  });
  return found;
}

// A new object: a child of `parent`, or a root of the loaded scene.
SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
// Clones `original` and its whole tree with every component's fields. References inside the copy
// that pointed into the original tree point into the copy; references outside it stay. The
// clone keeps the original's local placement under `parent` (none: a root of the loaded scene),
// and, when active, has its creation and enable calls within this call.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
// Destruction takes effect at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);
void KeepAcrossLoads(SceneObject& object);
// The first object active in the scene with that name.
SceneObject* Find(std::string_view name);
template <class T>
T* FindComponent() {
  return World::Current().FindComponent<T>();
}

}  // namespace engine
