/*
 * Loads the catalogue in a routine begun at creation. Accept stores a list only after it has
 * passed both parsing and the dealing rules; otherwise Refuse logs the reason and sets the failed
 * flag. A card pause polling the reader therefore finds abilities or HasFailed once the load ends.
 */
#include "cards/AbilityReader.h"

#include "cards/CatalogueRules.h"
#include "engine/Log.h"
#include "engine/ShippedFile.h"

void AbilityReader::OnCreate() { StartRoutine(LoadAbilitiesFromJSON()); }

engine::Routine AbilityReader::LoadAbilitiesFromJSON() {
  engine::ShippedFile file(kFileName);
  while (!file.IsDone()) co_await engine::NextFrame{};
  if (file.Succeeded()) {
    Accept(file.Text(), file.Location());
  } else {
    Refuse(file.Location(), file.Error());
  }
}

void AbilityReader::Accept(const std::string& text, const std::string& location) {
  std::string error;
  AbilitiesList list = AbilitiesList::Parse(text, error);
  if (!error.empty()) {
    Refuse(location, "it " + error);
    return;
  }
  if (std::string broken = FirstBrokenRule(list.abilities); !broken.empty()) {
    Refuse(location, broken);
    return;
  }
  // Assigned last, so a refused catalogue never shows up in the polled list.
  abilities = std::move(list.abilities);
}

void AbilityReader::Refuse(const std::string& location, const std::string& reason) {
  failed_ = true;
  engine::Log(engine::LogLevel::Error, "ability catalogue ", location, ": ", reason,
              "; battles go on without ability cards");
}
