#include "engine/SceneObject.h"

#include "engine/Assert.h"
#include "engine/Prefetch.h"
#include "engine/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {

// Room for the objects that one change of activity reaches in any crowd's tree; a scene load
// may need more.
constexpr std::size_t kReservedChanges = 16384;
// How many objects ahead the activity walks ask for memory they will read.
constexpr std::size_t kPrefetchAhead = 8;
constexpr std::size_t kChangesAskedFor = 16;

// The objects whose activity is changing. A refresh that a hook starts while another runs lists
// its own after the outer one's and takes them off again before it returns.
std::vector<SceneObject*>& ChangedObjects() {
  static std::vector<SceneObject*> changed = [] {
    std::vector<SceneObject*> list;
    list.reserve(kReservedChanges);
    return list;
  }();
  return changed;
}

}  // namespace

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() {
  // Children and components go first, while this object's handle still resolves.
  children_.clear();
  components_.clear();
}

SceneObject* SceneObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject& SceneObject::AddChild(std::string childName) {
  children_.push_back(std::make_unique<SceneObject>(std::move(childName)));
  SceneObject& child = *children_.back();
  child.parent_ = this;
  child.RefreshActivity();
  return child;
}

bool SceneObject::ContainerIsLive() const {
  return parent_ ? parent_->activeInScene_ : (rootList_ != nullptr && rootList_->live);
}

void SceneObject::RefreshActivity() {
  if (ShouldBeActiveInScene() == activeInScene_) return;
  // The whole tree changes state before any hook runs, so that a creation step finds the rest of
  // the tree already active in the scene, as a scene being loaded promises.
  std::vector<SceneObject*>& changed = ChangedObjects();
  const std::size_t first = changed.size();
  MarkActivity(changed);
  UpdateComponents(changed, first);
}

bool SceneObject::ShouldBeActiveInScene() const {
  return activeSelf_ && !destroying_ && ContainerIsLive();
}

void SceneObject::MarkActivity(std::vector<SceneObject*>& changed) {
  const bool wasActive = activeInScene_;
  activeInScene_ = ShouldBeActiveInScene();
  if (activeInScene_ != wasActive) {
    changed.push_back(this);
    if (watcher_ != nullptr) watcher_->OnActivityChanged(watchSlot_, activeInScene_);
  }
  // A clone's parts lie apart in memory, and each is read for its activity: asking for the
  // next few before reading one overlaps the waits.
  const std::size_t count = children_.size();
  for (std::size_t i = 0; i < count && i < kPrefetchAhead; ++i) {
    Prefetch(&children_[i]->parent_);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) Prefetch(&children_[i + kPrefetchAhead]->parent_);
    SceneObject& child = *children_[i];
    if (child.ShouldBeActiveInScene() != child.activeInScene_) child.MarkActivity(changed);
  }
}

// Only the objects whose activity changed can have components out of date: any other change of
// activity made meanwhile, by a hook, brings its own objects up to date before it returns. A
// crowd's switched-off parts (most of a figure) are then never reached.
void SceneObject::UpdateComponents(std::vector<SceneObject*>& changed, std::size_t first) {
  // The objects were just read; their components were not. For as many objects as a crowd's
  // figure or a pooled effect has, their lists are asked for first, then the components, so that
  // the waits overlap.
  const std::size_t asked = std::min(changed.size(), first + kChangesAskedFor);
  for (std::size_t i = first; i < asked; ++i) Prefetch(changed[i]->components_.data());
  for (std::size_t i = first; i < asked; ++i) {
    for (const auto& component : changed[i]->components_) Prefetch(component.get());
  }
  // Hooks may switch objects on or off; every step reads the state afresh.
  for (std::size_t i = first; i < changed.size(); ++i) {
    SceneObject& object = *changed[i];
    for (std::size_t c = 0; c < object.components_.size(); ++c) {
      object.components_[c]->UpdateLifecycle();
    }
  }
  changed.resize(first);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity();
}

