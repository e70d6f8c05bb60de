// The menu's quit pop-up: on the desktop the back key on the home page asks before quitting, the
// back key again or the pop-up's back button closes it, and its quit button quits; in a web page
// the back key on the home page does nothing.
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "support/GameFixture.h"

namespace {

class QuitPopupTest : public GameFixture {
 protected:
  void StartMenu() {
    StoredProgress().SetInt("Levels", 3);  // past the first battle, so the menu stays
    StartScene("Menu");
    Game().SetInputSource([this](engine::PointerState& pointer) {
      pointer.BeginFrame();
      if (back_) Game().PressBack();
      back_ = false;
    });
    Step(2);
  }
  void PressBack() {
    back_ = true;
    Step();
  }
  bool Shown(const char* name) { return Game().GetWorld().Find(name) != nullptr; }
  void Click(const char* name) {
    engine::SceneObject* button = Game().GetWorld().Find(name);
    ASSERT_NE(button, nullptr) << name;
    button->GetComponent<engine::Button>()->Click();
    Step();
  }

 private:
  bool back_ = false;
};

TEST_F(QuitPopupTest, TheBackKeyOnTheHomePageAsksBeforeQuitting) {
  StartMenu();
  ASSERT_TRUE(Shown("HomePage"));
  ASSERT_FALSE(Shown("QuitPopup"));

  PressBack();
  EXPECT_TRUE(Shown("QuitPopup"));
  PressBack();
  EXPECT_FALSE(Shown("QuitPopup")) << "the back key again did not close it";

  PressBack();
  Click("StayButton");
  EXPECT_FALSE(Shown("QuitPopup"));
  EXPECT_TRUE(Shown("HomePage"));
  EXPECT_FALSE(Game().QuitRequested());

  PressBack();
  Click("QuitButton");
  EXPECT_TRUE(Game().QuitRequested());
}

TEST_F(QuitPopupTest, InAPageTheBackKeyOnTheHomePageDoesNothing) {
  inPage_ = true;
  StartMenu();
  PressBack();
  PressBack();
  EXPECT_FALSE(Shown("QuitPopup"));
  EXPECT_TRUE(Shown("HomePage"));
  EXPECT_FALSE(Game().QuitRequested());
}

}  // namespace
