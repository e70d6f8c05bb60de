#include "engine/DrawnComponent.h"

#include "engine/Assert.h"
#include "engine/World.h"

#include <limits>

namespace engine {

namespace {

// Room for a large crowd's figures up front, so that a running scene never grows the list.
constexpr std::size_t kReservedDrawn = 32 * 1024;
// A crowd is one look of one side's figures: far fewer looks than figures. A pool of a known size
// makes room for its own crowd.
constexpr std::size_t kReservedCrowds = 64;
constexpr std::size_t kReservedCrowdMembers = 1024;
// Crowds made with their room up front: a look first shown in play (a template made late, a
// pool that grows) takes one of them instead of reaching the heap.
constexpr std::size_t kCrowdsMadeAhead = 8;

}  // namespace

DrawnComponent::~DrawnComponent() { Leave(); }

void DrawnComponent::OnEnabled() { World::Current().Drawn().Add(*this, DrawsWhile()); }

void DrawnComponent::OnDisabled() { Leave(); }

void DrawnComponent::Leave() {
  if (list_ != nullptr) list_->Remove(*this);
}

DrawnList::DrawnList() {
  components_.reserve(kReservedDrawn);
  drawWhiles_.reserve(kReservedDrawn);
  crowds_.reserve(kReservedCrowds);
  for (std::size_t i = 0; i < kCrowdsMadeAhead; ++i)
    crowds_.emplace_back().members.reserve(kReservedCrowdMembers);
}

void DrawnList::Add(DrawnComponent& component, DrawnWhile drawsWhile) {
  if (component.list_ != nullptr) return;
  component.list_ = this;
  component.index_ = static_cast<std::int32_t>(components_.size());
  components_.push_back(&component);
  drawWhiles_.push_back(drawsWhile);
}

void DrawnList::Join(DrawnComponent& component, const std::shared_ptr<const MeshSet>& set,
                     const SceneObject* anchor, const glm::mat4& kept) {
  if (component.list_ != nullptr || !set) return;
  const std::int16_t crowd = CrowdOf(set);
  if (crowd < 0) return;
  std::vector<CrowdMember>& members = crowds_[static_cast<std::size_t>(crowd)].members;
  component.list_ = this;
  component.crowd_ = crowd;
  component.index_ = static_cast<std::int32_t>(members.size());
  members.push_back({anchor, kept, &component});
}

void DrawnList::MakeRoom(const std::shared_ptr<const MeshSet>& set, std::size_t members) {
  if (!set) return;
  const std::int16_t crowd = CrowdOf(set);
  if (crowd >= 0) crowds_[static_cast<std::size_t>(crowd)].members.reserve(members);
}

std::int16_t DrawnList::CrowdOf(const std::shared_ptr<const MeshSet>& set) {
  std::size_t freeCrowd = crowds_.size();
  for (std::size_t i = 0; i < crowds_.size(); ++i) {
    if (crowds_[i].set == set) return static_cast<std::int16_t>(i);
    if (!crowds_[i].set && freeCrowd == crowds_.size()) freeCrowd = i;
  }
  if (freeCrowd == crowds_.size()) {
    const bool room = crowds_.size() < std::numeric_limits<std::int16_t>::max();
    ENGINE_ASSERT(room, "a world has fewer shared looks on show than a crowd index counts");
    if (!room) return -1;
    crowds_.emplace_back().members.reserve(kReservedCrowdMembers);
  }
  crowds_[freeCrowd].set = set;
  return static_cast<std::int16_t>(freeCrowd);
}

void DrawnList::Remove(DrawnComponent& component) {
  if (component.crowd_ >= 0) {
    RemoveFromCrowd(component);
    return;
  }
  const std::int32_t index = component.index_;
  const bool listed = component.list_ == this && index >= 0 &&
                      static_cast<std::size_t>(index) < components_.size() &&
                      components_[index] == &component;
  ENGINE_ASSERT(listed, "a drawn component leaves the list it is in, from its own place");
  if (!listed) return;
  DrawnComponent* last = components_.back();
  components_[index] = last;
  drawWhiles_[static_cast<std::size_t>(index)] = drawWhiles_.back();
  last->index_ = index;
  components_.pop_back();
  drawWhiles_.pop_back();
  component.list_ = nullptr;
  component.index_ = -1;
}

void DrawnList::RemoveFromCrowd(DrawnComponent& component) {
  const std::int32_t index = component.index_;
  const auto crowd = static_cast<std::size_t>(component.crowd_);
  std::vector<CrowdMember>* members = crowd < crowds_.size() ? &crowds_[crowd].members : nullptr;
  const bool listed = component.list_ == this && members != nullptr && index >= 0 &&
                      static_cast<std::size_t>(index) < members->size() &&
                      (*members)[static_cast<std::size_t>(index)].component == &component;
  ENGINE_ASSERT(listed, "a crowd's member leaves its crowd from its own place");
  if (!listed) return;
  (*members)[static_cast<std::size_t>(index)] = members->back();
  (*members)[static_cast<std::size_t>(index)].component->index_ = index;
  members->pop_back();
  if (members->empty()) crowds_[crowd].set.reset();
  component.list_ = nullptr;
  component.crowd_ = -1;
  component.index_ = -1;
}

}  // namespace engine
