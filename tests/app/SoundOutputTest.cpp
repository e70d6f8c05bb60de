// Sound as a player hears it. Without an audio device the terminal shows the game's one line
// about it and nothing of the sound libraries. With OpenAL Soft's wave-file back end in place of
// a device, a battle played by the bot in real time is written to a file, and each of the sounds
// it played is heard there at the moment it was played.
#include "battle/GameManager.h"
#include "bot/Autoplay.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/SoundSource.h"
#include "meta/ProgressKeys.h"
#include "meta/SoundSettings.h"
#include "support/WindowedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// An OpenAL Soft configuration file of the test's own, chosen through ALSOFT_CONF.
void WriteOpenAlConfig(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

TEST(SoundOutput, WithoutAnAudioDeviceTheTerminalShowsOneLineAboutSound) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  // ALSA is asked for a device that no machine has, and says so loudly on its way down.
  WriteOpenAlConfig(dir / "alsoft.conf",
                    "[general]\ndrivers = alsa\n[alsa]\ndevice = line-legion-no-such-device\n");
  ASSERT_EQ(RunInWindow("--frames 10 --data-dir " + (dir / "data").string(), "", dir / "log",
                        "ALSOFT_CONF=" + (dir / "alsoft.conf").string() + " ALSOFT_LOGLEVEL="),
            0)
      << ReadText(dir / "log");
  std::istringstream log(ReadText(dir / "log"));
  int aboutSound = 0;
  for (std::string line; std::getline(log, line);) {
    EXPECT_EQ(line.find("ALSA"), std::string::npos) << line;
    EXPECT_EQ(line.find("AL lib"), std::string::npos) << line;
    if (line.find("sound") != std::string::npos) ++aboutSound;
  }
  EXPECT_EQ(aboutSound, 1) << ReadText(dir / "log");
}

// 16-bit samples of a wave file, mixed down to one channel, in -1..1.
struct WaveFile {
  int rate = 0;
  std::vector<float> samples;

  static WaveFile Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WaveFile wave;
    const auto u16 = [&bytes](std::size_t at) {
      return static_cast<int>(static_cast<std::uint8_t>(bytes[at]) |
                              static_cast<std::uint8_t>(bytes[at + 1]) << 8);
    };
    const auto u32 = [&](std::size_t at) {
      return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
      ADD_FAILURE() << file << " is not a wave file";
      return wave;
    }
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
      const std::string id = bytes.substr(at, 4);
      const std::size_t size = std::min<std::size_t>(u32(at + 4), bytes.size() - at - 8);
      if (id == "fmt ") {
        channels = u16(at + 10);
        wave.rate = static_cast<int>(u32(at + 12));
        bits = u16(at + 22);
      } else if (id == "data" && channels > 0 && bits == 16) {
        const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
        wave.samples.resize(frames);
        for (std::size_t frame = 0; frame < frames; ++frame) {
          float sum = 0.0f;
          for (int channel = 0; channel < channels; ++channel) {
            const auto value =
                static_cast<std::int16_t>(u16(at + 8 + (frame * channels + channel) * 2));
            sum += static_cast<float>(value) / 32768.0f;
          }
          wave.samples[frame] = sum / static_cast<float>(channels);
        }
      }
      at += 8 + size + (size & 1);
    }
    EXPECT_EQ(bits, 16) << "the configuration asks for 16-bit samples";
    return wave;
  }

  // The loudest 10 ms of [from, to) seconds, as a root mean square.
  float Loudest(double from, double to) const {
    const std::size_t block = static_cast<std::size_t>(rate / 100);
    float loudest = 0.0f;
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * rate);
    const auto last = std::min(samples.size(), static_cast<std::size_t>(std::max(0.0, to) * rate));
    for (std::size_t start = first; start + block <= last; start += block / 2) {
      double sum = 0.0;
      for (std::size_t i = start; i < start + block; ++i) sum += samples[i] * samples[i];
      loudest = std::max(loudest, static_cast<float>(std::sqrt(sum / block)));
    }
    return loudest;
  }
};

// A sound plays out within this long of its frame: the back end mixes in short periods.
constexpr double kLatency = 0.06;
constexpr double kListen = 0.25;    // seconds after a play in which it must be heard
constexpr float kAudible = 0.01f;   // about -40 dB of full scale
constexpr float kSilent = 0.0005f;  // what the file holds before anything plays

// A battle played by the bot in real time, with its sound written to a wave file: the file, and
// when each sound was seen to start, by clip (wall seconds).
struct RecordedBattle {
  WaveFile wave;
  std::map<std::string, std::vector<double>> plays;
};

// OpenAL Soft reads its configuration once a process, so every recording goes to the same file.
const TempDir& RecordingDir() {
  static const TempDir dir;
  return dir;
}

