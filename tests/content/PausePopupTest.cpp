// The battle's pause pop-up: the back key opens it and game time stands still, resume goes on,
// the menu button leaves for the menu, and only the quit button quits, with the progress saved.
#include "content/PausePopup.h"

#include "enemy/EnemyDraw.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

class PausePopupTest : public GameFixture {
 protected:
  // A battle past the first level, its back key pressed in the frames the test asks for.
  void StartBattle(int level) {
    StoredProgress().SetInt("Levels", level);
    StartScene("Battle");
    Game().SetInputSource([this](engine::PointerState& pointer) {
      pointer.BeginFrame();
      if (back_) Game().PressBack();
      back_ = false;
    });
  }
  void PressBack() {
    back_ = true;
    Step();
  }
  bool PopupShown() { return Game().GetWorld().Find("PausePopup") != nullptr; }
  void Click(const char* name) {
    engine::SceneObject* button = Game().GetWorld().Find(name);
    ASSERT_NE(button, nullptr) << name;
    button->GetComponent<engine::Button>()->Click();
  }

 private:
  bool back_ = false;
};

TEST_F(PausePopupTest, TheBackKeyPausesAndResumesWithoutQuitting) {
  StartBattle(4);
  PassTheCardPause();
  Step(30);
  ASSERT_FALSE(PopupShown());

  PressBack();
  EXPECT_TRUE(PopupShown());
  const double pausedAt = engine::Time::Now();
  Step(120);
  EXPECT_EQ(engine::Time::Now(), pausedAt) << "game time went on under the pop-up";

  PressBack();  // on the open pop-up, the back key resumes as its button does
  EXPECT_FALSE(PopupShown());
  Step(60);
  EXPECT_GT(engine::Time::Now(), pausedAt + 0.9);

  PressBack();
  Click("ResumeButton");
  EXPECT_FALSE(PopupShown());
  Step();
  EXPECT_FALSE(Game().QuitRequested());
}

// A card picked just before the pause sets the battle going again two real seconds later; the
// pause holds it until the player resumes.
TEST_F(PausePopupTest, ACardPauseEndingUnderThePopUpWaitsForResume) {
  StartBattle(4);
  EnemyDraw* director = Game().GetWorld().FindComponent<EnemyDraw>();
  for (int frame = 0; frame < kPauseFrames && engine::Time::Scale() != 0.0f; ++frame) Step();
  ASSERT_EQ(engine::Time::Scale(), 0.0f);
  director->NoWaitNeeded(engine::PointerEvent{});
  PressBack();
  const double pausedAt = engine::Time::Now();
  Step(kPauseFrames);
  EXPECT_EQ(engine::Time::Scale(), 1.0f) << "the card pause is over";
  EXPECT_EQ(engine::Time::Now(), pausedAt);
  Click("ResumeButton");
  Step(30);
  EXPECT_GT(engine::Time::Now(), pausedAt);
}

// The first battle waits for the player's first touch; a press on the pop-up is not one.
TEST_F(PausePopupTest, APressOnThePopUpIsNotTheFirstBattlesFirstTouch) {
  StartBattle(1);
  Step(10);
  PressBack();
  Game().SetInputSource([](engine::PointerState& pointer) {
    pointer.BeginFrame();
    pointer.down = pointer.held = true;
    pointer.touchCount = 1;
  });
  Step();
  Click("ResumeButton");
  Game().SetInputSource([](engine::PointerState& pointer) { pointer = engine::PointerState{}; });
  Step(120);
  EXPECT_EQ(Game().GetWorld().FindComponent<EnemyDraw>()->wave, 0) << "the battle began";
}

TEST_F(PausePopupTest, TheMenuButtonLeavesForTheMenuRunning) {
  StartBattle(4);
  PassTheCardPause();
  PressBack();
  Click("MenuButton");
  Step();
  EXPECT_EQ(SceneName(), "Menu");
  EXPECT_FALSE(engine::Time::Paused());
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_FALSE(Game().QuitRequested());
}

TEST_F(PausePopupTest, OnlyTheQuitButtonQuitsAndTheProgressIsSaved) {
  StartBattle(4);
  PassTheCardPause();
  Game().Prefs().SetInt("Coins", 12);  // earned and not yet flushed
  PressBack();
  EXPECT_FALSE(Game().QuitRequested());
  Click("QuitButton");
  Step();
  ASSERT_TRUE(Game().QuitRequested());
  Game().Shutdown();  // as the run loop does once the game has asked to quit
  std::ifstream file(dataDir_.Path() / "preferences.json");
  const nlohmann::json saved = nlohmann::json::parse(file);
  EXPECT_EQ(saved["Coins"], 12);
  EXPECT_EQ(saved["Levels"], 4);
}

}  // namespace
