// A run's frame times: the percentiles a page prints come from every frame the engine ran, each
// timed from its first phase through its rendering, and a suspended frame, which runs nothing,
// leaves them alone.
#include "EngineFixture.h"
#include "engine/FrameTimes.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

using engine_test::EngineFixture;

TEST(FrameTimesTest, PercentilesAreTheFramesAtTheirRank) {
  engine::FrameTimes times;
  EXPECT_EQ(times.PercentileMs(0.5), 0.0) << "before any frame";
  // 1 to 100 ms in a shuffled order: the median is the 50th, the 95th percentile the 95th.
  for (int ms = 1; ms <= 100; ++ms) times.Record(((ms * 37) % 100 + 1) / 1000.0);
  EXPECT_EQ(times.Count(), 100);
  EXPECT_NEAR(times.PercentileMs(0.5), 50.0, engine::FrameTimes::kBinSeconds * 1000.0);
  EXPECT_NEAR(times.PercentileMs(0.95), 95.0, engine::FrameTimes::kBinSeconds * 1000.0);
  EXPECT_DOUBLE_EQ(times.PercentileMs(1.0), 100.0);
  EXPECT_DOUBLE_EQ(times.LongestMs(), 100.0);
}

TEST(FrameTimesTest, FramesPastTheLastBinCountAsTheirOwnLength) {
  engine::FrameTimes times;
  times.Record(0.001);
  times.Record(1.5);  // a scene load on a slow phone
  EXPECT_DOUBLE_EQ(times.PercentileMs(1.0), 1500.0);
  char text[120];
  times.Describe(text, sizeof text);
  EXPECT_EQ(std::string(text),
            "over 2 frames: median 1.00 ms, 95th percentile 1500.00 ms, "
            "longest 1500.00 ms");
}

class EngineFrameTimesTest : public EngineFixture {};

TEST_F(EngineFrameTimesTest, EachFrameRunIsTimedWithItsWorkAndSuspendedOnesAreNot) {
  constexpr auto kWork = std::chrono::milliseconds(3);
  buildFirst = [&](engine::Scene& scene) {
    auto& probe = engine_test::AddProbe(scene.CreateObject("Busy"), "busy");
    probe.onFrame = [&](engine_test::Probe&) { std::this_thread::sleep_for(kWork); };
  };
  Start();
  Step(4);
  Game().SetSuspended(true);
  Step(10);
  const engine::FrameTimes& times = Game().GetFrameTimes();
  EXPECT_EQ(times.Count(), 4);
  EXPECT_GE(times.PercentileMs(0.5), 3.0);
}

}  // namespace
