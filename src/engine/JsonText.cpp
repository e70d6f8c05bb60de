#include "engine/JsonText.h"

#include <string_view>

namespace engine {

namespace {

using nlohmann::json;

// A first pass that only counts how deep values open, so that nothing is built for a text too
// deep to take. The library's parse with a callback would do it in one pass, but it looks
// through the whole parent at the end of every object, which is quadratic in a long list.
struct DepthCheck {
  int depth = 0;
  bool tooDeep = false;

  bool Open() {
    tooDeep = ++depth > kDeepestJson;
    return !tooDeep;
  }
  bool Close() {
    --depth;
    return true;
  }

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool string(json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool start_object(std::size_t) { return Open(); }
  bool key(json::string_t&) { return true; }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_array() { return Close(); }
  // The parse proper says what is wrong.
  bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }
};

}  // namespace

std::string ParseJson(const std::string& text, json& out) {
  out = json();
  DepthCheck check;
  json::sax_parse(text, &check);
  if (check.tooDeep) return "nested deeper than " + std::to_string(kDeepestJson) + " levels";
  try {
    out = json::parse(text);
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
