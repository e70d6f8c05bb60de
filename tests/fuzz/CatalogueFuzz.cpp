// The ability catalogue as the battle reads it: parse, then check the rules it is dealt by.
#include "cards/AbilitiesList.h"
#include "cards/CatalogueRules.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const AbilitiesList list =
      AbilitiesList::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!list.abilities.empty()) FirstBrokenRule(list.abilities);
  return 0;
}
