// Reads the ability catalogue, "abilities.json" in the shipped-data folder, once per battle
// scene. A plain path is read in the frame the reader is created; a location with "://" is
// fetched over later frames. What of it no card could act on is left out, a line for each; a
// catalogue that cannot be read, or that cannot then deal three cards, is reported once and
// refused, and the battle then goes on without cards.
#pragma once

#include "cards/AbilitiesList.h"
#include "engine/Component.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

class AbilityReader : public engine::Component {
  ENGINE_COMPONENT(AbilityReader)
 public:
  static constexpr const char* kFileName = "abilities.json";

  std::vector<AbilityHandle> abilities;  // empty until read
  ENGINE_FIELDS(abilities)

  void OnCreate() override;

  // The load has ended without a catalogue to deal from: no card pause can show cards.
  bool HasFailed() const { return failed_; }

 private:
  engine::Routine LoadAbilitiesFromJSON();
  void Accept(const std::string& text, const std::string& location);
  void Refuse(const std::string& location, const std::string& reason);

  bool failed_ = false;
};
