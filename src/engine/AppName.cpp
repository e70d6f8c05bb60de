/*
 * Holds one process-wide string, built on first use, so static initialisation order cannot matter.
 */
#include "engine/AppName.h"

namespace engine {
namespace {

std::string& Name() {
  static std::string name;
  return name;
}

}  // namespace

void SetAppName(std::string name) { Name() = std::move(name); }

const std::string& AppName() { return Name(); }

}  // namespace engine
