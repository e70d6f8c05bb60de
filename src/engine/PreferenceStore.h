// The persistent map from text keys to 32-bit integers and texts that holds the player's progress.
// Kept as one JSON object in a file of the data folder; a flush replaces the file atomically, so
// a crash at any moment leaves the last flushed store readable. Writes are visible at once to
// every later read, flushed or not.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  // Reads `file` if it exists. A file that cannot be read, is not JSON or is not one JSON object
  // is moved aside under a new name, one line on standard error says where, and the store starts
  // empty. Bytes after the object are left out, said in one line. Every value is kept: a whole
  // number of any size (written as a float too: 100.0), a text, and a value of another kind
  // (true, null, 1.5, a list), which reads as a missing key but stays in the file.
  explicit PreferenceStore(std::filesystem::path file);

  // A whole number beyond the 32-bit range reads as the nearest end of it (or of the key's
  // bounds). A text of a whole number (someone edited the file by hand: {"Score": "100"}) reads
  // as that number; any other text, or a value of another kind, reads as the default.
  int GetInt(const std::string& key, int defaultValue) const;
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  // Held within the key's bounds, if it has any.
  void SetInt(const std::string& key, int value);
  // Adds `amount` to the number (the default when there is none), saturating at the key's bounds
  // and at the ends of the 32-bit range instead of wrapping.
  void AddInt(const std::string& key, int amount, int defaultValue);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  // The sound range of a number the game keeps under `key`. A stored value outside it reads as
  // the nearest bound, and a stored text that is no number or a value of another kind as the
  // default; either is said once on standard error, and the stored value stays in the file until
  // the game writes the key. Writes are held within the range.
  void Bound(const std::string& key, int min, int max);
  // `key` holds a text. A stored value of another kind reads as the default; that is said once
  // on standard error, and the stored value stays in the file until the game writes the key.
  void ExpectText(const std::string& key);

  // Writes the store to its file now (temporary file of a name no other save uses, sync, rename)
  // and tells whether it got there. A failure is reported once on standard error, however often
  // it recurs, and the values stay in memory for the next flush. Texts that are not valid UTF-8
  // are written with the bad bytes replaced.
  bool Flush();
  // Called after every flush that reached the file, for a platform that keeps the file's folder
  // somewhere else as well (the browser writes it back to its database).
  void SetFlushListener(std::function<void()> listener) { flushed_ = std::move(listener); }
  // Flushes only when something was written since the last flush: for moments that come often,
  // such as the end of each round of play or the game losing focus.
  void FlushIfChanged();

  const std::filesystem::path& File() const { return file_; }
  nlohmann::json ToJson() const;

 private:
  // A value of a kind no reader takes, kept as its JSON text so that the file keeps it.
  struct OtherKind {
    std::string json;
    std::string kind;  // as a message names it: "null", "a boolean", ...
  };
  using Value = std::variant<std::int64_t, std::string, OtherKind>;

  struct Range {
    int min;
    int max;
  };

  void Load();
  void LoadObject(const nlohmann::json& root);
  void ReportTrailingBytes(std::size_t count) const;
  void MoveAside(const std::string& reason);
  void RemoveStrayTemporaries() const;
  void ReportOutOfRange(const std::string& key, const Range& range) const;
  int Clamped(const std::string& key, std::int64_t value) const;
  // The whole number a value holds: a number, or a text that is exactly one.
  static std::optional<std::int64_t> NumberIn(const Value& value);

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  std::map<std::string, Range> ranges_;
  std::set<std::string> texts_;  // keys expected to hold texts, each said at most once
  bool reportedFlushFailure_ = false;
  std::function<void()> flushed_;
  bool changed_ = false;  // written since the last successful flush
};

// Where the store lives when no folder is given: $XDG_DATA_HOME/<app>, else
// ~/.local/share/<app>, named after the app (AppName.h).
std::filesystem::path DefaultDataDir();

// The file name of the store inside its data folder.
inline constexpr const char* kPreferenceFileName = "preferences.json";

}  // namespace engine
