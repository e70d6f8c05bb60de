// The progress file as the game opens it: whatever the bytes, the store loads (or moves the file
// aside), answers reads within bounds, saves, and reads back what it saved.
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "line-legion-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

void Empty(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The store's one-line reports would bury the fuzzer's own output, run after run; they go
  // through the log, not through std::cerr, and are dropped there.
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::atexit([] { fs::remove_all(Folder()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = Folder() / engine::kPreferenceFileName;
  Empty(Folder());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::PreferenceStore store(file);
  const auto loaded = store.ToJson();
  for (const auto& [key, value] : loaded.items()) {
    store.Bound(key, -1000, 1000);
    store.ExpectText(key);
    const int number = store.GetInt(key, 0);
    if (number < -1000 || number > 1000) std::abort();
    store.AddInt(key, 2147483647, 0);
    store.GetString(key, "");
  }
  store.Flush();
  engine::PreferenceStore reopened(file);
  if (reopened.ToJson() != store.ToJson()) std::abort();
  return 0;
}
