// Replays depend on both generators repeating exactly from a seed and on the shuffle drawing a
// known number of values, so those are checked here alongside the ranges.
#include "engine/ListExtensions.h"
#include "engine/Random.h"
#include "engine/RangeDraw.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::ListExtensions;
using engine::Random;

TEST(RandomRange, IntStaysHalfOpenAndReachesEveryValue) {
  struct Case {
    int min;
    int max;
  };
  const Case cases[] = {{-3, 4}, {0, 1}, {10, 12}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}};
  Random::Seed(1234);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ", " + std::to_string(c.max));
    std::set<int> seen;
    for (int draw = 0; draw < 2000; ++draw) {
      const int value = Random::Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen.insert(value);
    }
    EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min);
  }
}

// A seeded run must draw the same numbers on every standard library, so the numbers are pinned to
// the generator's raw output, which the standard fixes (5489 is its default seed; its first three
// outputs are 3499211612, 581869302 and 3890346734).
TEST(RandomRange, IntsComeFromTheRawOutputByTheGamesOwnFormula) {
  Random::Seed(5489);
  EXPECT_EQ(Random::Range(0, 1000), 814);
  EXPECT_EQ(Random::Range(-500, 500), 135 - 500);
  EXPECT_EQ(Random::Range(10, 16), 15);
}

// Gives the raw outputs it was made with, in order.
struct ScriptedGenerator {
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xffffffffu; }
  result_type operator()() { return outputs[next++]; }
  std::vector<result_type> outputs;
  std::size_t next = 0;
};

// With a bound of 3, 2^32 is one product too many for an even share: the raw draw 0 is the
// surplus one and is drawn again; every other raw draw is used as it comes.
TEST(DrawBelow, DrawsAgainOnlyForTheSurplusProduct) {
  ScriptedGenerator generator{{0u, 0xffffffffu, 1u, 0x80000000u}};
  EXPECT_EQ(engine::DrawBelow(generator, 3), 2u);
  EXPECT_EQ(generator.next, 2u);
  EXPECT_EQ(engine::DrawBelow(generator, 3), 0u);
  EXPECT_EQ(engine::DrawBelow(generator, 3), 1u);
  EXPECT_EQ(generator.next, 4u);
  EXPECT_EQ(engine::DrawBelow(generator, 0), 0u);
}

TEST(RandomRange, EmptyRangeGivesMin) {
  struct Case {
    int min;
    int max;
  };
  const Case cases[] = {{5, 5}, {5, 4}, {0, -100}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}};
  for (const auto& c : cases) {
    EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ", " << c.max;
  }
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(Random::Range(3.0f, -1.0f), 3.0f);
}

TEST(RandomRange, FloatStaysInsideTheClosedRange) {
  struct Case {
    float min;
    float max;
  };
  const Case cases[] = {{-1.0f, 1.0f}, {0.0f, 1e-30f}, {100.0f, 100.5f}, {-FLT_MAX, FLT_MAX}};
  Random::Seed(99);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ", " + std::to_string(c.max));
    float lowest = c.max;
    float highest = c.min;
    for (int draw = 0; draw < 5000; ++draw) {
      const float value = Random::Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LE(value, c.max);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    // Spread over the range rather than stuck at one end.
    EXPECT_LT(lowest, c.min + (c.max / 2 - c.min / 2) * 0.1f);
    EXPECT_GT(highest, c.max - (c.max / 2 - c.min / 2) * 0.1f);
  }
}

TEST(RandomValue, StaysBelowOne) {
  Random::Seed(5);
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int draw = 0; draw < 100000; ++draw) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
}

