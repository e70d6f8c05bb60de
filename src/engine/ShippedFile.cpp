/*
 * Chooses in the constructor between an immediate read and a fetch; whether fetch_ is set then
 * decides where every answer comes from.
 */
#include "engine/ShippedFile.h"

#include "engine/Engine.h"
#include "engine/FileRead.h"

namespace engine {

ShippedFile::ShippedFile(const std::string& name)
    : location_((Engine::Current().ShippedDataFolder() / name).string()) {
  if (location_.find("://") != std::string::npos) {
    fetch_.emplace(location_);
  } else {
    succeeded_ = ReadFile(location_, text_, error_);
  }
}

// Without a fetch the read has already ended, even if it failed.
bool ShippedFile::IsDone() { return !fetch_ || fetch_->IsDone(); }

}  // namespace engine
