#include "engine/render/PoseCache.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace engine {

void PoseCache::Clear() {
  std::fill(slots_.begin(), slots_.end(), Pose());
  posesKept_ = 0;
  lastFound_ = 0;
  keptFrom_ = 0;
  parts_.clear();
}

// Equal ages have equal bits; 0 and -0 differ, which only costs a second pose.
std::uint32_t PoseCache::BitsOf(float age) {
  std::uint32_t bits;
  std::memcpy(&bits, &age, sizeof bits);
  return bits;
}

std::size_t PoseCache::SlotOf(const MeshAnimation* animation, std::uint32_t ageBits) const {
  std::size_t hash = std::hash<const void*>()(animation) ^ (ageBits * 0x9e3779b1u);
  hash ^= hash >> 15;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const Pose& pose = slots_[slot];
    if (pose.animation == nullptr || (pose.animation == animation && pose.ageBits == ageBits)) {
      return slot;
    }
  }
}

std::span<const PoseCache::DrawnPart> PoseCache::PartsOf(const Pose& pose) const {
  return {parts_.data() + pose.first, pose.count};
}

bool PoseCache::Find(const MeshAnimation& animation, float age, std::span<const DrawnPart>& parts) {
  const std::uint32_t ageBits = BitsOf(age);
  const Pose& last = slots_[lastFound_];
  if (last.animation == &animation && last.ageBits == ageBits) {
    parts = PartsOf(last);
    return true;
  }
  const std::size_t slot = SlotOf(&animation, ageBits);
  if (slots_[slot].animation == nullptr) return false;
  lastFound_ = slot;
  parts = PartsOf(slots_[slot]);
  return true;
}

std::span<const PoseCache::DrawnPart> PoseCache::Keep(const MeshAnimation& animation, float age) {
  if (2 * (posesKept_ + 1) > slots_.size()) Grow();
  const std::uint32_t ageBits = BitsOf(age);
  const std::size_t slot = SlotOf(&animation, ageBits);
  slots_[slot] = {&animation, ageBits, static_cast<std::uint32_t>(keptFrom_),
                  static_cast<std::uint32_t>(parts_.size() - keptFrom_)};
  ++posesKept_;
  lastFound_ = slot;
  keptFrom_ = parts_.size();
  return PartsOf(slots_[slot]);
}

void PoseCache::Grow() {
  std::vector<Pose> kept(2 * slots_.size());
  kept.swap(slots_);
  for (const Pose& pose : kept) {
    if (pose.animation != nullptr) slots_[SlotOf(pose.animation, pose.ageBits)] = pose;
  }
}

}  // namespace engine
