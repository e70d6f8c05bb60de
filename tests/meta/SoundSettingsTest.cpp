#include "meta/SoundSettings.h"

#include "engine/Haptics.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/TextLabel.h"
#include "meta/MenuFixture.h"
#include "meta/ProgressKeys.h"

#include <functional>
#include <optional>
#include <string>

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

TEST_F(SoundSettingsTest, EachSwitchKeepsItsOwnKeyAndTurnsOnlyItsOwnThingOff) {
  struct Case {
    const char* button;
    const char* key;
    std::function<engine::TextLabel*(SoundSettings&)> caption;
    const char* offText;
    std::function<bool()> off;
  };
  const Case cases[] = {
      {"SoundButton", progress::kSound.number.name,
       [](SoundSettings& s) { return s.caption.Get(); }, "SOUND OFF",
       [] { return engine::Audio().Muted(); }},
      {"MusicButton", progress::kMusic.number.name,
       [](SoundSettings& s) { return s.musicCaption.Get(); }, "MUSIC OFF",
       [] { return engine::Audio().MusicMuted(); }},
      {"VibrationButton", progress::kVibration.number.name,
       [](SoundSettings& s) { return s.vibrationCaption.Get(); }, "VIBRATION OFF",
       [] { return !engine::Haptics::Enabled(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    StartOver();
    OpenMenu(5);
    Navigation().moveToPopUpUI(0);
    for (const Case& each : cases) EXPECT_FALSE(each.off()) << each.key << " starts on";
    Named(c.button)->GetComponent<engine::Button>()->Click();
    for (const Case& each : cases) {
      const bool same = std::string(each.key) == c.key;
      EXPECT_EQ(each.off(), same) << each.key;
      EXPECT_EQ(Game().Prefs().GetInt(each.key, -1), same ? 0 : -1) << each.key;
    }
    EXPECT_EQ(c.caption(Sound())->text, c.offText);
    Named(c.button)->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(c.off());
    EXPECT_EQ(Game().Prefs().GetInt(c.key, -1), 1);
  }
}

}  // namespace
