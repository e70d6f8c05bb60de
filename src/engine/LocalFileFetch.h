// A GET of a "file://" location that finishes over later frames, the way a download would: a
// reader starts one and looks once a frame whether it is done. Other schemes fail.
#pragma once

#include <string>

namespace engine {

class LocalFileFetch {
 public:
  // Begins the fetch; it is done from the next frame on.
  explicit LocalFileFetch(std::string url);

  bool IsDone();
  bool Succeeded() const { return succeeded_; }
  const std::string& Text() const { return text_; }
  // Why it failed, for a message that names the location.
  const std::string& Error() const { return error_; }

  // The file path of a "file://" location ("file:///a%20b" is "/a b"), or "" for any other.
  static std::string PathOf(const std::string& url);

 private:
  void Finish();

  std::string url_;
  long startFrame_;
  bool done_ = false;
  bool succeeded_ = false;
  std::string text_;
  std::string error_;
};

}  // namespace engine
