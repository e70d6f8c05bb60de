// The music of the scenes: the menu's loop and the battle's, which rises to the boss's loop while a
// boss is on the field, ducks under a card pause, falls silent at once under the pause pop-up's
// pause and when the player switches away, and keeps to the Music switch, not the Sound one.
#include "content/MusicPlayer.h"

#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "hud/BossLifeBar.h"
#include "meta/ProgressKeys.h"
#include "meta/SoundSettings.h"
#include "support/GameFixture.h"

#include <cmath>

namespace {

class MusicPlayerTest : public GameFixture {
 protected:
  content::MusicPlayer& Music() {
    content::MusicPlayer* player = Game().GetWorld().FindComponent<content::MusicPlayer>();
    EXPECT_NE(player, nullptr);
    return *player;
  }
  std::string Playing() {
    const engine::SoundSource& source = *Music().source;
    return source.IsPlaying() ? source.clip->name : "nothing";
  }
  // Past the first level, which opens on its own lesson rather than the menu or a card pause.
  void StartPlaying(const char* scene) {
    StoredProgress().SetInt("Levels", 2);
    StartScene(scene);
  }
  // Frames enough for any fade to end.
  void Settle() { Step(static_cast<int>(std::ceil(60.0f / content::MusicPlayer::kFadePerSecond))); }
};

TEST_F(MusicPlayerTest, EachSceneLoopsItsOwnMusicWhichIsNotSoundEffects) {
  StartPlaying("Menu");
  Step(2);
  EXPECT_EQ(Playing(), "menu music");
  EXPECT_TRUE(Music().source->loop);
  EXPECT_TRUE(Music().source->music);

  Game().RequestLoad(*Game().BuildList().Find("Battle"));
  Step(2);
  EXPECT_EQ(Playing(), "battle music");
  // Whole bars of sixteenths, so that the end meets the start in time.
  const auto& samples = Music().source->clip->samples;
  const int sixteenth = static_cast<int>(std::lround(60.0 * 44100 / (128.0 * 4)));
  EXPECT_EQ(samples.size() % sixteenth, 0u);
  EXPECT_EQ(samples.size() / sixteenth % 16, 0u);
}

TEST_F(MusicPlayerTest, TheBattleMusicRisesWhileABossIsOnTheField) {
  StartPlaying("Battle");
  PassTheCardPause();
  Step();
  EXPECT_EQ(Playing(), "battle music");
  engine::SceneObject& boss = engine::CreateObject("BossStandIn");
  boss.AddComponent<BossLifeBar>();
  Step();
  EXPECT_EQ(Playing(), "boss music");
  boss.SetActive(false);
  Step();
  EXPECT_EQ(Playing(), "battle music");
}

TEST_F(MusicPlayerTest, ItDucksUnderACardPauseAndStopsAtOnceWhenPausedOrPutAway) {
  StartPlaying("Battle");
  PassTheCardPause();
  Settle();
  EXPECT_FLOAT_EQ(Music().source->volume, 1.0f);

  engine::Time::SetScale(0.0f);  // as the card pause does
  Step();
  EXPECT_GT(Music().source->volume, content::MusicPlayer::kDuckedLevel) << "a duck fades";
  Settle();
  EXPECT_FLOAT_EQ(Music().source->volume, content::MusicPlayer::kDuckedLevel);
  engine::Time::SetScale(1.0f);
  Settle();

  engine::Time::SetPaused(true);
  Step();
  EXPECT_FLOAT_EQ(Music().source->volume, 0.0f);
  EXPECT_EQ(Playing(), "battle music") << "held silently, so that it goes on where it was";
  engine::Time::SetPaused(false);
  Settle();
  EXPECT_FLOAT_EQ(Music().source->volume, 1.0f);

  Game().SetSuspended(true);
  EXPECT_TRUE(engine::Audio().Silenced());
  Game().SetSuspended(false);
  EXPECT_FALSE(engine::Audio().Silenced());
}

TEST_F(MusicPlayerTest, TheStoredMusicChoiceMutesOnlyTheMusic) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "music on" : "music off");
    StartOver();
    StoredProgress().SetInt(progress::kMusic.number.name, on ? 1 : 0);
    engine::Audio().SetMuted(false);
    StartScene("Battle");  // straight in, without the menu's settings
    Step();
    EXPECT_EQ(engine::Audio().MusicMuted(), !on);
    EXPECT_FALSE(engine::Audio().Muted());
  }
}

}  // namespace
