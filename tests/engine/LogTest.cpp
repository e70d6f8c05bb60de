// Every message reaches one sink with its level; standard error gets it under the app's name
// until someone borrows the log, and gets it back when they return it.
#include "engine/Log.h"

#include "engine/AppName.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, ASinkGetsEachMessageWithItsLevelAndHandsStandardErrorBack) {
  testing::internal::CaptureStderr();
  {
    LogCapture log;
    engine::Log(engine::LogLevel::Warning, "resource \"", "a/b", "\" is ", 3, " things");
    EXPECT_EQ(log.Text(), "resource \"a/b\" is 3 things\n");
    EXPECT_EQ(log.LastLevel(), engine::LogLevel::Warning);
    engine::Log(engine::LogLevel::Error, "second");
    EXPECT_EQ(log.Text(), "resource \"a/b\" is 3 things\nsecond\n");
    EXPECT_EQ(log.LastLevel(), engine::LogLevel::Error);
  }
  engine::Log(engine::LogLevel::Info, "after");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), engine::AppName() + ": after\n")
      << "nothing said to the sink reaches standard error";
}

}  // namespace
