#include "engine/InputScript.h"

#include "engine/FileRead.h"
#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 6> kKeys = {"frame", "time", "down", "move", "up", "touch"};

// A whole event or a huge array pasted into one error line would bury the point.
std::string Shown(const json& value) {
  constexpr std::size_t kLimit = 60;
  std::string text = value.dump();
  if (text.size() > kLimit) text.replace(kLimit, text.npos, "...");
  return text;
}

std::string WithArticle(const char* typeName) {
  const std::string_view name = typeName;
  const bool vowel = !name.empty() && std::string_view("aeiou").find(name[0]) != name.npos;
  return (vowel ? "an " : "a ") + std::string(name);
}

// Empty on success, otherwise what is wrong with the event (without its index).
std::string ReadTiming(const json& event, ScriptedPointerEvent& out) {
  const bool hasFrame = event.contains("frame");
  if (hasFrame == event.contains("time")) return "needs exactly one of \"frame\", \"time\"";

  if (hasFrame) {
    const json& frame = event.at("frame");
    std::optional<long> number;
    if (frame.is_number_unsigned()) {
      const auto value = frame.get<std::uint64_t>();
      if (value >= 1 && value <= static_cast<std::uint64_t>(std::numeric_limits<long>::max())) {
        number = static_cast<long>(value);
      }
    } else if (frame.is_number_integer() && frame.get<std::int64_t>() >= 1) {
      number = frame.get<long>();
    }
    if (!number) return "\"frame\" needs a whole number of 1 or more, got " + Shown(frame);
    out.frame = number;
    return {};
  }

  const json& time = event.at("time");
  if (!time.is_number() || !std::isfinite(time.get<double>()) || time.get<double>() < 0.0) {
    return "\"time\" needs a number of seconds of 0 or more, got " + Shown(time);
  }
  out.time = time.get<double>();
  return {};
}

std::string ReadAction(const json& event, ScriptedPointerEvent& out) {
  constexpr std::array<std::pair<const char*, ScriptedPointerEvent::Kind>, 3> kActions = {{
      {"down", ScriptedPointerEvent::Kind::Down},
      {"move", ScriptedPointerEvent::Kind::Move},
      {"up", ScriptedPointerEvent::Kind::Up},
  }};
  const char* found = nullptr;
  for (const auto& [key, kind] : kActions) {
    if (!event.contains(key)) continue;
    if (found) return "needs exactly one of \"down\", \"move\", \"up\"";
    found = key;
    out.kind = kind;
  }
  if (!found) return "needs exactly one of \"down\", \"move\", \"up\"";

  const json& position = event.at(found);
  const auto coordinateFits = [](const json& value) {
    // Checked against float, the type it is stored in: 1e300 is a fine double but no position.
    return value.is_number() && std::isfinite(value.get<double>()) &&
           std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
  };
  if (!position.is_array() || position.size() != 2 || !coordinateFits(position[0]) ||
      !coordinateFits(position[1])) {
    return "\"" + std::string(found) + "\" needs an array of two finite numbers [x, y], got " +
           Shown(position);
  }
  out.position = {position[0].get<float>(), position[1].get<float>()};
  return {};
}

std::string ReadEvent(const json& event, ScriptedPointerEvent& out) {
  if (!event.is_object()) {
    return "is " + WithArticle(event.type_name()) + ", not an object";
  }
  for (const auto& [key, value] : event.items()) {
    if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
      return "unknown key \"" + key + "\" (known: frame, time, down, move, up, touch)";
    }
  }
  if (auto problem = ReadTiming(event, out); !problem.empty()) return problem;
  if (auto problem = ReadAction(event, out); !problem.empty()) return problem;
  if (event.contains("touch")) {
    const json& touch = event.at("touch");
    if (!touch.is_boolean()) return "\"touch\" needs true or false, got " + Shown(touch);
    out.touch = touch.get<bool>();
  }
  return {};
}

// Empty on success, otherwise the first problem. Events are counted from 1, as a person reading
// the file counts them.
std::string ReadEvents(const std::string& text, std::vector<ScriptedPointerEvent>& events) {
  json script;
  if (auto problem = ParseJson(text, script); !problem.empty()) return problem;
  if (!script.is_array()) {
    return "needs a JSON array of events at the top, got " + WithArticle(script.type_name());
  }

  events.reserve(script.size());
  for (std::size_t i = 0; i < script.size(); ++i) {
    ScriptedPointerEvent event;
    if (auto problem = ReadEvent(script[i], event); !problem.empty()) {
      return "event " + std::to_string(i + 1) + ": " + problem;
    }
    events.push_back(event);
  }
  return {};
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::string& error) {
  const std::string name = "input script " + file.string();
  std::string text;
  if (std::string why; !ReadFile(file.string(), text, why)) {
    error = name + ": cannot be read (" + why + ")";
    return std::nullopt;
  }

  InputScript script;
  if (auto problem = ReadEvents(text, script.events_); !problem.empty()) {
    error = name + ": " + problem;
    return std::nullopt;
  }
  return script;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
  InputScript script;
  if (auto problem = ReadEvents(text, script.events_); !problem.empty()) {
    error = "input script: " + problem;
    return std::nullopt;
  }
  return script;
}

void InputScript::BeginFrame(long frame, double realTime, PointerState& pointer) {
  pointer.BeginFrame();
  // Strictly in script order: an event that is not due yet holds back every event after it, even
  // one that would be due. A press must never overtake the release written before it, and a
  // script mixing frames and times keeps the order its author wrote.
  while (next_ < events_.size()) {
    const ScriptedPointerEvent& event = events_[next_];
    // The slack absorbs rounding in a real time summed from many frame steps: thirty steps of
    // 1/60 s may come to just under 0.5, and an event at 0.5 s must not slip a frame for it.
    const bool due = event.frame ? *event.frame <= frame : *event.time <= realTime + 1e-9;
    if (!due) break;

    pointer.position = event.position;
    switch (event.kind) {
      case ScriptedPointerEvent::Kind::Down:
        pointer.down = true;
        pointer.held = true;
        pointer.touchCount = event.touch ? 1 : 0;
        break;
      case ScriptedPointerEvent::Kind::Move:
        break;
      case ScriptedPointerEvent::Kind::Up:
        pointer.up = true;
        pointer.held = false;
        pointer.touchCount = 0;
        break;
    }
    ++next_;
  }
}

}  // namespace engine