// Uniform inside the disc means a quarter of the points fall within radius 1/2 (an eighth in the
// ball); drawing an angle and a uniform radius instead would put half of them there.
TEST(RandomInsideUnit, CircleAndSphereAreUniformWithinRadiusOne) {
  Random::Seed(42);
  constexpr int kDraws = 20000;
  int nearCircle = 0;
  int nearSphere = 0;
  std::set<int> quadrants;
  std::set<int> octants;
  for (int draw = 0; draw < kDraws; ++draw) {
    const glm::vec2 p = Random::InsideUnitCircle();
    ASSERT_LE(glm::length(p), 1.0f);
    if (glm::length(p) < 0.5f) ++nearCircle;
    quadrants.insert((p.x < 0) + 2 * (p.y < 0));

    const glm::vec3 q = Random::InsideUnitSphere();
    ASSERT_LE(glm::length(q), 1.0f);
    if (glm::length(q) < 0.5f) ++nearSphere;
    octants.insert((q.x < 0) + 2 * (q.y < 0) + 4 * (q.z < 0));
  }
  EXPECT_NEAR(nearCircle / double(kDraws), 0.25, 0.02);
  EXPECT_NEAR(nearSphere / double(kDraws), 0.125, 0.02);
  EXPECT_EQ(quadrants.size(), 4u);
  EXPECT_EQ(octants.size(), 8u);
}

TEST(RandomSeed, SameSeedRepeatsTheSequence) {
  const auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::Range(-5.0f, 5.0f));
      values.push_back(Random::Value());
      const glm::vec2 p = Random::InsideUnitCircle();
      const glm::vec3 q = Random::InsideUnitSphere();
      values.insert(values.end(), {p.x, p.y, q.x, q.y, q.z});
    }
    return values;
  };
  Random::Seed(2024);
  const auto first = draw();
  Random::Seed(2024);
  EXPECT_EQ(draw(), first);
  Random::Seed(2025);
  EXPECT_NE(draw(), first);
}

TEST(RandomSeed, ShuffleLeavesTheSharedSequenceAlone) {
  Random::Seed(77);
  const int a = Random::Range(0, 1 << 30);
  const int b = Random::Range(0, 1 << 30);
  Random::Seed(77);
  EXPECT_EQ(Random::Range(0, 1 << 30), a);
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  ListExtensions::Shuffle(list);
  EXPECT_EQ(Random::Range(0, 1 << 30), b);
}

TEST(Shuffle, ShortListsStayAndDrawNothing) {
  ListExtensions::Seed(3);
  const std::mt19937 before = ListExtensions::rng();
  std::vector<int> empty;
  ListExtensions::Shuffle(empty);
  std::vector<std::string> one{"only"};
  ListExtensions::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<std::string>{"only"});
  EXPECT_TRUE(ListExtensions::rng() == before);
}

TEST(Shuffle, DrawsOnePickPerElementButOneAndPermutes) {
  for (const std::size_t m : {2u, 3u, 10u, 101u}) {
    SCOPED_TRACE("size " + std::to_string(m));
    std::vector<int> list(m);
    for (std::size_t i = 0; i < m; ++i) list[i] = static_cast<int>(i);
    const std::vector<int> original = list;
    ListExtensions::Seed(static_cast<std::uint32_t>(m));
    std::mt19937 replay = ListExtensions::rng();

    ListExtensions::Shuffle(list);

    // Replaying m - 1 picks from [0, n) must land the copy exactly where the shuffle left its
    // generator; one pick too many or too few would shift every later deal in a replay.
    std::vector<int> expected = original;
    for (std::size_t n = m; n > 1; --n) {
      std::swap(expected[engine::DrawBelow(replay, static_cast<std::uint32_t>(n))],
                expected[n - 1]);
    }
    EXPECT_TRUE(ListExtensions::rng() == replay);
    EXPECT_EQ(list, expected);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);
  }
}

// Every ordering of three must turn up; an off-by-one pick range (never leaving an element in
// place) would only ever give the two rotations.
TEST(Shuffle, ReachesEveryOrderingOfThree) {
  ListExtensions::Seed(11);
  std::map<std::vector<char>, int> seen;
  for (int i = 0; i < 600; ++i) {
    std::vector<char> list{'a', 'b', 'c'};
    ListExtensions::Shuffle(list);
    ++seen[list];
  }
  EXPECT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 50) << std::string(order.begin(), order.end());
  }
}

TEST(Shuffle, SeedRepeatsTheOrder) {
  std::vector<int> first(20);
  for (int i = 0; i < 20; ++i) first[i] = i;
  std::vector<int> second = first;
  ListExtensions::Seed(8);
  ListExtensions::Shuffle(first);
  ListExtensions::Seed(8);
  ListExtensions::Shuffle(second);
  EXPECT_EQ(first, second);
}

}  // namespace
