// The game in a real window under a virtual display (xvfb-run), with xdotool for the keys, clicks
// and window changes a player makes; and the pictures it saves. Tests skip where these tools are
// missing (CI installs them).
#pragma once

#include "engine/SpriteFile.h"
#include "support/TempDir.h"

#include <glm/vec3.hpp>

#include <sys/wait.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }
inline bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// Waits (in a shell) until the game's window is there, then leaves its id in $window.
inline constexpr const char* kFindWindow =
    "window=$(xdotool search --sync --name 'Line Legion' | head -1); ";

// Runs the game with `arguments` in a 540 x 960 virtual display while `meanwhile` (shell commands,
// kFindWindow first where they need the window) runs beside it; gives the game's exit status.
// Everything both print goes to `log`. `environment` holds variable settings for the game.
inline int RunInWindow(const std::string& arguments, const std::string& meanwhile,
                       const std::filesystem::path& log, const std::string& environment = "") {
  // The drivers of a virtual display keep memory for the life of the process; a sanitizer build
  // would report that as a leak of the game's.
  const std::string script = "ASAN_OPTIONS=detect_leaks=0 " + environment + " " +
                             std::string(LL_EXECUTABLE) + " " + arguments + " & game=$!; " +
                             (meanwhile.empty() ? "true" : meanwhile) + "; wait $game";
  std::string quoted;
  for (char c : script) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  const std::string command =
      "xvfb-run -a -s '-screen 0 540x960x24' sh -c '" + quoted + "' >" + log.string() + " 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void StoreProgress(const std::filesystem::path& dataDir, const std::string& json) {
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir / "preferences.json") << json;
}

// The mean colour of a block of the picture, rows from the top.
inline glm::vec3 MeanColour(const engine::Sprite& picture, int left, int top, int width,
                            int height) {
  glm::vec3 sum(0.0f);
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const std::uint8_t* pixel =
          &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
      sum += glm::vec3(pixel[0], pixel[1], pixel[2]);
    }
  }
  return sum / static_cast<float>(width * height);
}

inline float Difference(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
}

// The largest colour difference between two pictures of the same size over a block.
inline float LargestDifference(const engine::Sprite& a, const engine::Sprite& b, int left, int top,
                               int width, int height) {
  float largest = 0.0f;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      largest = std::max(largest, Difference(MeanColour(a, x, y, 1, 1), MeanColour(b, x, y, 1, 1)));
    }
  }
  return largest;
}
