/*
 * Turns a file URL into a path and reads it in one blocking call, put off until the first IsDone
 * poll in a later frame than the constructor's. Until that poll, Succeeded is false and the text
 * and error are empty.
 */
#include "engine/LocalFileFetch.h"

#include "engine/FileRead.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr std::string_view kScheme = "file://";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

LocalFileFetch::LocalFileFetch(std::string url)
    : url_(std::move(url)), startFrame_(Time::FrameCount()) {}

std::string LocalFileFetch::PathOf(const std::string& url) {
  if (url.compare(0, kScheme.size(), kScheme) != 0) return "";
  std::string_view rest = std::string_view(url).substr(kScheme.size());
  if (rest.substr(0, 9) == "localhost") rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/') return "";  // a file on another host
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // An escape needs two hex digits: "%20" gives 2 * 16 + 0 = 32, a space, while "%zz" or a "%4"
    // at the end stays as written.
    if (rest[i] == '%' && i + 2 < rest.size()) {
      const int high = HexDigit(rest[i + 1]);
      const int low = HexDigit(rest[i + 2]);
      if (high >= 0 && low >= 0) {
        path += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    path += rest[i];
  }
  return path;
}

bool LocalFileFetch::IsDone() {
  if (!done_ && Time::FrameCount() > startFrame_) Finish();
  return done_;
}

void LocalFileFetch::Finish() {
  // Set before the outcome is known, so a failed fetch also counts as done and later polls do not
  // read again.
  done_ = true;
  const std::string path = PathOf(url_);
  if (path.empty()) {
    error_ = "only file:// locations on this machine can be fetched";
    return;
  }
  succeeded_ = ReadFile(path, text_, error_);
}

}  // namespace engine
