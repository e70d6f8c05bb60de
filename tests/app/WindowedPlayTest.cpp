// A player at the window: Escape in a battle pauses it, the quit button leaves with the progress
// kept, and a window put away holds the game still until it comes back. Under a virtual display
// with xdotool; skipped where either is missing.
#include "support/WindowedRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

constexpr double kFrameTime = 1.0 / 60.0;

class WindowedPlay : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXvfb() || !HaveXdotool()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    // The first battle waits for the first touch with game time running, and has no card pause.
    StoreProgress(dir_ / "data", R"({"Levels": 1, "Coins": 25})");
  }

  // The battle for `frames` frames of a fixed time, with the dump written at the end.
  int Battle(int frames, const std::string& meanwhile) {
    return RunInWindow("--scene 3 --dt " + std::to_string(kFrameTime) + " --frames " +
                           std::to_string(frames) + " --data-dir " + (dir_ / "data").string() +
                           " --dump " + (dir_ / "dump.json").string(),
                       meanwhile, dir_ / "log");
  }

  nlohmann::json Dump() { return nlohmann::json::parse(ReadText(dir_ / "dump.json")); }
  std::string Log() { return ReadText(dir_ / "log"); }

  bool PopupShown(const nlohmann::json& dump) {
    for (const auto& object : dump["objects"]) {
      if (object["name"] == "PausePopup") return object["active"].get<bool>();
    }
    ADD_FAILURE() << "no pause pop-up in the battle";
    return false;
  }

  TempDir dir_;
};

// Window pixels from the top left: the pop-up's buttons.
constexpr const char* kResume = "270 435";
constexpr const char* kQuit = "270 633";

// Until the battle runs its frames: a sanitizer build takes seconds from its window to its first
// frame, and whatever is sent before comes all in that frame, before the pop-up is there to take
// a click.
std::string Settled() { return std::string(kFindWindow) + "sleep 5; "; }

// What a player does: Escape once the battle runs, then a click on the pop-up at `button`.
std::string PauseAndClick(const char* button) {
  return Settled() + "xdotool mousemove 270 480 key Escape; sleep 1; xdotool mousemove " + button +
         " click 1";
}

TEST_F(WindowedPlay, EscapeShowsThePausePopUpAndGameTimeStops) {
  const int frames = 600;
  ASSERT_EQ(Battle(frames, Settled() + "xdotool mousemove 270 480 key Escape"), 0) << Log();
  const nlohmann::json dump = Dump();
  EXPECT_TRUE(PopupShown(dump));
  EXPECT_EQ(dump["frame"], frames) << "the game went on running frames";
  EXPECT_LT(dump["time"].get<double>(), frames * kFrameTime - 1.0) << "game time went on";
}

TEST_F(WindowedPlay, ResumeGoesOn) {
  const int frames = 600;
  ASSERT_EQ(Battle(frames, PauseAndClick(kResume)), 0) << Log();
  const nlohmann::json dump = Dump();
  EXPECT_FALSE(PopupShown(dump));
  const double lost = frames * kFrameTime - dump["time"].get<double>();
  EXPECT_GT(lost, 0.0) << "no pause at all";
  EXPECT_LT(lost, 3.0) << "still paused";
}

TEST_F(WindowedPlay, OnlyTheQuitButtonQuitsAndTheProgressIsKept) {
  const int frames = 3600;
  ASSERT_EQ(Battle(frames, PauseAndClick(kQuit)), 0) << Log();
  EXPECT_LT(Dump()["frame"].get<int>(), frames) << "the game did not quit";
  const auto progress = nlohmann::json::parse(ReadText(dir_ / "data" / "preferences.json"));
  EXPECT_EQ(progress["Levels"], 1);
  EXPECT_EQ(progress["Coins"], 25);
}

// Without a window manager, hiding the window takes its focus too; mapping it and giving the focus
// back is a player's return.
TEST_F(WindowedPlay, AWindowPutAwayHoldsTheGameStillUntilItIsBack) {
  const int frames = 600;
  ASSERT_EQ(Battle(frames, Settled() + "xdotool windowunmap $window; sleep 2; "
                                       "xdotool windowmap --sync $window windowfocus $window"),
            0)
      << Log();
  const nlohmann::json dump = Dump();
  // The loop ran all its rounds, but the engine no frames while the window was away.
  EXPECT_LT(dump["frame"].get<int>(), frames - 60);
  EXPECT_GT(dump["frame"].get<int>(), 0);
  EXPECT_NEAR(dump["time"].get<double>(), dump["frame"].get<int>() * kFrameTime, 1e-3)
      << "game time is the frames run, and nothing more";
}

}  // namespace
