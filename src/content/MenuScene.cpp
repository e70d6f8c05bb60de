// The menu scene: the progress store with its balance labels and the upgrade notification.
#include "content/GameScenes.h"
#include "engine/ui/TextLabel.h"
#include "meta/ManageLevels.h"

namespace content {
namespace {

engine::TextLabel& Label(engine::SceneObject& parent, const char* name) {
  return parent.AddChild(name).AddComponent<engine::TextLabel>();
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  engine::TextLabel& coins = Label(canvas, "CoinsLabel");
  engine::TextLabel& gems = Label(canvas, "GemsLabel");
  engine::SceneObject& notification = canvas.AddChild("UpgradeNotification");
  notification.SetActive(false);

  auto& progress = scene.CreateObject("LevelsManager").AddComponent<ManageLevels>();
  progress.coinsDisplays = {coins};
  progress.gemsDisplays = {gems};
  progress.notif = notification;
}

}  // namespace content
