#include "content/PausePopup.h"

#include "content/GameScenes.h"
#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sprites.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "meta/ChangeScene.h"

namespace content {
namespace {

constexpr int kPauseSortOrder = 20;  // over the cards and the end screens
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.05f, 0.6f};
constexpr glm::vec2 kSheetSize{820, 900};
constexpr glm::vec2 kButtonSize{560, 160};
// The rows of the sheet's buttons, from the top: three on the desktop, two in a page.
constexpr float kDesktopRows[] = {0.6f, 0.38f, 0.16f};
constexpr float kPageRows[] = {0.54f, 0.27f};
constexpr float kPauseBarsShare = 0.6f;  // of the pause button's height
constexpr int kPauseButtonSprite = 60;
constexpr float kPauseButtonCorner = 24.0f;
constexpr float kPauseButtonBorder = 3.0f;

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

PausePopup& BattlePausePopup(engine::Scene& scene, ChangeScene& navigation) {
  engine::SceneObject& canvas = ui::Canvas(scene, "PauseCanvas", kPauseSortOrder);
  engine::SceneObject& popup = ui::Dim(canvas, "PausePopup", kDim).Owner();
  auto& pause = scene.CreateObject("Pause").AddComponent<PausePopup>();
  pause.popup = popup;

  engine::SceneObject& sheet = ui::PopupSheet(popup, kSheetSize, "PAUSED");

  const bool inPage = engine::Application::InPage();
  const float* rows = inPage ? kPageRows : kDesktopRows;
  ui::CaptionButton(sheet, "ResumeButton", "RESUME", {{0.5f, rows[0]}, kButtonSize},
                    look::kButtonGreen)
      .onClick.push_back(engine::Bind(
          pause, [](PausePopup& p) { p.Resume(); }, "PausePopup.Resume()"));
  engine::Button& menu = ui::CaptionButton(sheet, "MenuButton", "MENU",
                                           {{0.5f, rows[1]}, kButtonSize}, look::kButtonGrey);
  menu.onClick.push_back(engine::Bind(
      pause, [](PausePopup& p) { p.Resume(); }, "PausePopup.Resume()"));
  menu.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.moveToSceneLedger(MenuBuildIndex); },
      "ChangeScene.moveToSceneLedger(0)"));
  if (!inPage) {
    ui::CaptionButton(sheet, "QuitButton", "QUIT", {{0.5f, rows[2]}, kButtonSize}, look::kButtonRed)
        .onClick.push_back(engine::Bind(
            pause, [](PausePopup& p) { p.Quit(); }, "PausePopup.Quit()"));
  }

  popup.SetActive(false);
  return pause;
}

engine::Button& PauseButton(engine::SceneObject& hud, PausePopup& pause, const ui::Place& place) {
  // Drawn square, with the HUD panels' colours, so that its corners round as theirs do.
  engine::Image& face =
      ui::Panel(hud, "PauseButton", place,
                procedural::RoundedRect(
                    kPauseButtonSprite, kPauseButtonSprite, kPauseButtonCorner, look::kPanel,
                    procedural::Border{kPauseButtonBorder, look::kPanelBorder}));
  ui::Panel(face.Owner(), "Bars", {{0.5f, 0.5f}, glm::vec2(place.size.y * kPauseBarsShare)},
            procedural::PauseBars(64));
  engine::Button& button = face.Owner().AddComponent<engine::Button>();
  button.onClick.push_back(engine::Bind(
      pause, [](PausePopup& p) { p.Pause(); }, "PausePopup.Pause()"));
  return button;
}

}  // namespace content
