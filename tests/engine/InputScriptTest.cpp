/*
 * Checks the scripted pointer input in two stages: turning JSON text or a file into an ordered
 * event list, and playing that list into a PointerState frame by frame. The parse cases compare
 * each event field by field, and the failing ones pin how the error line starts and what it
 * mentions. The playback cases go through ExpectFrames or call BeginFrame directly, carrying one
 * script and one pointer from frame to frame, because both the position in the script and the
 * pointer state build up between calls. Frame numbers start at 1, and times are in the same
 * running total the caller passes in.
 */
#include "engine/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptedPointerEvent::Kind;

// A failed parse records a test failure but does not stop the test, since a fatal assertion cannot
// be used in a function that returns a value. The caller then goes on with an empty script instead
// of reading an empty optional.
InputScript MustParse(const std::string& text) {
  std::string error;
  auto script = InputScript::Parse(text, error);
  EXPECT_TRUE(script.has_value()) << error;
  return script ? std::move(*script) : InputScript{};
}

TEST(InputScriptParse, GoodScriptsKeepEveryEventInScriptOrder) {
  struct Expected {
    Kind kind;
    // Exactly one of frame and time is set per event; the other must stay nullopt, so a script
    // that gives a time is not also read as frame 0.
    std::optional<long> frame;
    std::optional<double> time;
    glm::vec2 position;
    bool touch;
  };
  struct Case {
    std::string text;
    std::vector<Expected> events;
  };
  const std::vector<Case> cases = {
      {"[]", {}},
      {" [ ]\n", {}},
      {R"([ {"frame": 10, "down": [270, 300]},
            {"frame": 11, "move": [270, 340]},
            {"time": 0.5, "up": [270, 380], "touch": true} ])",
       {{Kind::Down, 10, std::nullopt, {270, 300}, false},
        {Kind::Move, 11, std::nullopt, {270, 340}, false},
        {Kind::Up, std::nullopt, 0.5, {270, 380}, true}}},
      {R"([{"time": 0, "move": [0, 0]}])", {{Kind::Move, std::nullopt, 0.0, {0, 0}, false}}},
      {R"([{"time": 2, "down": [-5.5, 1e3], "touch": false}])",
       {{Kind::Down, std::nullopt, 2.0, {-5.5f, 1000.0f}, false}}},
      {R"([{"down": [1, 2], "touch": true, "frame": 1}])",
       {{Kind::Down, 1, std::nullopt, {1, 2}, true}}},
      // Not sorted: kept as written.
      {R"([{"frame": 5, "up": [3, 4]}, {"frame": 2, "down": [1, 2]}])",
       {{Kind::Up, 5, std::nullopt, {3, 4}, false}, {Kind::Down, 2, std::nullopt, {1, 2}, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto script = MustParse(c.text);
    // Has to be fatal: the loop below indexes the parsed events by the expected count and would
    // run past the end of a shorter list.
    ASSERT_EQ(script.Events().size(), c.events.size());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      SCOPED_TRACE("event " + std::to_string(i));
      const auto& actual = script.Events()[i];
      const auto& expected = c.events[i];
      EXPECT_EQ(actual.kind, expected.kind);
      EXPECT_EQ(actual.frame, expected.frame);
      EXPECT_EQ(actual.time, expected.time);
      // Exact comparison is fine here because the coordinates used, such as -5.5 and 1e3, have
      // exact float values.
      EXPECT_EQ(actual.position, expected.position);
      EXPECT_EQ(actual.touch, expected.touch);
    }
  }
}

