#include "engine/JsonText.h"

#include <string_view>

namespace engine {

namespace {

struct TooDeep {};

}  // namespace

std::string ParseJson(const std::string& text, nlohmann::json& out) {
  using nlohmann::json;
  // The check runs as each value opens, before anything below it is built.
  const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t, json&) {
    if (depth > kDeepestJson) throw TooDeep{};
    return true;
  };
  try {
    out = json::parse(text, limitDepth);
  } catch (const TooDeep&) {
    out = json();
    return "nested deeper than " + std::to_string(kDeepestJson) + " levels";
  } catch (const json::exception& e) {
    // Drops the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
    std::string_view message = e.what();
    if (message.starts_with('[')) {
      if (const auto close = message.find("] "); close != message.npos) {
        message.remove_prefix(close + 2);
      }
    }
    out = json();
    return "not valid JSON: " + std::string(message);
  }
  return {};
}

std::string TooManyEntries(const std::string& list, std::size_t size, std::size_t most) {
  return list + " has " + std::to_string(size) + " entries; at most " + std::to_string(most) +
         " are allowed";
}

}  // namespace engine
