// The battle's pause pop-up: the back key or the HUD's pause button opens it and game time stands
// still, resume goes on, the menu button leaves for the menu, and only the quit button quits,
// with the progress saved; in a web page there is no quit button.
#include "content/PausePopup.h"

#include "enemy/EnemyDraw.h"
#include "engine/InputScript.h"
#include "engine/StateDump.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>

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
  // A press and a release on the object's centre in the next two frames.
  void Tap(const char* name) {
    const glm::vec2 centre = OnScreen(name).first;
    const long press = engine::Time::FrameCount() + 1;
    const std::string at = "[" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + "]";
    std::string error;
    auto script = engine::InputScript::Parse(
        "[{\"frame\": " + std::to_string(press) + ", \"down\": " + at + ", \"touch\": true}, " +
            "{\"frame\": " + std::to_string(press + 1) + ", \"up\": " + at + "}]",
        error);
    ASSERT_TRUE(script) << error;
    Game().SetInputScript(std::move(*script));
    Step(3);
  }
  // The object as laid out this frame, in pixels of the 540 x 960 view: its centre and size.
  std::pair<glm::vec2, glm::vec2> OnScreen(const char* name) {
    Game().Layout().Build(Game().GetWorld());
    const float scale = Game().GetViewport().CanvasScale();
    for (const engine::UIElement& element : Game().Layout().Elements()) {
      if (element.object->name != name) continue;
      const glm::vec2 centre(element.toCanvas * glm::vec3(element.size * 0.5f, 1.0f));
      return {centre * scale, element.size * scale};
    }
    ADD_FAILURE() << "no " << name << " on screen";
    return {};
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

// The HUD's top row, above the far end of the track: a finger-sized button between the wave
// counter and the coins, which a stroke on the track never reaches.
TEST_F(PausePopupTest, ThePauseButtonSitsInTheTopRowAndAPressOnItPauses) {
  StartBattle(4);
  PassTheCardPause();
  const auto [centre, size] = OnScreen("PauseButton");
  EXPECT_GE(size.x, 48.0f);
  EXPECT_GE(size.y, 48.0f);

  const nlohmann::ordered_json dump = engine::DumpState(Game());
  const auto viewportOf = [&dump](const char* name) {
    for (const auto& object : dump["objects"]) {
      if (object["name"] == name) return object["viewport"];
    }
    ADD_FAILURE() << "no " << name << " in the dump";
    return nlohmann::ordered_json();
  };
  const auto button = viewportOf("PauseButton");
  const auto waves = viewportOf("WaveCounter");
  const auto coins = viewportOf("CoinsPanel");
  const float rowHalfHeight = 0.5f * OnScreen("WaveCounter").second.y / 960.0f;
  // Its middle on the row's, and no taller than the row.
  EXPECT_NEAR(button[1].get<float>(), waves[1].get<float>(), 1e-3f);
  EXPECT_LE(0.5f * size.y / 960.0f, rowHalfHeight);
  EXPECT_GT(button[0].get<float>(), waves[0].get<float>());
  EXPECT_LT(button[0].get<float>(), coins[0].get<float>());
  engine::RaycastHit hit;
  const engine::Ray ray = engine::Camera::Main()->ScreenPointToRay(centre, {540.0f, 960.0f});
  EXPECT_FALSE(engine::Physics::Raycast(ray, hit) && hit.collider->Owner().name == "DrawingSurface")
      << "a stroke could start under the pause button";

  Tap("PauseButton");
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(engine::Time::Paused());
}

// A web page is left by the browser, not by the game: its pop-up has no quit button.
TEST_F(PausePopupTest, InAPageThePopUpOffersTheMenuInsteadOfQuit) {
  inPage_ = true;
  StartBattle(4);
  PassTheCardPause();
  PressBack();
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(Game().GetWorld().Find("QuitButton"), nullptr);
  const float resume = OnScreen("ResumeButton").first.y;
  const float menu = OnScreen("MenuButton").first.y;
  EXPECT_LT(menu, resume) << "the menu button is not under resume";
}

TEST_F(PausePopupTest, APressOnThePauseButtonIsNotTheFirstBattlesFirstTouch) {
  StartBattle(1);
  Step(10);
  Tap("PauseButton");
  ASSERT_TRUE(PopupShown());
  Tap("ResumeButton");
  ASSERT_FALSE(PopupShown());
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