TEST(InputScriptParse, BadScriptsGiveOneLineNamingTheEvent) {
  struct Case {
    std::string text;
    std::string mentioned;
  };
  // A good event with its trailing comma, put in front of a bad one to show that events are
  // counted from 1: after two copies of it, the misspelt "dwon" is reported as event 3.
  const std::string ok = R"({"frame": 1, "down": [1, 2]}, )";
  // Near misses matter here. 2.0 is refused as a frame although it is a whole number,
  // 18446744073709551615 is too large for a signed 64-bit frame, and 1e300 is a valid double that
  // does not fit a float coordinate. The 60000 nested arrays are well-formed JSON, so they are
  // refused for depth and not for syntax.
  const std::vector<Case> cases = {
      {"", "not valid JSON"},
      {R"([{"frame": 1,)", "not valid JSON"},
      {"[] x", "not valid JSON"},
      {"[{\"frame\": 1, \"down\": [1, 2]}]\n[", "not valid JSON"},
      {R"({"frame": 1, "down": [1, 2]})", "array"},
      {"null", "array"},
      {"[1]", "event 1: is a number, not an object"},
      {"[" + ok + R"([1, 2]])", "event 2: is an array, not an object"},
      {"[" + ok + R"({"frame": 2}])", R"(event 2: needs exactly one of "down", "move", "up")"},
      {R"([{"frame": 1, "down": [1, 2], "up": [1, 2]}])",
       R"(event 1: needs exactly one of "down", "move", "up")"},
      {R"([{"move": [1, 2]}])", R"(event 1: needs exactly one of "frame", "time")"},
      {R"([{"frame": 1, "time": 0, "move": [1, 2]}])",
       R"(event 1: needs exactly one of "frame", "time")"},
      {R"([{"frame": 0, "move": [1, 2]}])", R"(event 1: "frame")"},
      {R"([{"frame": -1, "move": [1, 2]}])", R"(event 1: "frame")"},
      {R"([{"frame": 1.5, "move": [1, 2]}])", R"(event 1: "frame")"},
      {R"([{"frame": 2.0, "move": [1, 2]}])", R"(event 1: "frame")"},
      {R"([{"frame": "3", "move": [1, 2]}])", R"(event 1: "frame")"},
      {R"([{"frame": true, "move": [1, 2]}])", R"(event 1: "frame")"},
      {R"([{"frame": 18446744073709551615, "move": [1, 2]}])", R"(event 1: "frame")"},
      {R"([{"time": -0.1, "move": [1, 2]}])", R"(event 1: "time")"},
      {R"([{"time": "0", "move": [1, 2]}])", R"(event 1: "time")"},
      {R"([{"time": null, "move": [1, 2]}])", R"(event 1: "time")"},
      {R"([{"frame": 1, "down": [1]}])", R"(event 1: "down")"},
      {R"([{"frame": 1, "down": [1, 2, 3]}])", R"(event 1: "down")"},
      {R"([{"frame": 1, "move": "1,2"}])", R"(event 1: "move")"},
      {R"([{"frame": 1, "move": [1, "2"]}])", R"(event 1: "move")"},
      {R"([{"frame": 1, "up": [1e300, 0]}])", R"(event 1: "up")"},
      {R"([{"frame": 1, "up": {"x": 1, "y": 2}}])", R"(event 1: "up")"},
      {R"([{"frame": 1, "down": [1, 2], "touch": 1}])", R"(event 1: "touch")"},
      {R"([{"frame": 1, "down": [1, 2], "touch": "yes"}])", R"(event 1: "touch")"},
      {"[" + ok + ok + R"({"frame": 3, "dwon": [1, 2]}])", R"(event 3: unknown key "dwon")"},
      {R"([{"frame": 1, "down": [1, 2], "Touch": true}])", R"(event 1: unknown key "Touch")"},
      {R"([{"frame": 1, "down": )" + std::string(60000, '[') + std::string(60000, ']') + "}]",
       "nested deeper than 64 levels"},
      {"[" + std::string(60000, '{'), "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error).has_value());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(error.rfind("input script: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.mentioned), std::string::npos) << error;
    // Holds even for the case whose script text itself contains a line break.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// Gives each test its own folder, named after the test, so that tests of this fixture do not see
// each other's files.
class InputScriptLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(::testing::TempDir()) / (std::string("InputScriptLoad_") + test->name());
    // Clears what an earlier run may have left if it ended before TearDown.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const auto file = folder_ / name;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  fs::path folder_;
};

TEST_F(InputScriptLoad, ReadsAGoodFile) {
  const auto file = Write("events.json", R"([{"frame": 2, "down": [5, 6], "touch": true}])");
  std::string error;
  const auto script = InputScript::Load(file, error);
  ASSERT_TRUE(script.has_value()) << error;
  ASSERT_EQ(script->Events().size(), 1u);
  EXPECT_EQ(script->Events()[0].position, glm::vec2(5, 6));
  EXPECT_TRUE(script->Events()[0].touch);
}

