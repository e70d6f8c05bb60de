#include "engine/World.h"

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/ObjectMemory.h"
#include "engine/Prefetch.h"
#include "engine/RoutineFramePool.h"
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Room for a crowded scene's objects and their children, so that the lists never grow in play.
constexpr std::size_t kReservedEntries = 16384;
// Room for the objects and components of a large clone made in play, so that the first one does
// not reach the heap: the clone map and its pairs otherwise only grow to the largest clone so far.
constexpr std::size_t kReservedCloneEntries = 512;
// How many entries ahead the tick walk asks for memory it will read.
constexpr std::size_t kPrefetchAhead = 8;

}  // namespace

World::World(RoutineScheduler& scheduler) : scheduler_(scheduler) {
  kept_.live = true;
  ticking_.reserve(kReservedEntries);
  tickMerge_.reserve(kReservedEntries);
  tickAdditions_.reserve(kReservedEntries);
  firstFramePending_.reserve(kReservedEntries);
  firstFrameRunning_.reserve(kReservedEntries);
  destroyObjects_.reserve(kReservedEntries);
  destroyComponents_.reserve(256);
  cloneMap_.Reserve(kReservedCloneEntries);
  clonePairs_.reserve(kReservedCloneEntries);
}

World::~World() = default;

void World::UnloadAll() {
  if (loaded_) Unload(loaded_->Objects());
  loaded_.reset();
  Unload(kept_);
}

World& World::Current() { return Engine::Current().GetWorld(); }

RootList& World::SceneRoots() { return loaded_ ? loaded_->Objects() : kept_; }

void World::Unload(RootList& roots) {
  roots.SetLive(false);
  for (std::size_t i = 0; i < roots.roots.size(); ++i) {
    VisitTree(*roots.roots[i], [](SceneObject& object) {
      for (std::size_t c = 0; c < object.ComponentCount(); ++c) {
        Component& component = object.ComponentAt(c);
        if (component.created_ && !component.destroyed_) {
          component.destroyed_ = true;
          component.OnDestroyed();
        }
      }
    });
  }
  roots.roots.clear();
}

void World::LoadNow(const SceneList::Entry& entry) {
  if (loaded_) Unload(loaded_->Objects());
  loaded_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
  entry.build(*loaded_);
  loaded_->Objects().SetLive(true);
  settingAside_ = true;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  if (parent != nullptr) return parent->AddChild(std::move(name));
  SceneObject& object = SceneRoots().Adopt(std::make_unique<SceneObject>(std::move(name)));
  object.RefreshActivity();
  return object;
}

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
  // Kept from the last clone: nothing below runs a hook, so no clone can start inside this one.
  CloneMap& map = cloneMap_;
  std::vector<ClonePair>& pairs = clonePairs_;
  map.Clear();
  pairs.clear();
  auto copyTree = [this, &map, &pairs, &original](
                      auto& self, const SceneObject& from) -> std::unique_ptr<SceneObject> {
    // Only the clone's root and its components are placed near: see object_memory.
    std::optional<object_memory::PlaceScope> near;
    if (&from == &original) near.emplace(object_memory::Place::kNear);
    auto copy = std::make_unique<SceneObject>(CloneName(from.name));
    copy->tag = from.tag;
    copy->layer = from.layer;
    copy->localPosition = from.localPosition;
    copy->localRotation = from.localRotation;
    copy->localScale = from.localScale;
    copy->activeSelf_ = from.activeSelf_;
    map.Add(from.GetHandle(), copy->GetHandle());
    // Made to size, so that a crowd's clones leave no outgrown lists behind.
    copy->components_.reserve(from.components_.size());
    copy->children_.reserve(from.children_.size());
    for (const auto& component : from.components_) {
      std::unique_ptr<Component> copied = component->NewOfSameType();
      copied->owner_ = copy.get();
      copied->enabled_ = component->enabled_;
      map.Add(component->GetHandle(), copied->GetHandle());
      pairs.push_back({copied.get(), component.get()});
      copy->components_.push_back(std::move(copied));
    }
    near.reset();
    for (const auto& child : from.children_) {
      std::unique_ptr<SceneObject> copiedChild = self(self, *child);
      copiedChild->parent_ = copy.get();
      copy->children_.push_back(std::move(copiedChild));
    }
    return copy;
  };
  std::unique_ptr<SceneObject> copy = copyTree(copyTree, original);

  // Fields are copied once the whole tree exists, so references to any part of it can be mapped.
  for (const ClonePair& pair : pairs) {
    FieldList to, from;
    pair.copy->ListFields(to);
    pair.original->ListFields(from);
    to.CopyFrom(from, map);
  }

  SceneObject* placed;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(copy));
    placed = parent->children_.back().get();
    placed->parent_ = parent;
  } else {
    placed = &SceneRoots().Adopt(std::move(copy));
  }
  placed->RefreshActivity();
  return *placed;
}

