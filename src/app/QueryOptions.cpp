#include "app/QueryOptions.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

constexpr std::array kRefused = {"headless", "data-dir", "input"};

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// Form escaping: '+' is a space and %XX a byte; a '%' without two hex digits stays as it is.
std::string Unescape(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      plain += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, the code of '/'.
      plain += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

}  // namespace

QueryArguments ArgumentsFromQuery(std::string_view query) {
  std::vector<std::string> arguments;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    // Unescaped once, and as a whole, then cut where the command line will cut it: an escaped
    // '=' in the name ("data-dir%3D/x") is the command line's '=' all the same.
    const std::string option = Unescape(pair);
    const std::string name = option.substr(0, option.find('='));
    for (const char* refused : kRefused) {
      if (name == refused) {
        return {std::nullopt, "\"" + name + "\" has no meaning in the browser"};
      }
    }
    if (name == "dump") {
      arguments.push_back("--dump=-");
    } else if (name == "screenshot") {
      arguments.push_back("--screenshot=" + std::string(kLastFramePicture));
    } else {
      arguments.push_back("--" + option);
    }
  }
  return {std::move(arguments), {}};
}
