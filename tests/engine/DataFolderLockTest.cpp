// One game per data folder: two games saving into one folder would replace each other's
// progress.
#include "engine/DataFolderLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <sys/stat.h>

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

// In the lock file's place a folder would leave every game unlocked, and a link would have the
// game make or lock a file wherever it points; both are named and refused, and nothing is made.
TEST(DataFolderLock, AnythingButARegularFileInTheLocksPlaceIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& lock, const std::filesystem::path& outside)>
        make;
  };
  const Case cases[] = {
      {"a folder", [](const auto& lock, const auto&) { std::filesystem::create_directory(lock); }},
      {"a symbolic link",
       [](const auto& lock, const auto& outside) {
         std::filesystem::create_symlink(outside, lock);
       }},
      {"a symbolic link",
       [](const auto& lock, const auto& outside) {
         std::ofstream(outside) << "kept";
         std::filesystem::create_symlink(outside, lock);
       }},
      {"a special file", [](const auto& lock, const auto&) { ::mkfifo(lock.c_str(), 0644); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto folder = dir / "data";
    const auto lock = folder / engine::LockFileName();
    const auto outside = dir / "outside";
    std::filesystem::create_directories(folder);
    c.make(lock, outside);
    const bool outsideWas = std::filesystem::exists(outside);
    SCOPED_TRACE(std::string(c.what) + (outsideWas ? " to a file" : ""));

    std::string error;
    EXPECT_EQ(engine::DataFolderLock::Claim(folder, error), nullptr);
    EXPECT_NE(error.find("\"" + lock.string() + "\" is " + c.what), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(std::filesystem::exists(outside), outsideWas) << "the link was followed";
    if (outsideWas) {
      std::ifstream in(outside);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
    }
  }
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
