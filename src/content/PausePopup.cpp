/*
 * Keeps the pop-up's visibility and the engine's paused flag in step, and builds the pop-up with
 * its buttons. The back key and the buttons both go through Pause and Resume, which change the two
 * together. Whether the battle is paused is not stored apart: it is read from the pop-up being
 * active.
 */
#include "content/PausePopup.h"

#include "content/GameScenes.h"
#include "content/Look.h"
#include "content/Ui.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "meta/ChangeScene.h"

namespace content {
namespace {

constexpr int kPauseSortOrder = 20;  // over the cards and the end screens
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.05f, 0.6f};
constexpr glm::vec4 kMenuGrey{0.55f, 0.58f, 0.65f, 1.0f};
constexpr glm::vec4 kQuitRed{0.9f, 0.3f, 0.25f, 1.0f};
constexpr glm::vec2 kSheetSize{820, 900};
// The button centres lie 0.22 of the sheet apart: 0.22 * 900 = 198 units, which leaves 38 between
// buttons 160 high.
constexpr glm::vec2 kButtonSize{560, 160};

}  // namespace

void PausePopup::Pause() {
  if (popup) popup->SetActive(true);
  engine::Time::SetPaused(true);
}

void PausePopup::Resume() {
  if (popup) popup->SetActive(false);
  engine::Time::SetPaused(false);
}

void PausePopup::Quit() { engine::Application::Quit(); }

// The press is consumed before it is acted on, whichever way the toggle goes.
void PausePopup::OnFrame() {
  if (!engine::Input::BackPressed()) return;
  engine::Input::ConsumeBack();
  if (Shown()) {
    Resume();
  } else {
    Pause();
  }
}

// With the pop-up hidden the paused flag is left alone, since a card may be the one holding time.
void PausePopup::OnDisabled() {
  if (Shown()) Resume();
}

// The component sits on an object of its own, outside the pop-up, so hiding the pop-up does not
// disable the code that has to open it again.
PausePopup& BattlePausePopup(engine::Scene& scene, ChangeScene& navigation) {
  engine::SceneObject& canvas = ui::Canvas(scene, "PauseCanvas", kPauseSortOrder);
  engine::SceneObject& popup = ui::Dim(canvas, "PausePopup", kDim).Owner();
  auto& pause = scene.CreateObject("Pause").AddComponent<PausePopup>();
  pause.popup = popup;

  engine::SceneObject& sheet = ui::PopupSheet(popup, kSheetSize, "PAUSED");

  ui::CaptionButton(sheet, "ResumeButton", "RESUME", {{0.5f, 0.6f}, kButtonSize},
                    look::kButtonGreen)
      .onClick.push_back(engine::Bind(
          pause, [](PausePopup& p) { p.Resume(); }, "PausePopup.Resume()"));
  engine::Button& menu =
      ui::CaptionButton(sheet, "MenuButton", "MENU", {{0.5f, 0.38f}, kButtonSize}, kMenuGrey);
  // Listed ahead of the scene change, so that the pop-up closes and time runs again before the
  // battle is left.
  menu.onClick.push_back(engine::Bind(
      pause, [](PausePopup& p) { p.Resume(); }, "PausePopup.Resume()"));
  menu.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.moveToSceneLedger(MenuBuildIndex); },
      "ChangeScene.moveToSceneLedger(0)"));
  ui::CaptionButton(sheet, "QuitButton", "QUIT", {{0.5f, 0.16f}, kButtonSize}, kQuitRed)
      .onClick.push_back(engine::Bind(
          pause, [](PausePopup& p) { p.Quit(); }, "PausePopup.Quit()"));

  popup.SetActive(false);
  return pause;
}

}  // namespace content
