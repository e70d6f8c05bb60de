// A battle at the highest soldier cap, run as a player's machine runs the game: what it holds
// resident stays far below what pools made to the cap at load would take (hundreds of
// megabytes, most of it idle soldiers and effects, and as much again in the dump that lists them).
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kHighestCap = 2000;  // where the upgrade stops
constexpr long kMostResidentKb = 200 * 1024;

// Runs the game with `arguments` and returns its largest resident size in kilobytes, or -1 when
// it did not end normally.
long LargestResidentKb(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return usage.ru_maxrss;
}

TEST(SoldierCapMemory, ABattleAtTheHighestCapStaysWithinTwoHundredMegabytes) {
#if defined(LL_ADDRESS_SANITIZER)
  // The sanitizer keeps shadow memory and freed blocks of its own; the optimised build checks it.
  GTEST_SKIP() << "the address sanitizer's own memory is resident too";
#endif
  TempDir dir;
  std::ofstream(dir.Path() / "preferences.json")
      << R"({"Levels": 2, "NbMaxSoldiers": )" << kHighestCap << "}";
  const long residentKb = LargestResidentKb(
      {LL_EXECUTABLE, "--headless", "--autoplay", "--scene", "3", "--frames", "700", "--seed", "1",
       "--data-dir", dir.Path().string(), "--dump", (dir.Path() / "dump.json").string()});
  ASSERT_GT(residentKb, 0) << "the game did not run to its last frame";
  EXPECT_LE(residentKb, kMostResidentKb);
}

}  // namespace
