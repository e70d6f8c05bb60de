#include "engine/DrawnComponent.h"

#include "engine/Assert.h"
#include "engine/World.h"

namespace engine {

namespace {

// Room for a large crowd's figures up front, so that a running scene never grows the list.
constexpr std::size_t kReservedDrawn = 32 * 1024;

}  // namespace

DrawnComponent::~DrawnComponent() { Leave(); }

void DrawnComponent::OnEnabled() { World::Current().Drawn().Add(*this); }

void DrawnComponent::OnDisabled() { Leave(); }

void DrawnComponent::Leave() {
  if (list_ != nullptr) list_->Remove(*this);
}

DrawnList::DrawnList() { components_.reserve(kReservedDrawn); }

void DrawnList::Add(DrawnComponent& component) {
  if (component.list_ != nullptr) return;
  component.list_ = this;
  component.index_ = static_cast<std::int32_t>(components_.size());
  components_.push_back(&component);
}

void DrawnList::Remove(DrawnComponent& component) {
  const std::int32_t index = component.index_;
  const bool listed = component.list_ == this && index >= 0 &&
                      static_cast<std::size_t>(index) < components_.size() &&
                      components_[index] == &component;
  ENGINE_ASSERT(listed, "a drawn component leaves the list it is in, from its own place");
  if (!listed) return;
  DrawnComponent* last = components_.back();
  components_[index] = last;
  last->index_ = index;
  components_.pop_back();
  component.list_ = nullptr;
  component.index_ = -1;
}

}  // namespace engine
