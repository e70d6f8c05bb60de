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
  std::vector<std::string> leftOut;
  AbilitiesList list = AbilitiesList::Parse(text, error, leftOut);
  for (const std::string& line : leftOut) {
    engine::Log(engine::LogLevel::Warning, "ability catalogue ", location, ": ", line);
  }
  if (!error.empty()) {
    Refuse(location, "it " + error);
    return;
  }
  if (std::string tooFew = TooFewToDeal(list.abilities); !tooFew.empty()) {
    Refuse(location, tooFew);
    return;
  }
  abilities = std::move(list.abilities);
}

void AbilityReader::Refuse(const std::string& location, const std::string& reason) {
  failed_ = true;
  engine::Log(engine::LogLevel::Error, "ability catalogue ", location, ": ", reason,
              "; battles go on without ability cards");
}
