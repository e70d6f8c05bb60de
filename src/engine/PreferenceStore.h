// The persistent map from text keys to 32-bit integers and texts that holds the player's progress.
// Kept as one JSON object in a file of the data folder; a flush replaces the file atomically, so
// a crash at any moment leaves the last flushed store readable. Writes are visible at once to
// every later read, flushed or not.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace engine {

class PreferenceStore {
 public:
  // Reads `file` if it exists. A file that cannot be read, is not JSON, or holds anything but an
  // object of 32-bit integers and texts is moved aside under a new name, one line on standard
  // error says where, and the store starts empty.
  explicit PreferenceStore(std::filesystem::path file);

  int GetInt(const std::string& key, int defaultValue) const;
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  // Writes the store to its file now (temporary file, sync, rename). A failure is reported once
  // on standard error and the values stay in memory for the next flush.
  void Flush();
  // Called after every flush that reached the file, for a platform that keeps the file's folder
  // somewhere else as well (the browser writes it back to its database).
  void SetFlushListener(std::function<void()> listener) { flushed_ = std::move(listener); }

  const std::filesystem::path& File() const { return file_; }
  nlohmann::json ToJson() const;

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  void MoveAside(const std::string& reason);

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool reportedFlushFailure_ = false;
  std::function<void()> flushed_;
};

// Where the store lives when no folder is given: $XDG_DATA_HOME/line-legion, else
// ~/.local/share/line-legion.
std::filesystem::path DefaultDataDir();

// The file name of the store inside its data folder.
inline constexpr const char* kPreferenceFileName = "preferences.json";

}  // namespace engine
