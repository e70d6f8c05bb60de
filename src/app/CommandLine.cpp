#include "app/CommandLine.h"

#include "engine/Log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// from_chars takes no sign, space or trailing text of its own accord, so "+3", " 3" and "3x"
// all fail here rather than being half-read.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Both tests are needed: "3x" gives 3 without an error but leaves ptr at the x, while an empty
  // text or a number too large for the type comes back as an error code.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Only plain decimal notation: the digits, a point, a minus sign and an exponent. strtod
// would also take spaces, a plus sign, hexadecimal, "inf" and "nan"; floating-point from_chars,
// which takes none of them, is missing from some standard libraries the game is built with.
// The game never changes the C locale, so the point is always '.'.
std::optional<double> ParseReal(std::string_view text) {
  const bool plain =
      !text.empty() && text.find_first_not_of("0123456789.eE-") == std::string_view::npos;
  if (!plain) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  // strtod sets errno on a failure but does not clear it on success, so an old ERANGE would make a
  // good number look bad.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // strtod stops at the first character it cannot use. "1-2" passes the character test above but
  // ends at the minus sign, and a lone "e" converts nothing, so both are refused here; "1e999" is
  // refused as out of range.
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

// Applies one option that takes a value. Empty on success, otherwise the message.
std::string ApplyValue(std::string_view name, std::string_view value, LaunchOptions& options) {
  const auto got = ", got " + Quoted(value);
  if (name == "--frames") {
    const auto frames = ParseWhole<long>(value);
    if (!frames || *frames <= 0) {
      return "--frames needs a whole number of frames above 0" + got;
    }
    options.frames = *frames;
  } else if (name == "--fast-forward") {
    const auto frames = ParseWhole<long>(value);
    if (!frames || *frames < 0) return "--fast-forward needs a whole number of frames" + got;
    options.fastForward = *frames;
  } else if (name == "--dt") {
    const auto seconds = ParseReal(value);
    // Long frames would let a headless run skip through whole waves in one step.
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0 || *seconds > 1.0) {
      return "--dt needs a frame time in seconds above 0 and at most 1" + got;
    }
    options.frameTime = *seconds;
    options.fixedFrameTime = true;
  } else if (name == "--seed") {
    const auto seed = ParseWhole<std::uint32_t>(value);
    if (!seed) {
      return "--seed needs a whole number from 0 to " +
             std::to_string(std::numeric_limits<std::uint32_t>::max()) + got;
    }
    options.seed = *seed;
  } else if (name == "--skill") {
    options.skill = ParseBotSkill(value);
    if (!options.skill) return "--skill needs novice or expert" + got;
  } else if (value.empty()) {
    return std::string(name) + " needs a non-empty value" + got;
  } else if (name == "--scene") {
    options.scene = std::string(value);
  } else if (name == "--data-dir") {
    options.dataDir = std::filesystem::path(value);
  } else if (name == "--input") {
    options.inputScript = std::filesystem::path(value);
  } else if (name == "--dump") {
    options.dumpFile = std::filesystem::path(value);
  } else if (name == "--screenshot") {
    options.screenshotFile = std::filesystem::path(value);
  }
  return {};
}

bool TakesValue(std::string_view name) {
  return name == "--frames" || name == "--dt" || name == "--scene" || name == "--data-dir" ||
         name == "--input" || name == "--dump" || name == "--screenshot" || name == "--seed" ||
         name == "--skill" || name == "--fast-forward";
}

bool IsFlag(std::string_view name) {
  return name == "--headless" || name == "--autoplay" || name == "--show-fps" ||
         name == "--hints" || name == "--help" || name == "-h";
}

