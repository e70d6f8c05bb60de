// The file system's reader: a file's bytes, or a few words on why there are none.
#include "engine/FileRead.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileRead, SaysWhyAFileCannotBeRead) {
  std::string text;
  std::string error;
  EXPECT_FALSE(engine::ReadFile("/nonexistent/file.json", text, error));
  EXPECT_EQ(error, "there is no readable file there");
  EXPECT_FALSE(engine::ReadFile("/", text, error)) << "a folder is not a file";
}

}  // namespace
