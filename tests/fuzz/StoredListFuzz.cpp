// The stored skin lists: whatever the text, reading it and writing the result back must read
// back the same list.
#include "meta/StoredList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto items = ReadStoredList(std::string_view(reinterpret_cast<const char*>(data), size));
  if (ReadStoredList(StoredListText(items)) != items) std::abort();
  return 0;
}
