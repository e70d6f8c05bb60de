#include "EngineFixture.h"
#include "engine/Input.h"

namespace {

using BackKey = engine_test::EngineFixture;

// Back in the game: a page or pop-up that takes the key keeps the game running; otherwise the game
// quits at the end of that frame.
TEST_F(BackKey, QuitsUnlessSomethingTakesIt) {
  Start();
  Game().PressBack();
  EXPECT_TRUE(engine::Input::BackPressed());
  engine::Input::ConsumeBack();
  EXPECT_FALSE(engine::Input::BackPressed());
  Step();
  EXPECT_FALSE(Game().QuitRequested()) << "a press before the frame is forgotten by it";

  Game().SetInputSource([this](engine::PointerState&) { Game().PressBack(); });
  Step();
  EXPECT_TRUE(Game().QuitRequested());
}

// A web page is left by the browser: there the back key that nothing takes quits nothing.
TEST_F(BackKey, InAPageNothingQuits) {
  inPage = true;
  Start();
  Game().SetInputSource([this](engine::PointerState&) { Game().PressBack(); });
  Step(3);
  EXPECT_FALSE(Game().QuitRequested());
}

}  // namespace
