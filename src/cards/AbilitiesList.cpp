/*
 * Turns the catalogue's JSON text into shared records, checking its shape on the way. Parse walks
 * the list, ReadAbility takes one entry, ReadOption one variant, and the small readers one key
 * each. The first failure ends the whole read: false travels up with `error` set, and Parse
 * returns an empty list instead of the part already read. Each level extends the `where` path it
 * hands down, so the message can point at the exact entry.
 */
#include "cards/AbilitiesList.h"

#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using Json = nlohmann::json;

// Far above what a catalogue needs; a longer list is a broken file that would slow every deal.
constexpr std::size_t kMostAbilities = 64;
constexpr std::size_t kMostOptions = 32;  // of one ability

// Each reader names what is wrong at `where` and returns false, leaving `error` set.
bool ReadText(const Json& object, const char* key, const std::string& where, std::string& out,
              std::string& error) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) {
    error = where + "." + key + " is missing or not a text";
    return false;
  }
  out = found->get<std::string>();
  return true;
}

bool ReadNumber(const Json& object, const char* key, const std::string& where, float& out,
                std::string& error) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) {
    error = where + "." + key + " is missing or not a number";
    return false;
  }
  // The comparison is negated so that a NaN, which fails every comparison, is refused as well. A
  // double such as 1e39 lies beyond a float's range and must not reach the conversion below.
  if (!(std::abs(found->get<double>()) <= std::numeric_limits<float>::max())) {
    error = where + "." + key + " is too large a number";
    return false;
  }
  out = found->get<float>();
  return true;
}

bool ReadWholeNumber(const Json& object, const char* key, const std::string& where, int& out,
                     std::string& error) {
  const auto found = object.find(key);
  // A missing or non-numeric entry becomes 0.5, which the whole-number test then refuses, so one
  // message serves every case. 3.0 passes as 3, 2.5 does not.
  const double number = found != object.end() && found->is_number() ? found->get<double>() : 0.5;
  // The size bound keeps the cast below defined. It is symmetric, so -2147483648 is refused
  // although an int could hold it.
  if (number != std::floor(number) || std::abs(number) > std::numeric_limits<int>::max()) {
    error = where + "." + key + " is missing or not a whole number";
    return false;
  }
  out = static_cast<int>(number);
  return true;
}

bool ReadOption(const Json& json, const std::string& where, AbilityOption& option,
                std::string& error) {
  if (!json.is_object()) {
    error = where + " is not an object";
    return false;
  }
  return ReadText(json, "description", where, option.description, error) &&
         ReadNumber(json, "value", where, option.value, error) &&
         ReadWholeNumber(json, "star", where, option.star, error);
}

bool ReadAbility(const Json& json, const std::string& where, Ability& ability, std::string& error) {
  if (!json.is_object()) {
    error = where + " is not an object";
    return false;
  }
  if (!ReadText(json, "type", where, ability.type, error) ||
      !ReadText(json, "gameObjectId", where, ability.gameObjectId, error) ||
      !ReadText(json, "backgroundId", where, ability.backgroundId, error)) {
    return false;
  }
  const auto options = json.find("options");
  if (options == json.end() || !options->is_array()) {
    error = where + ".options is missing or not a list";
    return false;
  }
  if (options->size() > kMostOptions) {
    error = engine::TooManyEntries(where + ".options", options->size(), kMostOptions);
    return false;
  }
  for (std::size_t j = 0; j < options->size(); ++j) {
    // The option joins the list before it is read, so a failure leaves a half-filled one behind;
    // that does no harm because Parse then drops the whole ability.
    AbilityOption& option = ability.options.emplace_back();
    if (!ReadOption((*options)[j], where + ".options[" + std::to_string(j) + "]", option, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace

AbilitiesList AbilitiesList::Parse(const std::string& text, std::string& error) {
  Json root;
  if (auto problem = engine::ParseJson(text, root); !problem.empty()) {
    error = "is " + problem;
    return {};
  }
  // For a root that is not an object this is just the end iterator, so the test below must rule
  // that out before it dereferences `abilities`.
  const auto abilities = root.is_object() ? root.find("abilities") : root.end();
  if (!root.is_object() || abilities == root.end() || !abilities->is_array()) {
    error = "has no \"abilities\" list";
    return {};
  }
  if (abilities->size() > kMostAbilities) {
    error = engine::TooManyEntries("\"abilities\"", abilities->size(), kMostAbilities);
    return {};
  }
  AbilitiesList list;
  for (std::size_t i = 0; i < abilities->size(); ++i) {
    auto ability = std::make_shared<Ability>();
    if (!ReadAbility((*abilities)[i], "abilities[" + std::to_string(i) + "]", *ability, error)) {
      return {};
    }
    list.abilities.push_back(std::move(ability));
  }
  return list;
}

// The handle points at the option but counts references on the ability, so the option outlives a
// catalogue that lets go of it. `index` is not checked and must be below the number of options;
// the options must not be added to or removed afterwards, since the handle holds an address inside
// that vector.
AbilityOptionHandle OptionOf(const AbilityHandle& ability, std::size_t index) {
  return AbilityOptionHandle(ability, &ability->options[index]);
}
