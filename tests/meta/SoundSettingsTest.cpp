/*
 * Checks that the stored "Sound" number decides whether audio is muted and which icon shows when
 * the menu starts, and that the sound button changes audio, store and caption together. The tests
 * open the menu at level 5, which keeps it from jumping to the first battle.
 */
#include "meta/SoundSettings.h"

#include "engine/audio/AudioBackend.h"
#include "engine/ui/TextLabel.h"
#include "meta/MenuFixture.h"

#include <optional>

namespace {

class SoundSettingsTest : public MenuFixture {
 protected:
  SoundSettings& Sound() { return *Named("SoundSettings")->GetComponent<SoundSettings>(); }
};

TEST_F(SoundSettingsTest, TheStoredChoiceReachesTheAudioAsTheMenuStarts) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  // Only a stored 0 means off; a missing key and any other number tried here, even 7, mean on.
  for (const Case& c : {Case{std::nullopt, true}, Case{0, false}, Case{1, true}, Case{7, true}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
    StartOver();
    if (c.stored) StoredProgress().SetInt("Sound", *c.stored);
    engine::Audio().SetMuted(c.on);  // the opposite, as an earlier scene might have left it
    OpenMenu(5);
    EXPECT_EQ(engine::Audio().Muted(), !c.on);
    EXPECT_EQ(Named("SoundOnIcon")->ActiveSelf(), c.on);
    EXPECT_EQ(Named("SoundOffIcon")->ActiveSelf(), !c.on);
  }
}

TEST_F(SoundSettingsTest, TheSwitchTurnsSoundOffAndOnAndIsKept) {
  OpenMenu(5);
  Step();
  // The popup is opened first, so the button is clicked where a player would find it.
  Navigation().moveToPopUpUI(0);
  Named("SoundButton")->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(engine::Audio().Muted());
  EXPECT_EQ(Game().Prefs().GetInt("Sound", -1), 0);
  EXPECT_EQ(Sound().caption->text, "SOUND OFF");

  // The next menu (after a battle, say) keeps it off.
  Navigation().moveToScene("Menu");
  // Sound() searches again after this frame, so the checks below use the new menu's component.
  Step();
  EXPECT_TRUE(engine::Audio().Muted());
  Sound().ToggleSound();
  EXPECT_FALSE(engine::Audio().Muted());
  EXPECT_EQ(Game().Prefs().GetInt("Sound", -1), 1);
  EXPECT_EQ(Sound().caption->text, "SOUND ON");
}

}  // namespace
