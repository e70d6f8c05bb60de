#include "content/BattleScreens.h"

#include "content/BattleFeedback.h"
#include "content/Confetti.h"
#include "content/GameScenes.h"
#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sprites.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationPlayer.h"
#include "meta/ChangeScene.h"

#include <memory>

namespace content {
namespace {

constexpr int kEndScreenSortOrder = 6;  // over the battle's UI and its cards
const glm::vec4 kRewardPanel{0.08f, 0.1f, 0.2f, 1.0f};
const glm::vec4 kDefeatRed{1.0f, 0.35f, 0.3f, 1.0f};
const glm::vec2 kRewardPanelSize{820.0f, 460.0f};
const glm::vec2 kBalanceSize{420.0f, 120.0f};
// Long enough to watch the reward add up, short enough to be over before a quick tap on "Next".
constexpr float kRewardCountSec = 1.2f;

// One main button leads on, big and green, right under the reward; the other choices are smaller
// and grey below it, so that the way on reads at a glance.
struct ButtonStyle {
  glm::vec2 size;
  glm::vec4 colour;
  float captionSize;
};
const ButtonStyle kMainButton{{680.0f, 200.0f}, look::kButtonGreen, look::kButtonTextSize};
const ButtonStyle kSecondaryButton{{520.0f, 120.0f}, look::kButtonGrey, 56.0f};
constexpr float kMainButtonRow = 0.3f;  // share of the screen's height
constexpr float kSecondaryRows[] = {0.18f, 0.08f};

// The hand sweeps from left to right across the player's half, as a finger drawing a line does.
constexpr float kSweepSec = 1.6f;
const glm::vec2 kSweepFrom{-300.0f, 0.0f};
const glm::vec2 kSweepTo{300.0f, 0.0f};

engine::SceneObject& Screen(engine::SceneObject& canvas, const char* name) {
  engine::SceneObject& screen = ui::Dim(canvas, name, look::kEndScreenDim).Owner();
  screen.SetActive(false);
  return screen;
}

engine::TextLabel& RewardCoins(engine::SceneObject& panel, const char* name, glm::vec2 anchor) {
  engine::TextLabel& coins = ui::Balance(panel, name, procedural::Coin(96), {anchor, kBalanceSize});
  CountingCoins(coins, kRewardCountSec);
  return coins;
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

// A button bound to one navigation action, centred at `row`.
template <class Action>
void NavigationButton(engine::SceneObject& screen, const char* name, const char* caption,
                      const ButtonStyle& style, float row, ChangeScene& navigation, Action action,
                      const char* description) {
  ui::CaptionButton(screen, name, caption, {{0.5f, row}, style.size}, style.colour,
                    style.captionSize)
      .onClick.push_back(engine::Bind(navigation, action, description));
}

void MenuButton(engine::SceneObject& screen, float row, ChangeScene& navigation) {
  NavigationButton(
      screen, "MenuButton", "MENU", kSecondaryButton, row, navigation,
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
  screens.coins.push_back(&RewardCoins(rewards, "CoinsWon", {0.55f, 0.25f}));
  NavigationButton(
      win, "NextButton", "NEXT", kMainButton, kMainButtonRow, navigation,
      [](ChangeScene& change) { change.moveToSceneLedger(BattleBuildIndex); },
      "ChangeScene.moveToSceneLedger(3)");
  NavigationButton(
      win, "CollectAgainButton", "COLLECT AGAIN", kSecondaryButton, kSecondaryRows[0], navigation,
      [](ChangeScene& change) { change.moveToSceneAd(MenuBuildIndex); },
      "ChangeScene.moveToSceneAd(0)");
  MenuButton(win, kSecondaryRows[1], navigation);
  if (engine::Engine::Current().PlaysLookEffects()) AddConfetti(win);
  screens.win = &win;

  engine::SceneObject& lose = Screen(canvas, "LoseScreen");
  ui::Label(lose, "Title", "DEFEAT", {{0.5f, 0.8f}, {1000.0f, 200.0f}}, look::kTitleSize,
            kDefeatRed);
  ui::Label(lose, "Reason", "The enemy reached your side", {{0.5f, 0.73f}, {1000.0f, 70.0f}},
            look::kSmallLabelSize);
  engine::SceneObject& kept = RewardPanel(lose, "Coins kept");
  screens.coins.push_back(&RewardCoins(kept, "CoinsKept", {0.55f, 0.45f}));
  NavigationButton(
      lose, "RetryButton", "RETRY", kMainButton, kMainButtonRow, navigation,
      [](ChangeScene& change) { change.moveToSceneLedger(BattleBuildIndex); },
      "ChangeScene.moveToSceneLedger(3)");
  MenuButton(lose, kSecondaryRows[0], navigation);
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
  // The sweep covers 600 units in 1.6 seconds. The last key differs from the first, so each loop
  // jumps back to the left instead of gliding there.
  clip->Track("", engine::AnimatedProperty::RectPosition)
      .Key(0.0f, kSweepFrom)
      .Key(kSweepSec, kSweepTo);
  hand.AddComponent<engine::AnimationPlayer>().clip = std::move(clip);
  hand.SetActive(false);
  hints.hand = &hand;

  // The words are a sibling of the hand, not its child, so the sweep does not carry them along.
  // Each has to be shown and hidden separately.
  engine::TextLabel& hint = ui::Label(canvas, "TutorialHint", "Draw a line to send your soldiers",
                                      {{0.5f, 0.45f}, {1000.0f, 90.0f}}, look::kLabelSize);
  hint.Owner().SetActive(false);
  hints.hint = &hint.Owner();
  return hints;
}

}  // namespace content
