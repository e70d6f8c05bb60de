// The command line of line-legion: what a run should do, read from argv. Bad values are reported
// with a clear message; the caller prints it with the usage and exits with status 2.
#pragma once

#include "bot/BotSkill.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
  bool headless = false;
  std::optional<long> frames;        // stop after this many frames
  double frameTime = 1.0 / 60.0;     // seconds per frame in headless mode
  bool fixedFrameTime = false;       // --dt given: windowed frames take frameTime too
  long fastForward = 0;              // windowed frames run undrawn and unpaced before this one
  std::optional<std::string> scene;  // scene name or build index, as given
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> inputScript;
  std::optional<std::filesystem::path> dumpFile;
  std::optional<std::filesystem::path> screenshotFile;  // windowed runs only
  std::optional<std::uint32_t> seed;
  bool autoplay = false;          // a bot drives the pointer
  std::optional<BotSkill> skill;  // how well it plays; expert unless given
  bool showFrameRate = false;
  bool hints = false;  // teach new things even in a run that a script or the bot drives
  bool showHelp = false;
};

struct CommandLineResult {
  std::optional<LaunchOptions> options;  // none when the command line is bad
  std::string error;                     // one line naming the option and the value
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
// A person playing is taught each new thing once; a run driven by a script or the bot is not, so
// that its dump stays as it was, unless --hints asks for it.
bool ShowsHints(const LaunchOptions& options);
std::string Usage();
// Says what is wrong with the options, with the usage after it.
void ReportBadOptions(const std::string& error);
// What main() makes of its arguments: the options to run with, or none when the run ends here,
// after the usage (--help, `status` 0) or a bad value named above the usage (`status` 2).
std::optional<LaunchOptions> OptionsToRun(const std::vector<std::string>& arguments, int& status);
