#include "cards/AbilityReader.h"

#include "cards/CatalogueRules.h"
#include "engine/Engine.h"
#include "engine/LocalFileFetch.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

void AbilityReader::OnCreate() { StartRoutine(LoadAbilitiesFromJSON()); }

engine::Routine AbilityReader::LoadAbilitiesFromJSON() {
  const std::string location = (engine::Engine::Current().ShippedDataFolder() / kFileName).string();
  if (location.find("://") != std::string::npos) {
    engine::LocalFileFetch fetch(location);
    while (!fetch.IsDone()) co_await engine::NextFrame{};
    if (fetch.Succeeded()) {
      Accept(fetch.Text(), location);
    } else {
      Refuse(location, fetch.Error());
    }
    co_return;
  }
  std::error_code error;
  std::ifstream file(location, std::ios::binary);
  if (!std::filesystem::is_regular_file(location, error) || !file) {
    Refuse(location, "there is no readable file there");
    co_return;
  }
  Accept(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
         location);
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
  abilities = std::move(list.abilities);
}

void AbilityReader::Refuse(const std::string& location, const std::string& reason) {
  failed_ = true;
  std::cerr << "line-legion: ability catalogue " << location << ": " << reason
            << "; battles go on without ability cards\n";
}
