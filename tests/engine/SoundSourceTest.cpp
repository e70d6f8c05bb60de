// Sound sources against the silent backend, whose record of plays and clip-length timing stand in
// for listening; and one check that OpenAL plays a clip when the machine has an output device.
#include "EngineFixture.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/OpenAlAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace engine_test {
namespace {

using engine::SceneObject;
using engine::SoundSource;

// Builds a 440 Hz sine tone of the given length. Its peak of 8000 lies well within the 16-bit
// range, so the cast of each sample cannot overflow, and a fractional sample count is cut down to
// a whole one.
engine::SoundClipHandle MakeClip(std::string name, double seconds) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->name = std::move(name);
  const auto count = static_cast<std::size_t>(seconds * engine::SoundClip::kSampleRate);
  for (std::size_t i = 0; i < count; ++i) {
    const double phase =
        2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / engine::SoundClip::kSampleRate;
    clip->samples.push_back(static_cast<std::int16_t>(8000.0 * std::sin(phase)));
  }
  return clip;
}

// "frame clip source", one line per play, so that a whole record compares at once.
Log Lines(const std::vector<engine::PlayedSound>& played) {
  Log lines;
  for (const auto& each : played) {
    // Gives lines such as "3 beep Speaker/Cone#SoundSource", where the number is the frame in
    // which the play was asked for.
    lines.push_back(std::to_string(each.frame) + " " + each.ClipName() + " " + each.SourceName());
  }
  return lines;
}

// Runs sound sources against a backend the test holds itself, so that its record and voices can be
// inspected. The fixture owns the backends, and listening_ only remembers which one is installed.
class SoundSources : public EngineFixture {
 protected:
  static constexpr double kClipSeconds = 0.1;  // six frames

  // A fresh engine with a fresh silent backend installed over whatever the engine installed.
  void StartListening() {
    // Must come first: on a second call in the same test the previous silent backend is still
    // installed, and replacing silent_ below destroys it.
    Unlisten();
    Start();
    silent_ = std::make_unique<engine::SilentAudio>();
    Listen(*silent_);
  }

  // Only once the engine is up, so that this backend takes over from the engine's.
  void Listen(engine::AudioBackend& backend) {
    engine::InstallAudio(backend);
    listening_ = &backend;
  }

  void Unlisten() {
    // The check lets this be called before anything was installed and again after it was removed,
    // as happens at the first StartListening and in TearDown.
    if (listening_) engine::UninstallAudio(*listening_);
    listening_ = nullptr;
  }

  void TearDown() override {
    // The backend is removed before the base class tears down. The backend objects themselves are
    // members and live until the fixture is destroyed, which GoogleTest does after TearDown.
    Unlisten();
    EngineFixture::TearDown();
  }

  // Needs an earlier StartListening, since silent_ is null until then. The OpenAL test goes
  // through device instead.
  engine::SilentAudio& audio() { return *silent_; }

  // Runs frames and hands the backend each frame's clock, as the engine does as a frame begins;
  // the same values handed twice change nothing.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      // Comes after Step so that the backend sees the frame number and time just reached; after
      // Run(3), a play is recorded under frame 3.
      audio().Update(Frame(), Game().GetClock().realTime);
    }
  }

  SoundSource& AddSource(SceneObject& object, bool loop = false) {
    // The clip and loop flag are set after the component has been added. A source that is to play
    // on enable therefore needs its object inactive at this point, or it could be enabled before
    // it has a clip.
    SoundSource& source = object.AddComponent<SoundSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
  }

  engine::SoundClipHandle clip = MakeClip("beep", kClipSeconds);
  std::unique_ptr<engine::AudioBackend> device;  // outlives TearDown, so is uninstalled first

 private:
  std::unique_ptr<engine::SilentAudio> silent_;
  engine::AudioBackend* listening_ = nullptr;
};

TEST_F(SoundSources, PlayIsRecordedWithFrameClipAndSource) {
  StartListening();
  Run(3);
  SoundSource& source = AddSource(engine::CreateObject("Speaker").AddChild("Cone"));
  source.Play();

  EXPECT_EQ(Lines(audio().Played()), (Log{"3 beep Speaker/Cone#SoundSource"}));
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SoundSources, PlayingAgainStartsTheClipOver) {
  StartListening();
  SoundSource& source = AddSource(engine::CreateObject("Speaker"));
  source.Play();
  Run(4);
  // The clip lasts six frames. The first play would end at frame 6, while the restart at frame 4
  // moves the end to frame 10, so the source still plays at frame 8 and has stopped by frame 11.
  source.Play();
  Run(4);  // past the end of the first play
  EXPECT_TRUE(source.IsPlaying());
  Run(3);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Lines(audio().Played()),
            (Log{"0 beep Speaker#SoundSource", "4 beep Speaker#SoundSource"}));
}

