// The browser build's command line: the page address's query options, as in
// "?seed=1&autoplay&frames=1500&dump", made into the arguments of the desktop command line.
// "dump" prints the dump on the console; "screenshot" keeps the last frame's picture in the
// page's file system (kLastFramePicture). Options that name the machine's files or run without
// a window have no meaning in a page and are refused by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kLastFramePicture = "/last-frame.png";

struct QueryArguments {
  std::optional<std::vector<std::string>> arguments;  // none when an option is refused
  std::string error;                                  // one line naming it
};

QueryArguments ArgumentsFromQuery(std::string_view query);
