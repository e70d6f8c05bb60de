// Told whenever a watched scene object starts or stops being active in the scene, so that a
// keeper of many objects (a pool) knows which of them are free without looking at each one. The
// call comes while the activity is being marked, before any component hook runs: a watcher must
// only take note, never change the scene.
#pragma once

#include <cstdint>

namespace engine {

class ActivityWatcher {
 public:
  virtual void OnActivityChanged(std::uint32_t slot, bool activeInScene) = 0;

 protected:
  ~ActivityWatcher() = default;
};

}  // namespace engine