void SceneObject::SetActivityWatcher(ActivityWatcher* watcher, std::uint32_t slot) {
  watcher_ = watcher;
  watchSlot_ = slot;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
  if (rootList_ != nullptr) return rootList_->Release(*this);
  if (parent_ == nullptr) return nullptr;
  auto& siblings = parent_->children_;
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [this](const auto& child) { return child.get() == this; });
  ENGINE_ASSERT(found != siblings.end(), "an object is among its parent's children");
  std::unique_ptr<SceneObject> self = std::move(*found);
  siblings.erase(found);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_ && (parent != nullptr || rootList_ != nullptr)) return;
  for (const SceneObject* up = parent; up != nullptr; up = up->parent_) {
    if (up == this) return;  // an object cannot become its own descendant
  }
  const glm::vec3 worldPosition = Position();
  const glm::quat worldRotation = Rotation();
  std::unique_ptr<SceneObject> self = Detach();
  if (parent != nullptr) {
    parent->children_.push_back(std::move(self));
    parent_ = parent;
  } else {
    World::Current().SceneRoots().Adopt(std::move(self));
  }
  if (keepWorldPlacement) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
  RefreshActivity();
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

glm::mat4 SceneObject::LocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  return parent_ ? parent_->LocalToWorld() * local : local;
}

// Crowds hang under holders that are only shifted, and move every frame: under such a chain the
// matrix products and the inverse are the shift itself, found with the same roundings.
bool SceneObject::ParentsOnlyShift(glm::vec3& shift) const {
  shift = glm::vec3(0.0f);
  for (const SceneObject* up = parent_; up != nullptr; up = up->parent_) {
    if (!up->OnlyShifted()) return false;
    shift += up->localPosition;
  }
  return true;
}

glm::vec3 SceneObject::Position() const {
  if (parent_ == nullptr) return localPosition;
  glm::vec3 shift;
  if (ParentsOnlyShift(shift)) return localPosition + shift;
  return glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition, 1.0f));
}

void SceneObject::SetPosition(const glm::vec3& position) {
  if (parent_ == nullptr) {
    localPosition = position;
    return;
  }
  glm::vec3 shift;
  if (ParentsOnlyShift(shift)) {
    localPosition = position - shift;
    return;
  }
  localPosition = glm::vec3(glm::inverse(parent_->LocalToWorld()) * glm::vec4(position, 1.0f));
}

glm::quat SceneObject::Rotation() const {
  if (parent_ == nullptr) return localRotation;
  // Under unturned parents, as crowds' holders are, the product would change nothing.
  const glm::quat above = parent_->Rotation();
  return above == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) ? localRotation : above * localRotation;
}

void SceneObject::SetRotation(const glm::quat& rotation) {
  localRotation = parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation;
}

glm::quat RotationFromEulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
         glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

void SceneObject::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(RotationFromEulerDegrees(degrees));
}

glm::vec3 SceneObject::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 SceneObject::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 SceneObject::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

// Crowds move this way every frame: under only-shifted parents the rotation is the object's own
// and one walk up finds the shift that placing it there and back would find twice, with the same
// sums.
void SceneObject::Translate(const glm::vec3& offset) {
  if (TranslateTurned(localRotation * offset)) return;
  SetPosition(Position() + Rotation() * offset);
}

bool SceneObject::TranslateTurned(const glm::vec3& turned) {
  if (parent_ == nullptr) {
    localPosition = localPosition + turned;
    return true;
  }
  glm::vec3 shift;
  if (!ParentsOnlyShift(shift)) return false;
  localPosition = (localPosition + shift + turned) - shift;
  return true;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  if (activeInScene_) components_.back()->UpdateLifecycle();
}

SceneObject& RootList::Adopt(std::unique_ptr<SceneObject> object) {
  object->rootList_ = this;
  object->parent_ = nullptr;
  roots.push_back(std::move(object));
  return *roots.back();
}

std::unique_ptr<SceneObject> RootList::Release(SceneObject& object) {
  auto found = std::find_if(roots.begin(), roots.end(),
                            [&object](const auto& root) { return root.get() == &object; });
  ENGINE_ASSERT(found != roots.end(), "a root object is in its root list");
  std::unique_ptr<SceneObject> released = std::move(*found);
  roots.erase(found);
  released->rootList_ = nullptr;
  return released;
}

void RootList::SetLive(bool isLive) {
  live = isLive;
  // Creation hooks may move roots out of this list (an object kept across loads): what changed
  // is listed before any hook runs, so each object is reached wherever a hook moves it.
  std::vector<SceneObject*>& changed = ChangedObjects();
  const std::size_t first = changed.size();
  for (const auto& root : roots) root->MarkActivity(changed);
  SceneObject::UpdateComponents(changed, first);
}

}  // namespace engine
