#include "engine/Log.h"

#include "engine/AppName.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

// One write per message, so that messages of two processes on one terminal do not interleave
// within a line.
void WriteStandardError(std::string_view message) {
  std::string line = AppName().empty() ? std::string() : AppName() + ": ";
  line.append(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), std::move(sink)); }

void Log(LogLevel level, std::string_view message) {
  if (Sink()) {
    Sink()(level, message);
  } else {
    WriteStandardError(message);
  }
}

}  // namespace engine