CommandLineResult Failure(const std::string& message) { return {std::nullopt, message}; }

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
  LaunchOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument.size() < 2 || argument[0] != '-') {
      return Failure("unexpected argument " + Quoted(argument) + "; options start with --");
    }

    const auto equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (IsFlag(name)) {
      if (equals != std::string_view::npos) return Failure(std::string(name) + " takes no value");
      if (name == "--headless") {
        options.headless = true;
      } else if (name == "--autoplay") {
        options.autoplay = true;
      } else if (name == "--show-fps") {
        options.showFrameRate = true;
      } else if (name == "--hints") {
        options.hints = true;
      } else {
        options.showHelp = true;
      }
      continue;
    }
    if (!TakesValue(name)) return Failure("unknown option " + Quoted(name));

    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else {
      // A following option means the value was forgotten; taking it as the value would also
      // silently drop that option.
      if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) {
        return Failure(std::string(name) + " needs a value");
      }
      value = arguments[++i];
    }
    if (auto message = ApplyValue(name, value, options); !message.empty()) {
      return Failure(message);
    }
  }
  if (options.headless && options.screenshotFile) {
    return Failure(
        "--screenshot needs a window; leave out --headless (use xvfb-run without a display)");
  }
  // Undrawn frames follow one another at once, so that real frame times would be next to none.
  if (options.fastForward > 0 && !options.fixedFrameTime) {
    return Failure("--fast-forward runs frames as fast as they go; it needs --dt for their length");
  }
  if (options.fastForward > 0 && options.headless) {
    return Failure("--fast-forward skips a window's drawing; a --headless run draws nothing");
  }
  // Both would move the one finger, each unaware of the other.
  if (options.autoplay && options.inputScript) {
    return Failure("--autoplay and --input both drive the pointer; give one of them");
  }
  if (options.skill && !options.autoplay) {
    return Failure("--skill sets how the bot plays; it needs --autoplay");
  }
  return {std::move(options), {}};
}

bool ShowsHints(const LaunchOptions& options) {
  return options.hints || (!options.autoplay && !options.inputScript);
}

std::string Usage() {
  return "usage: line-legion [options]\n"
         "  (no options)             play in a window\n"
         "  --headless               no window; fixed frame time\n"
         "  --frames N               stop after N frames\n"
         "  --dt S                   frame time in seconds (headless default 1/60; in a window it\n"
         "                           fixes every frame's time, for a replay)\n"
         "  --scene NAME|INDEX       start in that scene instead of the first of the build\n"
         "  --data-dir DIR           where the progress file lives "
         "(default $XDG_DATA_HOME/line-legion, else ~/.local/share/line-legion)\n"
         "  --input FILE             scripted pointer input (JSON, see README)\n"
         "  --dump FILE              after the last frame, write every scene object with its "
         "components' fields as JSON\n"
         "                           (- prints it on standard output, on one line)\n"
         "  --screenshot FILE        after the last frame, a PNG of the window\n"
         "  --seed N                 fixed random seed, for a replay\n"
         "  --fast-forward N         in a window, run the first N frames undrawn and at once, to\n"
         "                           reach a late moment of a replay (needs --dt)\n"
         "  --autoplay               a bot plays: it draws lines with the pointer as a person "
         "would\n"
         "  --skill novice|expert    how well the bot plays (default expert)\n"
         "  --show-fps               show the frame-rate label\n"
         "  --hints                  teach each new thing once, as a first battle does, also with\n"
         "                           --autoplay or --input (which leave the hints out otherwise)\n"
         "  --help                   this text\n";
}

void ReportBadOptions(const std::string& error) {
  const std::string usage = Usage();
  // The last character is cut off unseen, which relies on the usage text ending in a newline.
  engine::Log(engine::LogLevel::Error, error, "\n",
              std::string_view(usage).substr(0, usage.size() - 1));
}

// `status` is written only when no options are returned; otherwise the caller finds it unchanged.
std::optional<LaunchOptions> OptionsToRun(const std::vector<std::string>& arguments, int& status) {
  const CommandLineResult parsed = ParseCommandLine(arguments);
  if (!parsed.options) {
    ReportBadOptions(parsed.error);
    status = 2;
    return std::nullopt;
  }
  // Help is looked at only after the whole line has parsed, so "--help --frames 0" reports the bad
  // value instead.
  if (parsed.options->showHelp) {
    std::cout << Usage();
    status = 0;
    return std::nullopt;
  }
  return parsed.options;
}