void World::KeepSpareNames() {
  spareNames_.reserve(kSpareNames);
  while (spareNames_.size() < kSpareNames) {
    spareNames_.emplace_back().reserve(kLongestSpareName);
  }
}

std::string World::CloneName(const std::string& name) {
  if (name.size() <= std::string().capacity() || name.size() > kLongestSpareName ||
      spareNames_.empty()) {
    return name;
  }
  std::string made = std::move(spareNames_.back());
  spareNames_.pop_back();
  made = name;
  return made;
}

void World::Destroy(SceneObject& object) {
  if (!object.destroying_) destroyObjects_.push_back(object.GetHandle());
}

void World::Destroy(Component& component) {
  if (!component.destroyed_) destroyComponents_.push_back(component.GetHandle());
}

void World::KeepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  while (root->Parent() != nullptr) root = root->Parent();
  if (root->rootList_ == &kept_) return;
  std::unique_ptr<SceneObject> moved = root->Detach();
  if (moved) kept_.Adopt(std::move(moved)).RefreshActivity();
}

SceneObject* World::Find(std::string_view name) const {
  SceneObject* found = nullptr;
  ForEachObject([&found, name](SceneObject& object) {
    if (found == nullptr && object.ActiveInScene() && object.name == name) found = &object;
  });
  return found;
}

void World::OnLive(Component& component) {
  if (component.ticks_ && component.ticksWanted_ && !component.inTickList_) {
    component.inTickList_ = true;
    tickAdditions_.push_back(&component);
  }
  if (!component.firstFrameDone_ && !component.inFirstFrameList_) {
    component.inFirstFrameList_ = true;
    firstFramePending_.push_back({component.creationOrder_, &component});
  }
}

// A component that stops being live keeps its places in the lists until a merge sweeps the list,
// so that one switched off and on again still ticks in its place; the walks skip whatever is not
// live when its turn comes.
void World::OnNotLive(Component& component) {
  if (component.inTickList_) ++tickLeavers_;
}

void World::Forget(Component& component) {
  if (component.inTickList_) {
    auto added = std::find(tickAdditions_.begin(), tickAdditions_.end(), &component);
    const bool waiting = added != tickAdditions_.end();
    if (waiting) *added = nullptr;
    auto entry = std::lower_bound(
        ticking_.begin(), ticking_.end(), component.creationOrder_,
        [](const TickEntry& tick, std::uint64_t order) { return tick.order < order; });
    const bool ticking = entry != ticking_.end() && entry->component == &component;
    if (ticking) entry->component = nullptr;
    ENGINE_ASSERT(waiting || ticking,
                  "a component in the tick list is found there before it is freed");
    ++tickLeavers_;
  }
  if (component.inFirstFrameList_) {
    for (auto* list : {&firstFramePending_, &firstFrameRunning_}) {
      auto found = std::find_if(list->begin(), list->end(), [&component](const TickEntry& entry) {
        return entry.component == &component;
      });
      if (found != list->end()) found->component = nullptr;
    }
  }
}

