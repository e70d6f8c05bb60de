#include "cards/AbilitiesList.h"

#include "cards/CatalogueRules.h"
#include "engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using Json = nlohmann::json;

// "<key><what>", as a problem of the field named `key`.
std::string Phrase(const char* key, const char* what) {
  std::string phrase = key;
  phrase += what;
  return phrase;
}

// Each reader gives why the field `key` cannot be read, or "" with `out` filled.
std::string ReadText(const Json& object, const char* key, std::string& out) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) {
    return Phrase(key, " is missing or not a text");
  }
  out = found->get<std::string>();
  return "";
}

std::string ReadNumber(const Json& object, const char* key, float& out) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) {
    return Phrase(key, " is missing or not a number");
  }
  // A card's value is a float: beyond its range the value would be infinite.
  if (!(std::abs(found->get<double>()) <= std::numeric_limits<float>::max())) {
    return Phrase(key, " is too large a number");
  }
  out = found->get<float>();
  return "";
}

std::string ReadWholeNumber(const Json& object, const char* key, int& out) {
  const auto found = object.find(key);
  const double number = found != object.end() && found->is_number() ? found->get<double>() : 0.5;
  if (number != std::floor(number)) return Phrase(key, " is missing or not a whole number");
  // The rules say what a rank outside theirs means; here it only has to fit.
  out = static_cast<int>(std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                                    static_cast<double>(std::numeric_limits<int>::max())));
  return "";
}

std::string ReadOption(const Json& json, std::string_view type, AbilityOption& option) {
  if (!json.is_object()) return "it is not an object";
  std::string problem = ReadText(json, "description", option.description);
  if (problem.empty()) problem = ReadNumber(json, "value", option.value);
  if (problem.empty()) problem = ReadWholeNumber(json, "star", option.star);
  if (problem.empty()) problem = OptionProblem(type, option);
  return problem;
}

std::string Kept(const std::string& list, std::size_t size, std::size_t most) {
  return list + " has " + std::to_string(size) + " entries; the first " + std::to_string(most) +
         " are read and the rest left out";
}

// The line for a part of the file left out: "<where>: <problem>; the <part> is left out".
std::string Said(const std::string& where, const std::string& problem, const char* part) {
  std::string line = where;
  line.append(": ").append(problem).append("; the ").append(part).append(" is left out");
  return line;
}

// The options of `json` a card can act on, in file order, with a line in `leftOut` for each other.
void ReadOptions(const Json& json, const std::string& where, Ability& ability,
                 std::vector<std::string>& leftOut) {
  const std::size_t read = std::min(json.size(), AbilitiesList::kMostOptions);
  if (json.size() > read) leftOut.push_back(Kept(where + ".options", json.size(), read));
  ability.options.reserve(read);
  for (std::size_t j = 0; j < read; ++j) {
    AbilityOption option;
    if (auto problem = ReadOption(json[j], ability.type, option); !problem.empty()) {
      leftOut.push_back(Said(where + ", options[" + std::to_string(j) + "]", problem, "option"));
      continue;
    }
    ability.options.push_back(std::move(option));
  }
}

// The ability, or none with a line in `leftOut`.
std::optional<Ability> ReadAbility(const Json& json, const std::string& position,
                                   std::vector<std::string>& leftOut) {
  const auto leave = [&](const std::string& where, const std::string& problem) {
    leftOut.push_back(Said(where, problem, "ability"));
    return std::nullopt;
  };
  if (!json.is_object()) return leave(position, "it is not an object");
  Ability ability;
  if (auto problem = ReadText(json, "type", ability.type); !problem.empty()) {
    return leave(position, problem);
  }
  const std::string where = position + " \"" + ability.type + "\"";
  std::string problem = ReadText(json, "gameObjectId", ability.gameObjectId);
  if (problem.empty()) problem = ReadText(json, "backgroundId", ability.backgroundId);
  const auto options = json.find("options");
  if (problem.empty() && (options == json.end() || !options->is_array())) {
    problem = "options is missing or not a list";
  }
  if (!problem.empty()) return leave(where, problem);
  ReadOptions(*options, where, ability, leftOut);
  if (problem = AbilityProblem(ability); !problem.empty()) return leave(where, problem);
  return ability;
}

}  // namespace

AbilitiesList AbilitiesList::Parse(const std::string& text, std::string& error,
                                   std::vector<std::string>& leftOut) {
  Json root;
  if (auto problem = engine::ParseJson(text, root); !problem.empty()) {
    error = "is " + problem;
    return {};
  }
  const auto abilities = root.is_object() ? root.find("abilities") : root.end();
  if (!root.is_object() || abilities == root.end() || !abilities->is_array()) {
    error = "has no \"abilities\" list";
    return {};
  }
  const std::size_t read = std::min(abilities->size(), AbilitiesList::kMostAbilities);
  if (abilities->size() > read) leftOut.push_back(Kept("\"abilities\"", abilities->size(), read));
  AbilitiesList list;
  list.abilities.reserve(read);
  for (std::size_t i = 0; i < read; ++i) {
    auto ability = ReadAbility((*abilities)[i], "abilities[" + std::to_string(i) + "]", leftOut);
    if (ability) list.abilities.push_back(std::make_shared<const Ability>(std::move(*ability)));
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
