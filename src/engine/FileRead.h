// Reading a whole file, the one way the engine and the code above it read the files they ship
// with and are given. The reader is replaceable, as the log's sink is, so that a build or a test
// can serve files from somewhere other than this machine's file system.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Fills `text` with the file's bytes and gives true, or gives false with `error` saying why in a
// few words ("there is no readable file there", "the file cannot be read").
using FileReader =
    std::function<bool(const std::string& path, std::string& text, std::string& error)>;

// Replaces the reader; an empty one restores the file system's. Gives back the one replaced.
FileReader SetFileReader(FileReader reader);

bool ReadFile(const std::string& path, std::string& text, std::string& error);

}  // namespace engine
