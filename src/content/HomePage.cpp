#include "content/HomePage.h"

#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sprites.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "meta/CameraScroll.h"
#include "meta/ProgressKeys.h"

#include <string>

namespace content {
namespace {

constexpr glm::vec4 kMapBlue{0.25f, 0.55f, 0.95f, 1.0f};
constexpr glm::vec4 kShopPurple{0.62f, 0.36f, 0.9f, 1.0f};
constexpr glm::vec4 kUpgradeOrange{0.98f, 0.58f, 0.18f, 1.0f};
constexpr glm::vec2 kMenuButtonSize{300, 150};
constexpr float kMenuRow = 0.1f;
constexpr float kGearSize = 120.0f;
constexpr float kNotificationSize = 64.0f;

// The three buttons of the bottom row differ only in caption, colour, x and target page; the row
// height and size are shared.
engine::Button& PageButton(engine::SceneObject& page, ChangeScene& navigation,
                           const std::string& name, const std::string& caption, float x,
                           glm::vec4 color, int pageIndex) {
  engine::Button& button = ui::CaptionButton(page, name, caption, {{x, kMenuRow}, kMenuButtonSize},
                                             color, look::kLabelSize);
  // The index is captured by value because the handler runs long after this call has returned. The
  // text names the call, so the shop's button reads "ChangeScene.moveToMenuUI(2)".
  button.onClick.push_back(engine::Bind(
      navigation, [pageIndex](ChangeScene& change) { change.moveToMenuUI(pageIndex); },
      "ChangeScene.moveToMenuUI(" + std::to_string(pageIndex) + ")"));
  return button;
}

}  // namespace

HomePageParts HomePage(engine::SceneObject& canvas, ChangeScene& navigation) {
  const int level = progress::kLevel.Read();
  engine::SceneObject& page = canvas.AddChild("HomePage");
  ui::Fill(page);

  ui::Label(page, "Title", "LINE LEGION", {{0.5f, 0.78f}, {1000, 200}}, look::kTitleSize,
            look::kGold);
  ui::Label(page, "Level", "LEVEL " + std::to_string(level), {{0.5f, 0.7f}, {600, 100}},
            look::kButtonTextSize);

  engine::Image& gear = ui::Panel(page, "SettingsButton", {{0.92f, 0.875f}, glm::vec2(kGearSize)},
                                  procedural::Gear(128));
  auto& settings = gear.Owner().AddComponent<engine::Button>();
  settings.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.moveToPopUpUI(SettingsPopupIndex); },
      "ChangeScene.moveToPopUpUI(0)"));

  engine::Button& play = ui::CaptionButton(page, "PlayButton", "PLAY", {{0.5f, 0.26f}, {600, 210}},
                                           look::kButtonGreen);
  play.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.moveToScene("Battle"); },
      "ChangeScene.moveToScene(Battle)"));

  PageButton(page, navigation, "MapButton", "MAP", 0.2f, kMapBlue, LevelMapPageIndex);
  PageButton(page, navigation, "ShopButton", "SHOP", 0.5f, kShopPurple, ShopPageIndex);
  engine::Button& upgrade = PageButton(page, navigation, "UpgradeButton", "UPGRADE", 0.8f,
                                       kUpgradeOrange, UpgradePageIndex);

  // On the button's corner, clear of its caption.
  engine::SceneObject& notification = ui::Panel(upgrade.Owner(), "UpgradeNotification",
                                                {{1.0f, 1.0f}, glm::vec2(kNotificationSize)},
                                                procedural::Circle(64, look::kNotification))
                                          .Owner();
  ui::Label(notification, "Mark", "!", {{0.5f, 0.5f}, glm::vec2(kNotificationSize)},
            look::kSmallLabelSize);
  notification.SetActive(false);
  return {page, notification};
}

}  // namespace content