bool World::ByCreationOrder(const Component* a, const Component* b) {
  return a->creationOrder_ < b->creationOrder_;
}

void World::RunFirstFrames() {
  // Components that become live during this phase have their first frame in the next frame.
  firstFrameRunning_.swap(firstFramePending_);
  // Those destroyed before their first frame are blanked out.
  std::erase_if(firstFrameRunning_,
                [](const TickEntry& entry) { return entry.component == nullptr; });
  std::sort(firstFrameRunning_.begin(), firstFrameRunning_.end(),
            [](const TickEntry& a, const TickEntry& b) { return a.order < b.order; });
  for (std::size_t i = 0; i < firstFrameRunning_.size(); ++i) {
    Component* component = firstFrameRunning_[i].component;
    if (component == nullptr) continue;
    ENGINE_ASSERT(component->inFirstFrameList_,
                  "a component queued for its first frame is marked as queued");
    component->inFirstFrameList_ = false;
    // One that is not live now is queued again when it next becomes live.
    if (!component->live_ || component->firstFrameDone_) continue;
    component->firstFrameDone_ = true;
    component->OnFirstFrame();
  }
  firstFrameRunning_.clear();
  // Once a new scene has had its first frame (where pools are built), room is set aside for the
  // objects its play will clone and the routines it will start.
  if (settingAside_) {
    object_memory::KeepSpare(kSpareForPlay);
    Object::KeepSpareHandles(kHandlesForPlay);
    RoutineFramePool::KeepSpare(kRoutinesForPlay);
    KeepSpareNames();
    settingAside_ = false;
  }
}

void World::MergeTickAdditions() {
  // Sweeping out the components that left means reaching every listed one, which in a crowd costs
  // more than skipping the few that left: the list is swept once they are a share of it.
  const bool sweep = tickLeavers_ * kLeaversPerSweep > ticking_.size();
  if (tickAdditions_.empty() && !sweep) return;
  std::erase(tickAdditions_, nullptr);
  std::sort(tickAdditions_.begin(), tickAdditions_.end(), ByCreationOrder);
  if (sweep) {
    SweepTicks();
  } else {
    InsertTickAdditions();
  }
  // Forget finds a component's entry by its creation order.
  ENGINE_ASSERT(
      std::is_sorted(ticking_.begin(), ticking_.end(),
                     [](const TickEntry& a, const TickEntry& b) { return a.order < b.order; }),
      "the tick list stays in creation order");
  tickAdditions_.clear();
}

// Whether a listed or joining component stays in the list; one that does not is told so.
bool World::KeepsTicking(Component& component) {
  if (component.live_ && component.ticksWanted_) return true;
  component.inTickList_ = false;
  return false;
}

void World::SweepTicks() {
  tickMerge_.clear();
  auto keep = [this](Component* component) {
    if (KeepsTicking(*component)) tickMerge_.push_back({component->creationOrder_, component});
  };
  std::size_t added = 0;
  for (const TickEntry& entry : ticking_) {
    while (added < tickAdditions_.size() && tickAdditions_[added]->creationOrder_ < entry.order) {
      keep(tickAdditions_[added++]);
    }
    if (entry.component != nullptr) keep(entry.component);
  }
  while (added < tickAdditions_.size()) keep(tickAdditions_[added++]);
  ticking_.swap(tickMerge_);
  tickLeavers_ = 0;
}

