#include "engine/PreferenceStore.h"

#include "engine/AppName.h"
#include "engine/JsonText.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string ErrnoText(int error) { return std::generic_category().message(error); }

std::string Describe(const nlohmann::json& value) {
  if (value.is_number_float()) return "a floating-point number";
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  if (value.is_boolean()) return "a boolean";
  if (value.is_null()) return "null";
  return std::string("a ") + value.type_name();
}

// A whole number of any size, saturated at the ends of the 64-bit range; none for a float with a
// fraction and for a value that is no number.
std::optional<std::int64_t> WholeNumber(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    return static_cast<std::int64_t>(std::min<std::uint64_t>(
        value.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_number_float()) return std::nullopt;
  // A number too long for 64 bits reaches the parser as a float, as does 100.0.
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::trunc(number) != number) return std::nullopt;
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (number >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (number < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(number);
}

// The length of the object that `text` opens with, closing brace included; 0 when no object
// closes. A parse of that part says whether it is JSON: this only finds where it would end.
std::size_t ObjectLength(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == text.npos || text[start] != '{') return 0;
  int depth = 0;
  bool inText = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return 0;
}

// The prefix of temporaries that saves of `file` write; each save adds its own unique ending.
std::string TemporaryPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Renames without ever replacing an existing entry, so an earlier broken copy is never lost.
// Falls back to check-then-rename on file systems that cannot refuse a replacement themselves.
bool RenameNoReplace(const fs::path& from, const fs::path& to, int& error) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  error = errno;
  if (error != EINVAL && error != ENOSYS) return false;
#endif
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    error = EEXIST;
    return false;
  }
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself durable, not only the file contents.
bool SyncFolder(const fs::path& folder) {
#ifdef __EMSCRIPTEN__
  // The browser's folder lives in memory until it is written back to its database as a whole.
  (void)folder;
  return true;
#else
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a folder at all; that is no reason to call the save failed.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int syncError = errno;
  ::close(fd);
  errno = syncError;
  return synced;
#endif
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  RemoveStrayTemporaries();
  Load();
}

// A save cut short by a crash leaves its temporary behind, and no later save reuses the name.
// Only one game runs on a data folder at a time, so a temporary found at start is no one's.
void PreferenceStore::RemoveStrayTemporaries() const {
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  const std::string prefix = TemporaryPrefix(file_);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().starts_with(prefix)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

void PreferenceStore::Load() {
  std::error_code ec;
  const auto status = fs::status(file_, ec);
  // A first start has no file yet; nothing to report.
  if (!fs::exists(status)) return;
  if (!fs::is_regular_file(status)) {
    MoveAside("it is not a regular file");
    return;
  }

  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    MoveAside("it cannot be read (" + ErrnoText(errno) + ")");
    return;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad()) {
    MoveAside("it cannot be read");
    return;
  }

  // A NUL byte ends the parser's input as if the file ended there, so whatever follows the
  // object is cut off before the parse and said, rather than passed over without a word.
  std::string text = contents.str();
  const std::size_t objectLength = ObjectLength(text);
  std::size_t trailing = 0;
  if (objectLength != 0) {
    const std::size_t rest = text.find_first_not_of(" \t\r\n", objectLength);
    if (rest != text.npos) trailing = text.size() - rest;
    text.resize(objectLength);
  }
  nlohmann::json root;
  if (const std::string problem = ParseJson(text, root); !problem.empty()) {
    MoveAside("it is " + problem);
    return;
  }
  if (!root.is_object()) {
    MoveAside("its top level is " + Describe(root) + ", not an object");
    return;
  }
  LoadObject(root);
  if (trailing != 0) ReportTrailingBytes(trailing);
}

void PreferenceStore::LoadObject(const nlohmann::json& root) {
  for (const auto& [key, value] : root.items()) {
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else if (const std::optional<std::int64_t> number = WholeNumber(value)) {
      values_.emplace(key, *number);
    } else {
      values_.emplace(key, OtherKind{value.dump(), Describe(value)});
    }
  }
}

void PreferenceStore::ReportTrailingBytes(std::size_t count) const {
  Log(LogLevel::Warning, "preference file ", Quoted(file_), " has ", count,
      count == 1 ? " byte" : " bytes",
      " after its JSON object; they are left out, and the next save drops them");
}

std::optional<std::int64_t> PreferenceStore::NumberIn(const Value& value) {
  if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) return *number;
  const std::string* text = std::get_if<std::string>(&value);
  if (text == nullptr || text->empty()) return std::nullopt;
  std::int64_t number = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, number);
  if (stop != end) return std::nullopt;
  // Past 64 bits a text saturates, as a stored number does.
  if (error == std::errc::result_out_of_range) {
    return text->front() == '-' ? std::numeric_limits<std::int64_t>::min()
                                : std::numeric_limits<std::int64_t>::max();
  }
  if (error != std::errc()) return std::nullopt;
  return number;
}

void PreferenceStore::MoveAside(const std::string& reason) {
  values_.clear();
  const std::string base = file_.string() + ".broken-" + UtcStamp();
  fs::path target = base;
  int error = 0;
  for (int attempt = 2; !RenameNoReplace(file_, target, error); ++attempt) {
    if (error != EEXIST && error != ENOTEMPTY) {
      Log(LogLevel::Error, "preference file ", Quoted(file_), " is unusable because ", reason,
          ", and moving it aside failed (", ErrnoText(error),
          "); starting with empty preferences, and the next save will replace it");
      return;
    }
    target = base + "-" + std::to_string(attempt);
  }
  Log(LogLevel::Error, "preference file ", Quoted(file_), " is unusable because ", reason,
      "; moved it to ", Quoted(target),
      " and started with empty preferences (fix that copy and rename it back to recover the old "
      "progress)");
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::optional<std::int64_t> number = NumberIn(it->second);
  return number ? Clamped(key, *number) : defaultValue;
}

