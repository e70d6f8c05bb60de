#include "content/QuitPopup.h"

#include "content/Look.h"
#include "content/Ui.h"
#include "engine/Application.h"

namespace content {
namespace {

constexpr int kPopupSortOrder = 10;  // above every page
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.05f, 0.55f};
constexpr glm::vec4 kBackGrey{0.55f, 0.58f, 0.65f, 1.0f};
constexpr glm::vec4 kQuitRed{0.9f, 0.3f, 0.25f, 1.0f};
constexpr glm::vec2 kSheetSize{820, 640};
constexpr glm::vec2 kButtonSize{560, 160};

}  // namespace

engine::SceneObject& QuitPopup(engine::Scene& scene, ChangeScene& navigation) {
  engine::SceneObject& canvas = ui::Canvas(scene, "QuitCanvas", kPopupSortOrder);
  engine::SceneObject& popup = ui::Dim(canvas, "QuitPopup", kDim).Owner();
  engine::SceneObject& sheet = ui::PopupSheet(popup, kSheetSize, "QUIT THE GAME?");

  ui::CaptionButton(sheet, "QuitButton", "QUIT", {{0.5f, 0.5f}, kButtonSize}, kQuitRed)
      .onClick.push_back(engine::Bind(
          navigation, [](ChangeScene&) { engine::Application::Quit(); }, "Application.Quit()"));
  ui::CaptionButton(sheet, "StayButton", "BACK", {{0.5f, 0.2f}, kButtonSize}, kBackGrey)
      .onClick.push_back(engine::Bind(
          navigation, [](ChangeScene& change) { change.LeavePopUpUI(); },
          "ChangeScene.LeavePopUpUI()"));

  popup.SetActive(false);
  return popup;
}

}  // namespace content