// Merged from the back, in place: the entries before the earliest joiner's place stay where they
// are. Components made in play (a pool growing) join near the end of the list, after the crowd
// made at the start, whose entries are then never moved. Entries that components left when
// destroyed stay, blank, until the next sweep.
void World::InsertTickAdditions() {
  tickMerge_.clear();
  for (Component* component : tickAdditions_) {
    if (KeepsTicking(*component)) tickMerge_.push_back({component->creationOrder_, component});
  }
  std::size_t listed = ticking_.size();
  std::size_t joining = tickMerge_.size();
  ticking_.resize(listed + joining);
  while (joining > 0) {
    const TickEntry& next = tickMerge_[joining - 1];
    if (listed > 0 && ticking_[listed - 1].order > next.order) {
      ticking_[listed + joining - 1] = ticking_[listed - 1];
      --listed;
    } else {
      ticking_[listed + joining - 1] = next;
      --joining;
    }
  }
}

void World::RunFrameTicks() {
  MergeTickAdditions();
  // Components that become live during the ticks join the list at the next merge; those that
  // stop being live are blanked out in place, so the walk never sees a dangling entry.
  const std::size_t count = ticking_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Most ticks move their object: components are asked for well ahead, their objects once the
    // component, which names the object, has had time to arrive. A tick reads past the first
    // cache line of both: a component's own fields follow the engine's, and an object's parent
    // follows its placement.
    if (i + 2 * kPrefetchAhead < count) {
      if (const Component* later = ticking_[i + 2 * kPrefetchAhead].component) {
        PrefetchTwoLines(later);
      }
    }
    if (i + kPrefetchAhead < count) {
      if (const Component* ahead = ticking_[i + kPrefetchAhead].component) {
        PrefetchTwoLines(ahead->owner_);
      }
    }
    Component* component = ticking_[i].component;
    if (component != nullptr && component->live_ && component->ticksWanted_ &&
        component->firstFrameDone_) {
      component->OnFrame();
    }
  }
}

void World::TearDown(SceneObject& object) {
  VisitTree(object, [](SceneObject& each) { each.destroying_ = true; });
  // Only the top object needs a refresh: its descendants follow it out of the scene.
  object.RefreshActivity();
  VisitTree(object, [](SceneObject& each) {
    for (std::size_t c = 0; c < each.ComponentCount(); ++c) {
      Component& component = each.ComponentAt(c);
      if (component.routineCount_ > 0) World::Current().Scheduler().StopAll(component);
      if (component.created_ && !component.destroyed_) {
        component.destroyed_ = true;
        component.OnDestroyed();
      }
    }
  });
  std::unique_ptr<SceneObject> owned = object.Detach();
}

void World::TearDown(Component& component) {
  component.destroyed_ = true;
  component.UpdateLifecycle();
  scheduler_.StopAll(component);
  if (component.created_) component.OnDestroyed();
  auto& siblings = component.owner_->components_;
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [&component](const auto& each) { return each.get() == &component; });
  ENGINE_ASSERT(found != siblings.end(), "a component is among its owner's components");
  siblings.erase(found);
}

void World::DestroyPending() {
  // Handlers of the destruction may destroy more; those go in the same phase.
  for (std::size_t i = 0; i < destroyObjects_.size(); ++i) {
    auto* object = static_cast<SceneObject*>(Object::Resolve(destroyObjects_[i]));
    if (object != nullptr && !object->destroying_) TearDown(*object);
  }
  destroyObjects_.clear();
  for (std::size_t i = 0; i < destroyComponents_.size(); ++i) {
    auto* component = static_cast<Component*>(Object::Resolve(destroyComponents_[i]));
    if (component != nullptr && !component->destroyed_) TearDown(*component);
  }
  destroyComponents_.clear();
}

SceneObject& CreateObject(std::string name, SceneObject* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
  return World::Current().Instantiate(original, parent);
}
void Destroy(SceneObject& object) { World::Current().Destroy(object); }
void Destroy(Component& component) { World::Current().Destroy(component); }
void KeepAcrossLoads(SceneObject& object) { World::Current().KeepAcrossLoads(object); }
SceneObject* Find(std::string_view name) { return World::Current().Find(name); }

}  // namespace engine
