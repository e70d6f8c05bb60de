// The soldiers of one side's pool in flat arrays that one walk steps each frame, instead of every
// soldier being ticked on its own by the engine's walk, which reaches each soldier's component
// through a list spread over object memory and calls a hook. The engine keeps each soldier's
// place among the ticks (its ticks are handed over) and says which are due a step; the walk goes
// in the pool's order, which is the order the soldiers were made in and so the order the engine
// would tick them in: whatever a step switches on (a weapon thrower) is then made, and ticks and
// meets the physics, in the same order as when each soldier ticked itself.
#pragma once

#include "engine/Assert.h"
#include "engine/Prefetch.h"
#include "engine/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What a soldier keeps of its place in its crowd.
struct CrowdPlace {
  static constexpr std::uint32_t kOutside = ~std::uint32_t{0};
  std::uint32_t slot = kOutside;  // its index in its pool
};

// `Member` is a soldier component with `CrowdPlace crowdPlace` and `void Step(float seconds)`.
template <class Member>
class Crowd {
 public:
  // Room for `count` soldiers, so that a side up to that size never reaches the heap.
  void Reserve(std::size_t count) {
    members_.reserve(count);
    bodies_.reserve(count);
    live_.reserve(count);
  }

  // The pool's next soldier, switched off.
  void Enlist(Member& member) {
    member.crowdPlace.slot = static_cast<std::uint32_t>(members_.size());
    members_.push_back(&member);
    bodies_.push_back(&member.Owner());
    live_.push_back(0);
  }

  // While a soldier is off, the walk passes over it without reaching its memory.
  void Join(Member& member) { SetLive(member, 1); }
  void Leave(Member& member) { SetLive(member, 0); }

  // One frame of `seconds` for every soldier due one. A step never switches a soldier off.
  void Step(float seconds) {
    const std::size_t count = members_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count && live_[i + kAhead] != 0) {
        engine::PrefetchTwoLines(members_[i + kAhead]);
        bodies_[i + kAhead]->PrefetchPlacement();
      }
      if (live_[i] == 0) continue;
      Member& member = *members_[i];
      if (member.TicksThisFrame()) member.Step(seconds);
    }
    ENGINE_ASSERT(members_.size() == count);
  }

 private:
  // Far enough ahead for a soldier's memory to arrive by its turn, near enough to stay cached.
  static constexpr std::size_t kAhead = 8;

  void SetLive(Member& member, std::uint8_t live) {
    const std::uint32_t slot = member.crowdPlace.slot;
    if (slot < members_.size() && members_[slot] == &member) live_[slot] = live;
  }

  std::vector<Member*> members_;              // by index in the pool
  std::vector<engine::SceneObject*> bodies_;  // each member's object, for asking ahead
  std::vector<std::uint8_t> live_;
};
