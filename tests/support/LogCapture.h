// Holds what the log says while it lives, in place of standard error: each message as a line,
// without the app's name.
#pragma once

#include "engine/Log.h"

#include <string>
#include <string_view>
#include <utility>

class LogCapture {
 public:
  LogCapture()
      : replaced_(engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
          text_.append(message);
          text_ += '\n';
          last_ = level;
        })) {}
  ~LogCapture() { engine::SetLogSink(std::move(replaced_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& Text() const { return text_; }
  engine::LogLevel LastLevel() const { return last_; }

 private:
  std::string text_;
  engine::LogLevel last_ = engine::LogLevel::Info;
  engine::LogSink replaced_;
};
