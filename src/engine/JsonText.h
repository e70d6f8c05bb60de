// Reading JSON that people or other programs wrote: the library's parser with a limit on nesting.
// A value nested tens of thousands deep parses, but then exhausts the stack of whatever walks it
// (printing it into a message, copying it), and no file of the game needs more than a few levels.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Deeper than any file of the game goes, and far from what the stack holds.
inline constexpr int kDeepestJson = 64;

// Parses `text` into `out`. Empty on success; otherwise one phrase saying what is wrong:
// "not valid JSON: <where and why>" or "nested deeper than 64 levels".
std::string ParseJson(const std::string& text, nlohmann::json& out);

// The phrase for a list in a file that holds more entries than a reader takes:
// "<list> has <size> entries; at most <most> are allowed".
std::string TooManyEntries(const std::string& list, std::size_t size, std::size_t most);

}  // namespace engine
