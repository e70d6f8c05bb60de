// The game's menu scene with a stored level, started and stepped headless, with a finger that the
// test moves between frames.
#pragma once

#include "engine/PointerState.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "meta/CameraScroll.h"
#include "meta/ChangeScene.h"
#include "support/GameFixture.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

class MenuFixture : public GameFixture {
 protected:
  // The menu with "Levels" at `level`. A stored 1 would send the player to the first battle, so
  // that level is written only once the menu's creation is over and before the map reads it.
  void OpenMenu(int level) {
    StoredProgress().SetInt("Levels", level == 1 ? 2 : level);
    StartScene("Menu");
    if (level == 1) Game().Prefs().SetInt("Levels", 1);
    Game().SetInputSource([this](engine::PointerState& pointer) {
      if (!pending_) return;
      pointer = *pending_;
      pending_.reset();
    });
  }

  // The finger for the next frame; each runs that frame.
  void Press(glm::vec2 at) { Finger(at, true, true, false); }
  void MoveTo(glm::vec2 at) { Finger(at, false, true, false); }
  void Release(glm::vec2 at) { Finger(at, false, false, true); }

  CameraScroll& Map() { return *engine::Find("Main Camera")->GetComponent<CameraScroll>(); }
  float CameraZ() { return Map().Owner().Position().z; }
  ChangeScene& Navigation() { return *engine::Find("Navigation")->GetComponent<ChangeScene>(); }

  // An object anywhere in the loaded scene, active or not.
  engine::SceneObject* Named(const std::string& name) {
    engine::SceneObject* found = nullptr;
    Game().GetWorld().ForEachObject([&](engine::SceneObject& object) {
      if (found == nullptr && object.name == name) found = &object;
    });
    return found;
  }

 private:
  void Finger(glm::vec2 at, bool down, bool held, bool up) {
    engine::PointerState state;
    state.position = at;
    state.down = down;
    state.held = held;
    state.up = up;
    state.touchCount = held ? 1 : 0;
    pending_ = state;
    Step();
  }

  std::optional<engine::PointerState> pending_;
};
