// The battle's pause: Escape (or a phone's back key), or the pause button of the HUD, opens a
// pop-up that holds game time still, as a card pause does, with buttons to resume, to go to the
// menu and to quit. Only the quit button leaves the game; the back key on the open pop-up
// resumes. In a web page, which the browser leaves, there is no quit button.
#pragma once

#include "content/Ui.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

class ChangeScene;

namespace content {

class PausePopup : public engine::Component {
  ENGINE_COMPONENT(PausePopup)
 public:
  engine::Ref<engine::SceneObject> popup;  // hidden while the battle runs
  ENGINE_FIELDS(popup)

  void Pause();
  void Resume();
  // A normal quit: the progress is saved on the way out.
  void Quit();

  void OnFrame() override;
  // A battle left while paused (the menu button, a scene load) leaves game time running.
  void OnDisabled() override;

 private:
  bool Shown() const { return popup && popup->ActiveSelf(); }
};

// Builds the pop-up over everything else of the battle, hidden, and the component that opens it.
PausePopup& BattlePausePopup(engine::Scene& scene, ChangeScene& navigation);
// The HUD's button that opens the pop-up, two bars on a panel, named "PauseButton". The screens
// shown over the HUD cover it.
engine::Button& PauseButton(engine::SceneObject& hud, PausePopup& pause, const ui::Place& place);

}  // namespace content
