// The ability catalogue as the battle reads it: parse, then check the rules it is dealt by.
#include "cards/AbilitiesList.h"
#include "cards/CatalogueRules.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::vector<std::string> leftOut;
  const AbilitiesList list =
      AbilitiesList::Parse(std::string(reinterpret_cast<const char*>(data), size), error, leftOut);
  TooFewToDeal(list.abilities);
  return 0;
}