int PreferenceStore::Clamped(const std::string& key, std::int64_t value) const {
  const auto range = ranges_.find(key);
  const std::int64_t min =
      range == ranges_.end() ? std::numeric_limits<int>::min() : range->second.min;
  const std::int64_t max =
      range == ranges_.end() ? std::numeric_limits<int>::max() : range->second.max;
  return static_cast<int>(std::clamp(value, min, max));
}

void PreferenceStore::Bound(const std::string& key, int min, int max) {
  // Every scene load sets the bounds again; the stored value is reported only the first time.
  const auto known = ranges_.find(key);
  if (known != ranges_.end() && known->second.min == min && known->second.max == max) return;
  const Range& range = ranges_[key] = Range{min, max};
  ReportOutOfRange(key, range);
}

void PreferenceStore::ExpectText(const std::string& key) {
  if (!texts_.insert(key).second) return;
  const auto it = values_.find(key);
  if (it == values_.end() || std::holds_alternative<std::string>(it->second)) return;
  const OtherKind* other = std::get_if<OtherKind>(&it->second);
  const std::string stored =
      other != nullptr ? other->kind : "the number " + std::to_string(*NumberIn(it->second));
  Log(LogLevel::Warning, "preference file ", Quoted(file_), ": \"", key, "\" is ", stored,
      ", not a text; the game plays as if it were not set, and the file keeps the stored value "
      "until the game changes it");
}

void PreferenceStore::ReportOutOfRange(const std::string& key, const Range& range) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  const std::optional<std::int64_t> number = NumberIn(it->second);
  if (number && *number >= range.min && *number <= range.max) return;
  std::ostringstream value;
  if (const OtherKind* other = std::get_if<OtherKind>(&it->second)) {
    value << other->kind << ", not a whole number; the game plays as if it were not set";
  } else if (!number) {
    value << "the text \"" << std::get<std::string>(it->second)
          << "\", not a whole number; the game plays as if it were not set";
  } else {
    value << *number << ", outside " << range.min << " to " << range.max << "; the game plays with "
          << Clamped(key, *number);
  }
  Log(LogLevel::Warning, "preference file ", Quoted(file_), ": \"", key, "\" is ", value.str(),
      ", and the file keeps the stored value until the game changes it");
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = Clamped(key, value);
  changed_ = true;
}

void PreferenceStore::AddInt(const std::string& key, int amount, int defaultValue) {
  const std::int64_t sum = std::int64_t{GetInt(key, defaultValue)} + amount;
  SetInt(key, static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max())));
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  changed_ = true;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) != 0) changed_ = true;
}

nlohmann::json PreferenceStore::ToJson() const {
  auto json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
      json[key] = *number;
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
      json[key] = *text;
    } else {
      json[key] = nlohmann::json::parse(std::get<OtherKind>(value).json);
    }
  }
  return json;
}

void PreferenceStore::FlushIfChanged() {
  if (changed_) Flush();
}

bool PreferenceStore::Flush() {
  // nlohmann::json keeps object members in a std::map, so the keys come out sorted. A text that
  // is not UTF-8 would make the dump throw; its bad bytes are written as U+FFFD instead.
  const std::string text =
      ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  // Each save writes a temporary of its own name: with a shared name, one save could truncate
  // the temporary another is about to rename over the file.
  std::string temporaryName = (folder / TemporaryPrefix(file_)).string() + "XXXXXX";

  std::string failure;
  bool temporaryExists = false;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    failure = "cannot create folder " + Quoted(folder) + ": " + ec.message();
  } else if (const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC); fd < 0) {
    failure = "cannot create " + Quoted(temporaryName) + ": " + ErrnoText(errno);
  } else {
    temporaryExists = true;
    if (!WriteAll(fd, text)) {
      failure = "cannot write " + Quoted(temporaryName) + ": " + ErrnoText(errno);
    } else if (::fsync(fd) != 0) {
      failure = "cannot sync " + Quoted(temporaryName) + ": " + ErrnoText(errno);
    }
    // close() can be the first to report a failed write on network file systems.
    if (::close(fd) != 0 && failure.empty()) {
      failure = "cannot close " + Quoted(temporaryName) + ": " + ErrnoText(errno);
    }
    if (failure.empty()) {
      if (std::rename(temporaryName.c_str(), file_.c_str()) != 0) {
        failure = "cannot replace it: " + ErrnoText(errno);
      } else {
        temporaryExists = false;
        if (!SyncFolder(folder)) {
          failure = "cannot sync folder " + Quoted(folder) + ": " + ErrnoText(errno);
        }
      }
    }
  }

  if (temporaryExists) ::unlink(temporaryName.c_str());
  if (failure.empty()) {
    changed_ = false;
    if (flushed_) flushed_();
    return true;
  }
  if (reportedFlushFailure_) return false;
  reportedFlushFailure_ = true;
  Log(LogLevel::Error, "could not save preferences to ", Quoted(file_), " (", failure,
      "); progress is kept in memory and saving will be retried; check that the folder is "
      "writable and the disk has space");
  return false;
}

std::filesystem::path DefaultDataDir() {
#ifdef __EMSCRIPTEN__
  // The page mounts its saved folder there before the game starts.
  return "/progress";
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    const fs::path base(xdg);
    // Relative values are invalid by the XDG rules and would make the folder depend on where
    // the game was started from.
    if (base.is_absolute()) return base / AppName();
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return fs::path(home) / ".local" / "share" / AppName();
  }
  return fs::path(".") / (AppName() + "-data");
#endif
}

}  // namespace engine