RecordedBattle RecordBattle(bool musicOn, bool soundOn, int frames) {
  const TempDir& dir = RecordingDir();
  std::filesystem::remove_all(dir / "data");
  std::filesystem::create_directories(dir / "data");
  WriteOpenAlConfig(dir / "alsoft.conf",
                    "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                    "frequency = 44100\n[wave]\nfile = " +
                        (dir / "battle.wav").string() + "\n");
  setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);

  constexpr double kFrameTime = 1.0 / 60.0;
  RecordedBattle recorded;
  {
    engine::EngineSettings settings;
    settings.dataDir = dir / "data";
    settings.seed = 3;
    settings.sound = true;
    const auto opened = std::chrono::steady_clock::now();
    engine::Engine engine(settings, content::GameScenes());
    EXPECT_EQ(dynamic_cast<engine::SilentAudio*>(&engine.GetAudio()), nullptr)
        << "the wave back end did not open";
    engine.Prefs().SetInt(progress::kLevel.name, 2);
    engine.Prefs().SetInt(progress::kMusic.number.name, musicOn ? 1 : 0);
    engine.Start(*engine.BuildList().Find("Battle"));
    engine.GetAudio().SetMuted(!soundOn);  // as the menu's Sound switch leaves it
    Autoplay bot(engine);
    engine.SetInputSource([&bot](engine::PointerState& pointer) { bot.Drive(pointer); });
    // Frames in real time, so that the file's timeline is the battle's.
    std::size_t seen = engine.GetAudio().Played().size();
    for (int frame = 1; frame <= frames; ++frame) {
      std::this_thread::sleep_until(opened + std::chrono::duration<double>(frame * kFrameTime));
      const double at =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
      engine.RunFrame(kFrameTime);
      // A play that its source stopped within the same frame (a pool filling itself) is silent.
      const auto& played = engine.GetAudio().Played();
      seen = std::min(seen, played.size());  // the record forgets its oldest half when full
      for (; seen < played.size(); ++seen) {
        const auto* source =
            dynamic_cast<const engine::SoundSource*>(engine::Object::Resolve(played[seen].source));
        // The music, which plays throughout, is heard or not as a whole.
        if (source != nullptr && !source->music && engine.GetAudio().IsPlaying(*source)) {
          recorded.plays[played[seen].ClipName()].push_back(at);
        }
      }
    }
    engine.Shutdown();
  }  // the device closes, and the file's header gets its length
  unsetenv("ALSOFT_CONF");
  recorded.wave = WaveFile::Read(dir / "battle.wav");
  return recorded;
}

double FirstPlay(const RecordedBattle& recorded) {
  double first = 1e9;
  for (const auto& [clip, times] : recorded.plays) first = std::min(first, times.front());
  return first;
}

TEST(SoundOutput, EverySoundOfABattleIsHeardWhenItPlaysAndNoMusicWithMusicOff) {
#if defined(LL_ADDRESS_SANITIZER)
  // The file's timeline is the mixer's real time: a sanitized battle runs too slowly beside it,
  // on a busy machine, for a sound to land where its play was seen. The optimised build checks it.
  GTEST_SKIP() << "the battle must run in real time, which the sanitizers do not allow";
#endif
  constexpr int kFrames = 60 * 14;  // the first card pick, the first waves and the first kills
  const RecordedBattle recorded = RecordBattle(false, true, kFrames);
  const WaveFile& wave = recorded.wave;
  const auto& plays = recorded.plays;
  ASSERT_EQ(wave.rate, 44100);
  ASSERT_GE(plays.size(), 3u) << "the card pick, the wave's chime and the kills";
  const double first = FirstPlay(recorded);
  ASSERT_GT(first, 0.3) << "no sound effect should play in the battle's first moments";
  EXPECT_LT(wave.Loudest(0.0, first - 0.05), kSilent)
      << "the file is not quiet before any sound effect: music with Music off?";
  // Where it can, a sound is heard at a play of its own, with no other sound started around it.
  const auto alone = [&plays](const std::string& clip, double at) {
    for (const auto& [other, times] : plays) {
      if (other == clip) continue;
      for (double t : times) {
        if (t > at - 2.0 * kListen && t < at + kLatency + kListen) return false;
      }
    }
    return true;
  };
  for (const auto& [clip, times] : plays) {
    const std::string& name = clip;  // a lambda may not capture a structured binding in clang 14
    const auto found =
        std::find_if(times.begin(), times.end(), [&](double t) { return alone(name, t); });
    const double at = found != times.end() ? *found : times.front();
    SCOPED_TRACE(clip + ", played " + std::to_string(times.size()) + " times, heard at " +
                 std::to_string(at) + (found != times.end() ? " alone" : " with others"));
    EXPECT_GT(wave.Loudest(at, at + kLatency + kListen), kAudible);
  }
}

TEST(SoundOutput, TheMusicIsHeardWhileABattleRunsWithTheSoundEffectsOff) {
#if defined(LL_ADDRESS_SANITIZER)
  GTEST_SKIP() << "the battle must run in real time, which the sanitizers do not allow";
#endif
  constexpr int kFrames = 60 * 4;
  const RecordedBattle recorded = RecordBattle(true, false, kFrames);
  ASSERT_EQ(recorded.wave.rate, 44100);
  const double first = FirstPlay(recorded);
  ASSERT_GT(first, 0.3);
  EXPECT_GT(recorded.wave.Loudest(kLatency, first), kAudible) << "before any sound effect";
  // Every stretch of a beat at the slowest tempo holds some of it, the card pause's duck included.
  constexpr double kStretch = 0.6;
  for (double at = kLatency; at + kStretch < kFrames / 60.0; at += kStretch) {
    EXPECT_GT(recorded.wave.Loudest(at, at + kStretch), kAudible) << "at " << at << " s";
  }
}

}  // namespace
