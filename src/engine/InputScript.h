// Scripted pointer input for headless runs: a JSON array of pointer events, each due at a frame
// number or at a real time since start. Tests, bug reports and the bot drive the game with it.
//
//   [ {"frame": 10, "down": [270, 300]},
//     {"frame": 11, "move": [270, 340]},
//     {"time": 0.5, "up": [270, 380], "touch": true} ]
//
// Positions are window pixels with the origin at the bottom left and y up. "touch": true makes the
// pointer count as one touch on the screen while it is held.
#pragma once

#include "engine/PointerState.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptedPointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  std::optional<long> frame;   // 1-based frame number
  std::optional<double> time;  // real seconds since start
  glm::vec2 position{0.0f};
  bool touch = false;
};

class InputScript {
 public:
  // Reads and checks a script. On failure returns none and sets `error` to one line that names
  // the file and the first problem found (with the index of the event).
  static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
  static std::optional<InputScript> Parse(const std::string& text, std::string& error);

  // Starts frame `frame` (1-based) at real time `realTime`: clears last frame's down and up flags,
  // then applies, in script order, every event that has come due and was not applied yet.
  void BeginFrame(long frame, double realTime, PointerState& pointer);

  const std::vector<ScriptedPointerEvent>& Events() const { return events_; }

 private:
  std::vector<ScriptedPointerEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace engine