TEST_F(InputScriptLoad, ErrorsNameTheFile) {
  const auto bad = Write("events.json", R"([{"frame": 1, "down": [1, 2]}, {"frame": 2}])");
  const auto broken = Write("broken.json", "[{");
  struct Case {
    fs::path file;
    std::string mentioned;
  };
  // The last two rows, a missing file and a folder, end after the path and colon: the reason that
  // follows is left open.
  const std::vector<Case> cases = {
      {bad, "input script " + bad.string() + ": event 2: needs exactly one of"},
      {broken, "input script " + broken.string() + ": not valid JSON"},
      {folder_ / "missing.json", "input script " + (folder_ / "missing.json").string() + ": "},
      {folder_, "input script " + folder_.string() + ": "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string error;
    EXPECT_FALSE(InputScript::Load(c.file, error).has_value());
    EXPECT_EQ(error.rfind(c.mentioned, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// What the pointer should show after one BeginFrame. down and up are edges that last a single
// frame, while held, position and touchCount carry over until an event changes them.
struct FrameState {
  bool down;
  bool held;
  bool up;
  glm::vec2 position;
  int touchCount;
};

// Runs the script one frame at a time and checks the pointer after each BeginFrame.
void ExpectFrames(InputScript script, const std::vector<double>& times,
                  const std::vector<FrameState>& frames) {
  // Stops only this helper; without it a short list of times would be read out of bounds.
  ASSERT_EQ(times.size(), frames.size());
  PointerState pointer;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const long frame = static_cast<long>(i) + 1;
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Playback advances the script, so the helper works on its own copy and callers can keep
    // theirs const.
    script.BeginFrame(frame, times[i], pointer);
    EXPECT_EQ(pointer.down, frames[i].down);
    EXPECT_EQ(pointer.held, frames[i].held);
    EXPECT_EQ(pointer.up, frames[i].up);
    EXPECT_EQ(pointer.position, frames[i].position);
    EXPECT_EQ(pointer.touchCount, frames[i].touchCount);
  }
}

// All times are 0, so frame numbers alone decide. Only the down event carries the touch flag, yet
// touchCount stays 1 through both moves and drops to 0 at the up.
TEST(InputScriptBeginFrame, FrameEventsGiveEdgesOnlyOnTheirFrame) {
  const auto script = MustParse(R"([
      {"frame": 2, "down": [10, 20], "touch": true},
      {"frame": 3, "move": [11, 21]},
      {"frame": 4, "move": [12, 22]},
      {"frame": 5, "up": [13, 23]}])");
  ExpectFrames(script, {0, 0, 0, 0, 0, 0},
               {
                   {false, false, false, {0, 0}, 0},
                   {true, true, false, {10, 20}, 1},
                   {false, true, false, {11, 21}, 1},
                   {false, true, false, {12, 22}, 1},
                   {false, false, true, {13, 23}, 0},
                   {false, false, false, {13, 23}, 0},
               });
}

TEST(InputScriptBeginFrame, TimeEventsComeDueDespiteRoundingInSummedTime) {
  const auto script = MustParse(R"([
      {"time": 0, "down": [1, 1]},
      {"time": 0.3, "move": [2, 2]},
      {"time": 1.0, "up": [3, 3]}])");
  // Ten steps of 0.1 sum to just under 1.0, the way a game loop adds up its frame times.
  std::vector<double> times;
  // Each entry is stored before the next step is added, so times[k] is the sum of k steps and
  // belongs to frame k + 1.
  double now = 0.0;
  for (int i = 0; i < 12; ++i, now += 0.1) times.push_back(now);
  // Guards the premise: had the sum reached 1.0, the up event would come due without any tolerance
  // for rounding.
  ASSERT_LT(times[10], 1.0);

  // Starts from a row held at (1, 1) and then patches it. The move at 0.3 is due from index 3, and
  // the up at 1.0 from index 10, where the sum is just short of it. Rows 10 and 11 must be set
  // after the loop, which also writes to them.
  std::vector<FrameState> frames(12, {false, true, false, {1, 1}, 0});
  frames[0].down = true;
  for (int i = 3; i < 12; ++i) frames[i].position = {2, 2};
  frames[10] = {false, false, true, {3, 3}, 0};
  frames[11] = {false, false, false, {3, 3}, 0};
  ExpectFrames(script, times, frames);
}

// A press shorter than a frame must still be seen: both edges are set while held is already false,
// and the position is that of the last event.
TEST(InputScriptBeginFrame, DownAndUpInOneFrameLeaveBothEdges) {
  const auto script = MustParse(R"([
      {"frame": 2, "down": [1, 1], "touch": true},
      {"frame": 2, "up": [2, 2], "touch": true}])");
  ExpectFrames(script, {0, 0, 0},
               {
                   {false, false, false, {0, 0}, 0},
                   {true, false, true, {2, 2}, 0},
                   {false, false, false, {2, 2}, 0},
               });
}

// Events are taken strictly in script order. The move waiting for frame 4 blocks the down for
// frame 2 and the up for time 0, so all three apply on frame 4, ending at (2, 2).
TEST(InputScriptBeginFrame, AnEventNotYetDueHoldsBackLaterOnes) {
  const auto script = MustParse(R"([
      {"frame": 4, "move": [5, 5]},
      {"frame": 2, "down": [1, 1]},
      {"time": 0, "up": [2, 2]}])");
  ExpectFrames(script, {0, 0, 0, 0},
               {
                   {false, false, false, {0, 0}, 0},
                   {false, false, false, {0, 0}, 0},
                   {false, false, false, {0, 0}, 0},
                   {true, false, true, {2, 2}, 0},
               });
}

TEST(InputScriptBeginFrame, SkippedFramesCatchUpOnEveryDueEvent) {
  auto script = MustParse(R"([
      {"frame": 2, "down": [1, 1], "touch": true},
      {"frame": 3, "move": [2, 2]},
      {"frame": 9, "up": [3, 3]}])");
  PointerState pointer;
  // Jumping straight to frame 5 applies the events of frames 2 and 3 in one call, so the down edge
  // is seen at the moved position; the up for frame 9 stays pending.
  script.BeginFrame(5, 0.0, pointer);
  EXPECT_TRUE(pointer.down);
  EXPECT_TRUE(pointer.held);
  EXPECT_EQ(pointer.position, glm::vec2(2, 2));
  EXPECT_EQ(pointer.touchCount, 1);
  // Applied events are not applied again.
  script.BeginFrame(5, 0.0, pointer);
  EXPECT_FALSE(pointer.down);
  EXPECT_TRUE(pointer.held);
}

}  // namespace
}  // namespace engine
