#include "engine/FileRead.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine {
namespace {

FileReader& Reader() {
  static FileReader reader;
  return reader;
}

bool ReadFromFileSystem(const std::string& path, std::string& text, std::string& error) {
  std::error_code notThere;
  // A folder may open as a stream and read as empty; only a regular file is a file here.
  std::ifstream file(path, std::ios::binary);
  if (!std::filesystem::is_regular_file(path, notThere) || !file) {
    error = "there is no readable file there";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad()) {
    text.clear();
    error = "the file cannot be read";
    return false;
  }
  return true;
}

}  // namespace

FileReader SetFileReader(FileReader reader) { return std::exchange(Reader(), std::move(reader)); }

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
  return Reader() ? Reader()(path, text, error) : ReadFromFileSystem(path, text, error);
}

}  // namespace engine
