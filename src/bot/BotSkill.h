// How well the --autoplay bot plays: `expert` aims every soldier and draws as fast as the drags
// allow; `novice` plays as a person does, late, slower and off its aim.
#pragma once

#include <optional>
#include <string_view>

enum class BotSkill { expert, novice };

inline std::optional<BotSkill> ParseBotSkill(std::string_view name) {
  if (name == "expert") return BotSkill::expert;
  if (name == "novice") return BotSkill::novice;
  return std::nullopt;
}
