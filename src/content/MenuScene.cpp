// The menu scene: the progress store with its balances and the upgrade notification, a title, a
// play button, and a small island with the player's soldiers under the sky.
#include "content/GameScenes.h"
#include "content/Look.h"
#include "content/Props.h"
#include "content/ShopPage.h"
#include "content/Ui.h"
#include "content/UpgradePage.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Sprites.h"
#include "engine/World.h"
#include "meta/ChangeScene.h"
#include "meta/ManageLevels.h"

#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {

constexpr float kIslandRadius = 5.0f;
constexpr float kIslandHeight = 1.0f;
constexpr int kIslandSegments = 10;
constexpr int kHomeSoldiers = 3;
constexpr float kSoldierSpacing = 1.4f;
constexpr float kSoldierScale = 1.6f;
constexpr glm::vec3 kIslandCentre{0.0f, -0.5f, 3.0f};

void HomeIsland(engine::Scene& scene) {
  engine::SceneObject& island = scene.CreateObject("Island");
  props::Prop(island, "Grass", procedural::Cylinder(kIslandRadius, kIslandHeight, kIslandSegments),
              props::Flat("grass", look::kGrass), kIslandCentre);
  const engine::MeshHandle figure = procedural::SoldierFigure();
  const engine::MaterialHandle blue = props::Flat("player blue", look::kPlayerBlue);
  for (int i = 0; i < kHomeSoldiers; ++i) {
    const float x = (static_cast<float>(i) - (kHomeSoldiers - 1) * 0.5f) * kSoldierSpacing;
    auto& soldier = props::Prop(island, "Soldier", figure, blue,
                                kIslandCentre + glm::vec3(x, kIslandHeight * 0.5f, 0.0f));
    soldier.Owner().localScale = glm::vec3(kSoldierScale);
    soldier.Owner().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing the camera
  }
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
  props::BattleCamera(scene);
  props::Sun(scene);
  HomeIsland(scene);

  engine::SceneObject& canvas = ui::Canvas(scene, "Canvas");
  ui::Label(canvas, "Title", "LINE LEGION", {{0.5f, 0.82f}, {1000, 200}}, look::kTitleSize,
            look::kGold);
  engine::TextLabel& coins =
      ui::Balance(canvas, "Coins", procedural::Coin(96), {{0.25f, 0.95f}, {360, 90}});
  engine::TextLabel& gems =
      ui::Balance(canvas, "Gems", procedural::Gem(96), {{0.75f, 0.95f}, {360, 90}});
  engine::SceneObject& notification =
      ui::Panel(canvas, "UpgradeNotification", {{0.9f, 0.2f}, {70, 70}},
                procedural::Circle(64, look::kNotification))
          .Owner();
  ui::Label(notification, "Mark", "!", {{0.5f, 0.5f}, {70, 70}}, look::kLabelSize);
  notification.SetActive(false);

  auto& navigation = scene.CreateObject("Navigation").AddComponent<ChangeScene>();
  engine::Button& play = ui::CaptionButton(canvas, "PlayButton", "PLAY", {{0.5f, 0.2f}, {560, 200}},
                                           look::kButtonGreen);
  play.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.moveToScene("Battle"); },
      "ChangeScene.moveToScene(Battle)"));
  ui::FrameRateLabel(canvas);

  auto& progress = scene.CreateObject("LevelsManager").AddComponent<ManageLevels>();
  progress.coinsDisplays = {coins};
  progress.gemsDisplays = {gems};
  progress.notif = notification;

  // Until the menu's page navigation is in: two buttons open the pages over the home screen,
  // which hides meanwhile, and the pages' back buttons close them.
  auto home = std::make_shared<std::vector<engine::Ref<engine::SceneObject>>>();
  for (std::size_t i = 0; i < canvas.ChildCount(); ++i) home->push_back(*canvas.Child(i));
  const auto opener = [&canvas, home](const char* caption, engine::SceneObject& page, float x) {
    engine::Button& open = ui::CaptionButton(canvas, std::string(caption) + "Button", caption,
                                             {{x, 0.08f}, {340, 130}}, look::kButtonGreen);
    home->push_back(open.Owner());
    const engine::Ref<engine::SceneObject> shown = page;
    open.AddListener([shown, home] {
      for (const auto& element : *home) element->SetActive(false);
      shown->SetActive(true);
    });
    engine::SceneObject* back = nullptr;
    engine::VisitTree(page, [&back](engine::SceneObject& object) {
      if (object.name == "BackButton") back = &object;
    });
    back->GetComponent<engine::Button>()->AddListener([shown, home] {
      shown->SetActive(false);
      for (const auto& element : *home) element->SetActive(true);
    });
  };
  opener("SHOP", ShopPage(scene, canvas, progress), 0.27f);
  opener("UPGRADE", UpgradePage(scene, canvas, progress), 0.73f);
}

}  // namespace content
