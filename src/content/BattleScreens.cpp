#include "content/BattleScreens.h"

#include "content/GameScenes.h"
#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sprites.h"
#include "engine/anim/AnimationPlayer.h"
#include "meta/ChangeScene.h"

#include <memory>

namespace content {
namespace {

constexpr int kEndScreenSortOrder = 6;  // over the battle's UI and its cards
const glm::vec4 kDim{0.02f, 0.03f, 0.08f, 0.7f};
const glm::vec4 kRewardPanel{0.08f, 0.1f, 0.2f, 1.0f};
const glm::vec4 kDefeatRed{1.0f, 0.35f, 0.3f, 1.0f};
const glm::vec4 kButtonBlue{0.25f, 0.55f, 0.95f, 1.0f};
const glm::vec4 kButtonGrey{0.55f, 0.58f, 0.65f, 1.0f};
const glm::vec2 kRewardPanelSize{820.0f, 460.0f};
const glm::vec2 kBigButton{620.0f, 190.0f};
const glm::vec2 kSmallButton{560.0f, 130.0f};
constexpr float kSmallCaption = 64.0f;
const glm::vec2 kBalanceSize{420.0f, 120.0f};

// The hand sweeps from left to right across the player's half, as a finger drawing a line does.
constexpr float kSweepSec = 1.6f;
const glm::vec2 kSweepFrom{-300.0f, 0.0f};
const glm::vec2 kSweepTo{300.0f, 0.0f};

engine::SceneObject& Screen(engine::SceneObject& canvas, const char* name) {
  engine::SceneObject& screen = ui::Dim(canvas, name, kDim).Owner();
  screen.SetActive(false);
  return screen;
}

engine::SceneObject& RewardPanel(engine::SceneObject& screen, const char* caption) {
  engine::SceneObject& panel =
      ui::Panel(screen, "Rewards", {{0.5f, 0.52f}, kRewardPanelSize},
                procedural::RoundedRect(320, 180, 36.0f, kRewardPanel,
                                        procedural::Border{4.0f, look::kPanelBorder}))
          .Owner();
  ui::Label(panel, "Caption", caption, {{0.5f, 0.85f}, {700.0f, 80.0f}}, look::kLabelSize);
  return panel;
}

// A button bound to one navigation action.
template <class Action>
void NavigationButton(engine::SceneObject& screen, const char* name, const char* caption,
                      ui::Place place, glm::vec4 colour, ChangeScene& navigation, Action action,
                      const char* description) {
  const float captionSize = place.size.y < kBigButton.y ? kSmallCaption : look::kButtonTextSize;
  ui::CaptionButton(screen, name, caption, place, colour, captionSize)
      .onClick.push_back(engine::Bind(navigation, action, description));
}

void MenuButton(engine::SceneObject& screen, ui::Place place, ChangeScene& navigation) {
  NavigationButton(
      screen, "MenuButton", "MENU", place, kButtonGrey, navigation,
      [](ChangeScene& change) { change.moveToSceneLedger(MenuBuildIndex); },
      "ChangeScene.moveToSceneLedger(0)");
}

}  // namespace

EndScreens BattleEndScreens(engine::Scene& scene, ChangeScene& navigation) {
  engine::SceneObject& canvas = ui::Canvas(scene, "EndCanvas", kEndScreenSortOrder);
  EndScreens screens;

  engine::SceneObject& win = Screen(canvas, "WinScreen");
  ui::Label(win, "Title", "VICTORY!", {{0.5f, 0.8f}, {1000.0f, 200.0f}}, look::kTitleSize,
            look::kGold);
  engine::SceneObject& rewards = RewardPanel(win, "Rewards");
  screens.gemsWon =
      &ui::Balance(rewards, "GemsWon", procedural::Gem(96), {{0.55f, 0.55f}, kBalanceSize});
  screens.coins.push_back(
      &ui::Balance(rewards, "CoinsWon", procedural::Coin(96), {{0.55f, 0.25f}, kBalanceSize}));
  NavigationButton(
      win, "NextButton", "NEXT", {{0.5f, 0.3f}, kBigButton}, look::kButtonGreen, navigation,
      [](ChangeScene& change) { change.moveToSceneLedger(BattleBuildIndex); },
      "ChangeScene.moveToSceneLedger(3)");
  NavigationButton(
      win, "CollectAgainButton", "COLLECT AGAIN", {{0.5f, 0.18f}, kSmallButton}, kButtonBlue,
      navigation, [](ChangeScene& change) { change.moveToSceneAd(MenuBuildIndex); },
      "ChangeScene.moveToSceneAd(0)");
  MenuButton(win, {{0.5f, 0.08f}, kSmallButton}, navigation);
  screens.win = &win;

  engine::SceneObject& lose = Screen(canvas, "LoseScreen");
  ui::Label(lose, "Title", "DEFEAT", {{0.5f, 0.8f}, {1000.0f, 200.0f}}, look::kTitleSize,
            kDefeatRed);
  ui::Label(lose, "Reason", "The enemy reached your side", {{0.5f, 0.73f}, {1000.0f, 70.0f}},
            look::kSmallLabelSize);
  engine::SceneObject& kept = RewardPanel(lose, "Coins kept");
  screens.coins.push_back(
      &ui::Balance(kept, "CoinsKept", procedural::Coin(96), {{0.55f, 0.45f}, kBalanceSize}));
  NavigationButton(
      lose, "RetryButton", "RETRY", {{0.5f, 0.3f}, kBigButton}, look::kButtonGreen, navigation,
      [](ChangeScene& change) { change.moveToSceneLedger(BattleBuildIndex); },
      "ChangeScene.moveToSceneLedger(3)");
  MenuButton(lose, {{0.5f, 0.18f}, kSmallButton}, navigation);
  screens.lose = &lose;
  return screens;
}

TutorialHints BattleTutorialHints(engine::SceneObject& canvas) {
  TutorialHints hints;
  engine::SceneObject& hand =
      ui::Panel(canvas, "TutorialHand", {{0.5f, 0.3f}, {220.0f, 220.0f}}, procedural::Hand(128))
          .Owner();
  // The fingertip, not the middle of the picture, follows the path.
  hand.GetComponent<engine::UIRect>()->pivot = {procedural::kHandFingertip.x,
                                                1.0f - procedural::kHandFingertip.y};
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "tutorial hand";
  clip->duration = kSweepSec;
  clip->loop = true;
  clip->Track("", engine::AnimatedProperty::RectPosition)
      .Key(0.0f, kSweepFrom)
      .Key(kSweepSec, kSweepTo);
  hand.AddComponent<engine::AnimationPlayer>().clip = std::move(clip);
  hand.SetActive(false);
  hints.hand = &hand;

  engine::TextLabel& hint = ui::Label(canvas, "TutorialHint", "Draw a line to send your soldiers",
                                      {{0.5f, 0.45f}, {1000.0f, 90.0f}}, look::kLabelSize);
  hint.Owner().SetActive(false);
  hints.hint = &hint.Owner();
  return hints;
}

}  // namespace content
