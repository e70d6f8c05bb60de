#include "engine/PreferenceStore.h"

#include "engine/AppName.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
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

// Empty when the value fits the store; otherwise why it does not.
std::string CheckValue(const std::string& key, const nlohmann::json& value) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  if (value.is_string()) return {};
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) return {};
    return "the value of \"" + key + "\" is outside the 32-bit integer range";
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= kMin && number <= kMax) return {};
    return "the value of \"" + key + "\" is outside the 32-bit integer range";
  }
  return "the value of \"" + key + "\" is " + Describe(value) + ", not a 32-bit integer or a text";
}

// The number a value holds: an integer, or a text that is exactly a whole number in range.
std::optional<int> NumberIn(const std::variant<int, std::string>& value) {
  if (const int* number = std::get_if<int>(&value)) return *number;
  const std::string& text = std::get<std::string>(value);
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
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

  const auto root = nlohmann::json::parse(contents.str(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    MoveAside("it is not valid JSON");
    return;
  }
  if (!root.is_object()) {
    MoveAside("its top level is " + Describe(root) + ", not an object");
    return;
  }
  std::map<std::string, Value> loaded;
  for (const auto& [key, value] : root.items()) {
    if (const auto problem = CheckValue(key, value); !problem.empty()) {
      MoveAside(problem);
      return;
    }
    if (value.is_string()) {
      loaded.emplace(key, value.get<std::string>());
    } else {
      loaded.emplace(key, value.get<int>());
    }
  }
  values_ = std::move(loaded);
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
  const std::optional<int> number = NumberIn(it->second);
  return number ? Clamped(key, *number) : defaultValue;
}

int PreferenceStore::Clamped(const std::string& key, int value) const {
  const auto range = ranges_.find(key);
  return range == ranges_.end() ? value : std::clamp(value, range->second.min, range->second.max);
}

void PreferenceStore::Bound(const std::string& key, int min, int max) {
  // Every scene load sets the bounds again; the stored value is reported only the first time.
  const auto known = ranges_.find(key);
  if (known != ranges_.end() && known->second.min == min && known->second.max == max) return;
  const Range& range = ranges_[key] = Range{min, max};
  ReportOutOfRange(key, range);
}

void PreferenceStore::ReportOutOfRange(const std::string& key, const Range& range) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  const std::optional<int> number = NumberIn(it->second);
  if (number && *number >= range.min && *number <= range.max) return;
  std::ostringstream value;
  if (!number) {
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
  for (const auto& entry : values_) {
    std::visit([&json, &entry](const auto& v) { json[entry.first] = v; }, entry.second);
  }
  return json;
}

void PreferenceStore::FlushIfChanged() {
  if (changed_) Flush();
}

void PreferenceStore::Flush() {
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
  }
  if (failure.empty() || reportedFlushFailure_) return;
  reportedFlushFailure_ = true;
  Log(LogLevel::Error, "could not save preferences to ", Quoted(file_), " (", failure,
      "); progress is kept in memory and saving will be retried; check that the folder is "
      "writable and the disk has space");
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
