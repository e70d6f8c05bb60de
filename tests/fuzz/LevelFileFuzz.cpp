// A level group's layout file as the battle scene reads it.
#include "content/LevelFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string problem;
  content::LevelFile::Parse(std::string(reinterpret_cast<const char*>(data), size), problem);
  return 0;
}
