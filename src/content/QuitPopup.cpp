#include "content/QuitPopup.h"

#include "content/Look.h"
#include "content/Ui.h"
#include "engine/Application.h"

namespace content {
namespace {

constexpr glm::vec2 kSheetSize{820, 640};
constexpr glm::vec2 kButtonSize{560, 160};

}  // namespace

engine::SceneObject& QuitPopup(engine::Scene& scene, ChangeScene& navigation) {
  engine::SceneObject& canvas = ui::Canvas(scene, "QuitCanvas", look::kPopupSortOrder);
  engine::SceneObject& popup = ui::Dim(canvas, "QuitPopup", look::kPopupDim).Owner();
  engine::SceneObject& sheet = ui::PopupSheet(popup, kSheetSize, "QUIT THE GAME?");

  ui::CaptionButton(sheet, "QuitButton", "QUIT", {{0.5f, 0.5f}, kButtonSize}, look::kButtonRed)
      .onClick.push_back(engine::Bind(
          navigation, [](ChangeScene&) { engine::Application::Quit(); }, "Application.Quit()"));
  ui::CaptionButton(sheet, "StayButton", "BACK", {{0.5f, 0.2f}, kButtonSize}, look::kButtonGrey)
      .onClick.push_back(engine::Bind(
          navigation, [](ChangeScene& change) { change.LeavePopUpUI(); },
          "ChangeScene.LeavePopUpUI()"));

  popup.SetActive(false);
  return popup;
}

}  // namespace content
