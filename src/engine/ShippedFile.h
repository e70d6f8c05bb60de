// One file of the running engine's shipped-data folder, read by name. A folder on this machine is
// read within the constructor; a location with "://" goes through the local file fetch and is
// done over later frames, so a reader waits for IsDone() either way.
#pragma once

#include "engine/LocalFileFetch.h"

#include <optional>
#include <string>

namespace engine {

class ShippedFile {
 public:
  explicit ShippedFile(const std::string& name);

  bool IsDone();
  bool Succeeded() const { return fetch_ ? fetch_->Succeeded() : succeeded_; }
  const std::string& Text() const { return fetch_ ? fetch_->Text() : text_; }
  const std::string& Error() const { return fetch_ ? fetch_->Error() : error_; }
  // Where the file is, for a message that names it.
  const std::string& Location() const { return location_; }

 private:
  std::string location_;
  std::optional<LocalFileFetch> fetch_;
  bool succeeded_ = false;
  std::string text_;
  std::string error_;
};

}  // namespace engine