TEST_F(SoundSources, PlayDoesNothingWithoutAClipOrWhileNotLive) {
  struct Case {
    const char* name;
    std::function<void(SoundSource&)> prepare;
  };
  const Case cases[] = {
      {"no clip", [](SoundSource& s) { s.clip = nullptr; }},
      {"object inactive", [](SoundSource& s) { s.Owner().SetActive(false); }},
      {"component disabled", [](SoundSource& s) { s.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting anew for each case gives an empty record, so a play seen below can only come from
    // this case.
    StartListening();
    SoundSource& source = AddSource(engine::CreateObject("Speaker"));
    c.prepare(source);
    source.Play();
    // Such a play leaves no record at all, unlike a muted one, which is recorded.
    EXPECT_TRUE(audio().Played().empty());
    EXPECT_FALSE(source.IsPlaying());
  }
}

TEST_F(SoundSources, HowLongASoundLasts) {
  struct Case {
    const char* name;
    bool loop;
    std::function<void(SoundSource&)> midway;  // three frames in, half way through the clip
    bool playingRightAfter;
    bool playingAfterTwiceTheClip;
  };
  // A null midway means the sound is left alone. The muting case calls audio() only when it runs,
  // so it reaches the backend made for that case and not one from an earlier pass.
  const Case cases[] = {
      {"a one-shot ends with its clip", false, nullptr, true, false},
      {"a loop outlasts its clip", true, nullptr, true, true},
      {"stop ends a loop", true, [](SoundSource& s) { s.Stop(); }, false, false},
      {"disabling ends a loop", true, [](SoundSource& s) { s.SetEnabled(false); }, false, false},
      {"deactivating ends a loop", true, [](SoundSource& s) { s.Owner().SetActive(false); }, false,
       false},
      {"muting silences without stopping", false, [this](SoundSource&) { audio().SetMuted(true); },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartListening();
    SoundSource& source = AddSource(engine::CreateObject("Speaker"), c.loop);
    source.Play();
    Run(3);
    // Makes sure the sound was under way, so that silence right after midway is the work of
    // midway.
    ASSERT_TRUE(source.IsPlaying());
    // Calling an empty std::function throws, hence the test before the call.
    if (c.midway) c.midway(source);
    EXPECT_EQ(source.IsPlaying(), c.playingRightAfter);
    // Three frames and nine more make twelve, twice the six-frame clip, which is long enough to
    // tell a loop from a one-shot.
    Run(9);
    EXPECT_EQ(source.IsPlaying(), c.playingAfterTwiceTheClip);
  }
}

TEST_F(SoundSources, PlayOnEnablePlaysEachTimeTheObjectIsActivated) {
  for (const bool playOnEnable : {true, false}) {
    SCOPED_TRACE(playOnEnable ? "play on enable" : "no play on enable");
    StartListening();
    SceneObject& speaker = engine::CreateObject("Speaker");
    // Inactive before the source is added, so that the clip and playOnEnable are both in place
    // when the first activation comes.
    speaker.SetActive(false);
    SoundSource& source = AddSource(speaker, /*loop=*/true);
    source.playOnEnable = playOnEnable;

    speaker.SetActive(true);
    EXPECT_EQ(source.IsPlaying(), playOnEnable);
    Run(2);
    // The source loops, so it cannot have ended by itself and deactivation must be what stops it.
    // The second activation then falls in frame 3, after two frames on and one off.
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    Run(1);
    speaker.SetActive(true);
    EXPECT_EQ(
        Lines(audio().Played()),
        playOnEnable ? (Log{"0 beep Speaker#SoundSource", "3 beep Speaker#SoundSource"}) : Log{});
  }
}

TEST_F(SoundSources, MutedPlaysAreStillRecorded) {
  StartListening();
  SoundSource& first = AddSource(engine::CreateObject("First"));
  SoundSource& second = AddSource(engine::CreateObject("Second"));
  first.Play();
  // Muting falls between the two plays, so the record must keep the earlier one and still take the
  // later one.
  audio().SetMuted(true);
  Run(1);
  second.Play();
  EXPECT_EQ(Lines(audio().Played()),
            (Log{"0 beep First#SoundSource", "1 beep Second#SoundSource"}));
}

TEST_F(SoundSources, NoVoiceOutlivesItsSoundOrItsSource) {
  struct Case {
    const char* name;
    bool loop;
    bool destroy;
  };
  const Case cases[] = {
      {"a finished one-shot", false, false},
      {"a destroyed looping source", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartListening();
    SceneObject& speaker = engine::CreateObject("Speaker");
    AddSource(speaker, c.loop).Play();
    ASSERT_EQ(audio().VoiceCount(), 1u);
    if (c.destroy) engine::Destroy(speaker);
    // Twelve frames cover twice the clip, so the one-shot has finished long before. The looping
    // source would never finish, so its voice can go only because its object was destroyed.
    Run(12);
    EXPECT_EQ(audio().VoiceCount(), 0u);
  }
}

TEST_F(SoundSources, OpenAlPlaysAShortClipOnTheDefaultDevice) {
  std::string error;
  device = engine::OpenAlAudio::Open(error);
  // A machine without a usable output device skips the test and shows the reason Open gave, so it
  // does not count as a failure.
  if (!device) GTEST_SKIP() << error;
  Start();
  Listen(*device);
  SoundSource& source = AddSource(engine::CreateObject("Speaker"));
  source.volume = 0.2f;
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Lines(device->Played()), (Log{"0 beep Speaker#SoundSource"}));

  // The device plays in real time; a tenth of a second gets ample slack before counting as stuck.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // No frames are run here, so the end of the sound must come from the device's own progress. The
  // deadline keeps a stuck device from hanging the test, and the check after the loop tells a
  // finished clip from a timeout.
  while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine_test
