// One game per data folder: two games saving into one folder would replace each other's
// progress.
#include "engine/DataFolderLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(DataFolderLock, ASecondClaimIsRefusedUntilTheFirstEnds) {
  TempDir dir;
  const auto folder = dir / "data";
  std::string error;
  auto first = engine::DataFolderLock::Claim(folder, error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(error, "");

  EXPECT_EQ(engine::DataFolderLock::Claim(folder, error), nullptr);
  EXPECT_NE(error.find("another game is already running on the data folder"), std::string::npos)
      << error;
  EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;

  first.reset();
  error.clear();
  EXPECT_NE(engine::DataFolderLock::Claim(folder, error), nullptr) << error;
}

TEST(DataFolderLock, AFolderWhereNoLockCanBeMadeIsNotRefused) {
  TempDir dir;
  const auto blocker = dir / "file";
  std::ofstream(blocker) << "x";
  std::string error;
  // A folder under a plain file cannot exist, so neither can its lock file.
  EXPECT_NE(engine::DataFolderLock::Claim(blocker / "data", error), nullptr);
  EXPECT_EQ(error, "");
}

}  // namespace
