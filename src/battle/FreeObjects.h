// Which objects of a pool are free, kept up to date by the objects themselves as they are
// switched on and off, so that the oldest free one is found in constant time instead of by a
// scan from the oldest. The pool tells it of each object it adds, and lets go of them all before
// it goes away.
#pragma once

#include "engine/ActivityWatcher.h"
#include "engine/SceneObject.h"

#include <cstdint>
#include <vector>

class FreeObjects final : public engine::ActivityWatcher {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  FreeObjects() = default;
  FreeObjects(const FreeObjects&) = delete;
  FreeObjects& operator=(const FreeObjects&) = delete;

  // Room for `count` objects without reaching the heap.
  void Reserve(std::size_t count);
  // The pool's object number `index` (its place in creation order) is watched from now on.
  void Track(engine::SceneObject& object, std::uint32_t index);
  // Nothing is known to be free any more; the objects stop telling.
  template <class Objects>
  void Release(const Objects& objects) {
    for (const auto& object : objects) {
      if (object) object->SetActivityWatcher(nullptr);
    }
    words_.clear();
    summary_.clear();
  }

  // The lowest index known to be free, or kNone.
  std::uint32_t First() const;
  // Taken off the free ones until it says otherwise (a destroyed object never will).
  void Forget(std::uint32_t index) { Mark(index, false); }

  void OnActivityChanged(std::uint32_t slot, bool activeInScene) override;

 private:
  void Mark(std::uint32_t index, bool free);

  std::vector<std::uint64_t> words_;    // bit i of word w: object 64 w + i is free
  std::vector<std::uint64_t> summary_;  // bit j of word s: word 64 s + j has a free object
};
