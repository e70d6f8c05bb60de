#include "meta/FrameRateSwitch.h"

#include "MenuFixture.h"
#include "meta/ProgressKeys.h"

namespace {

class FrameRateSwitchTest : public MenuFixture {
 protected:
  bool LabelShown() { return Named("FrameRate")->ActiveSelf(); }
  const std::string& Caption() {
    return Named("FrameRateSwitch")->GetComponent<FrameRateSwitch>()->caption->text;
  }
};

// Off for a new player; the settings switch turns it on, and the choice outlives the scene.
TEST_F(FrameRateSwitchTest, TheSettingsSwitchShowsTheLabelAndTheChoiceIsKept) {
  OpenMenu(3);
  Step();
  EXPECT_FALSE(LabelShown());
  EXPECT_EQ(Caption(), "FPS OFF");

  Named("FrameRateButton")->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(LabelShown());
  EXPECT_EQ(Caption(), "FPS ON");
  EXPECT_EQ(Game().Prefs().GetInt(progress::kShowFps.number.name, 0), 1);

  StartScene("Battle");
  Step();
  EXPECT_TRUE(LabelShown()) << "the battle forgot the choice";
}

}  // namespace
