// The engine's one way to tell the person running the app something: a message of one line (or a
// few, for a usage text) at a level, handed to a sink. The sink writes standard error as
// "<app>: <message>" unless someone has replaced it; a test replaces it to read what was said.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Gets every message, without the app's name and without a line end.
using LogSink = std::function<void(LogLevel level, std::string_view message)>;

// Replaces the sink; an empty one restores standard error. Gives back the sink it replaced, so
// that whoever borrowed the log can hand it back.
LogSink SetLogSink(LogSink sink);

void Log(LogLevel level, std::string_view message);

// What the log does without a sink: "<app>: <message>" on standard error. A sink that only
// listens in hands its messages on to it.
void WriteStandardError(std::string_view message);

// The message made of `parts` as a stream would print them.
template <class... Parts>
void Log(LogLevel level, const Parts&... parts) {
  std::ostringstream message;
  (message << ... << parts);
  Log(level, std::string_view(message.str()));
}

}  // namespace engine
