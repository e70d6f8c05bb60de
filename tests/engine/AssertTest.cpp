#include "engine/Assert.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineAssert, AFailureStopsTheProgramNamingFileLineConditionAndMessage) {
#ifdef NDEBUG
  GTEST_SKIP() << "this build compiles assertions out";
#else
  EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "sums are kept"),
               "AssertTest\\.cpp:[0-9]+: engine assertion failed: 1 \\+ 1 == 3: sums are kept");
#endif
}

TEST(EngineAssert, OnlyBuildsThatCheckEvaluateTheCondition) {
  int evaluated = 0;
  ENGINE_ASSERT(++evaluated == 1, "the condition is evaluated once");
#ifdef NDEBUG
  EXPECT_EQ(evaluated, 0);
#else
  EXPECT_EQ(evaluated, 1);
#endif
}

}  // namespace
