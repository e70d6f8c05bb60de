#include "content/LevelFile.h"

#include "engine/AssetPaths.h"
#include "engine/FileRead.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "track/GateValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace content {

namespace {

using nlohmann::json;

// Far above what a level needs; a longer list is a broken or hostile file that would make the
// battle crawl or run out of memory.
constexpr std::size_t kMostRoutes = 64;
// Fits the 3k + 1 rule of ReadRoute: 3 * 100 + 1 = 301.
constexpr std::size_t kMostRoutePoints = 301;  // 100 curves
constexpr std::size_t kMostVariants = 10;      // one per last digit of the level
// Applies to each list by itself, not to their sum.
constexpr std::size_t kMostPerTrack = 64;      // gates, obstacles, crates, pipes or volumes

// Words for the problem messages. The JSON library keeps signed, unsigned and floating numbers as
// separate types, and all of them fall to the default.
std::string Kind(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "true/false";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

// A finite number that fits a float, or a problem.
std::string ReadFloat(const json& value, const std::string& where, float& out) {
  if (!value.is_number()) return where + " is " + Kind(value) + ", not a number";
  const double number = value.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused along with
  // infinity and values beyond a float's range.
  if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
    return where + " is too large a number";
  }
  out = static_cast<float>(number);
  return {};
}

// A whole number of any size, or a problem; what it must fit is the caller's to say.
std::string ReadWholeNumber(const json& value, const std::string& where, double& out) {
  if (!value.is_number()) return where + " is " + Kind(value) + ", not a number";
  out = value.get<double>();  // the parser refuses a number too large for a double
  if (out != std::floor(out)) return where + " is not a whole number";
  return {};
}

std::string ReadWhole(const json& value, const std::string& where, int& out) {
  double number = 0.0;
  if (auto problem = ReadWholeNumber(value, where, number); !problem.empty()) return problem;
  constexpr auto kLeast = std::numeric_limits<int>::min();
  constexpr auto kMost = std::numeric_limits<int>::max();
  if (number < kLeast || number > kMost) {
    return where + " is outside " + std::to_string(kLeast) + " to " + std::to_string(kMost);
  }
  out = static_cast<int>(number);
  return {};
}

// Any whole value means something to a gate, however large: it is held at the gate's bounds.
std::string ReadGateValue(const json& value, const std::string& where, int& out) {
  double number = 0.0;
  if (auto problem = ReadWholeNumber(value, where, number); !problem.empty()) return problem;
  out = gate_value::Bounded(number);
  return {};
}

// The second number is the track's z, although it is stored in the vector's y.
std::string ReadPlace(const json& value, const std::string& where, glm::vec2& out) {
  if (!value.is_array() || value.size() != 2) return where + " is not [x, z]";
  if (auto problem = ReadFloat(value[0], where + ": x", out.x); !problem.empty()) return problem;
  return ReadFloat(value[1], where + ": z", out.y);
}

// Empty on success, otherwise the first problem. Routes and points are counted from 1, as a
// person reading the file counts them.
std::string ReadRoute(const json& source, std::size_t index, LevelFile::Route& route) {
  const std::string name = "route " + std::to_string(index + 1);
  if (!source.is_array()) return name + " is " + Kind(source) + ", not a list of points";
  if (source.size() > kMostRoutePoints)
    return engine::TooManyEntries(name, source.size(), kMostRoutePoints);
  // The first curve takes four points and each further one shares its start with the end before
  // it, adding three: 7 points give (7 - 1) % 3 = 0, two curves, while 6 leave a remainder of 2.
  // Testing for fewer than 4 first also keeps an empty list from wrapping the unsigned size() - 1.
  if (source.size() < 4 || (source.size() - 1) % 3 != 0) {
    return name + " has " + std::to_string(source.size()) +
           " points; a route needs 3k + 1 of them (4, 7, 10, ...)";
  }
  // Points are appended, so the route must come in empty; ReadLayout passes freshly made ones.
  route.reserve(source.size());
  for (std::size_t p = 0; p < source.size(); ++p) {
    const json& point = source[p];
    const std::string where = name + ", point " + std::to_string(p + 1);
    if (!point.is_array()) return where + " is " + Kind(point) + ", not [x, y, z]";
    if (point.size() != 3) {
      return where + " has " + std::to_string(point.size()) + " values, not [x, y, z]";
    }
    glm::vec3 read;
    for (int axis = 0; axis < 3; ++axis) {
      static constexpr const char* kAxes[] = {"x", "y", "z"};
      const std::string coordinate = where + ": " + kAxes[axis];
      if (auto problem = ReadFloat(point[static_cast<std::size_t>(axis)], coordinate, read[axis]);
          !problem.empty()) {
        return problem;
      }
    }
    route.push_back(read);
  }
  return {};
}

// Null when the key is absent, which lets ReadList treat it as an empty list and ReadFields as a
// problem. The pointer leads into the parsed document and is valid only while that lives.
const json* Member(const json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// Reads the list under `key` (absent is empty, longer than `most` refused) with
// `read(element, where, out)`, naming each element "<where>, <what> <n>" counted from 1
// ("variant 3, gate 2").
template <class T, class Read>
std::string ReadList(const json& object, const char* key, std::size_t most,
                     const std::string& where, const char* what, std::vector<T>& out, Read read) {
  const json* list = Member(object, key);
  if (list == nullptr) return {};
  const std::string prefix = where.empty() ? "" : where + ", ";
  const std::string listName = prefix + "\"" + key + "\"";
  if (!list->is_array()) return listName + " is " + Kind(*list) + ", not a list";
  if (list->size() > most) return engine::TooManyEntries(listName, list->size(), most);
  // Sized only after the limit check, so an overlong list costs no memory here. Elements are then
  // filled in place; after a problem the rest keep their default values, and the caller must drop
  // the whole result.
  out.resize(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string name = prefix + what + " " + std::to_string(i + 1);
    if (auto problem = read((*list)[i], name, out[i]); !problem.empty()) return problem;
  }
  return {};
}

// An object whose members are read by `read(member, key, where)`; every named key is needed.
template <class Read>
std::string ReadFields(const json& value, const std::string& where,
                       std::initializer_list<const char*> keys, Read read) {
  if (!value.is_object()) return where + " is " + Kind(value) + ", not an object";
  for (const char* key : keys) {
    const json* member = Member(value, key);
    if (member == nullptr) return where + " has no \"" + key + "\"";
    // The location grows at each level, so a bad coordinate ends up as "variant 3, gate 2: at: x
    // is a string, not a number".
    if (auto problem = read(*member, std::string(key), where + ": " + key); !problem.empty()) {
      return problem;
    }
  }
  return {};
}

std::string ReadVariant(const json& source, const std::string& where, LevelFile::Variant& variant) {
  if (!source.is_object()) return where + " is " + Kind(source) + ", not an object";
  std::string problem = ReadList(
      source, "gates", kMostPerTrack, where, "gate", variant.gates,
      [](const json& gate, const std::string& name, LevelFile::GatePlace& place) {
        return ReadFields(gate, name, {"at", "value"},
                          [&](const json& member, const std::string& key, const std::string& at) {
                            return key == "at" ? ReadPlace(member, at, place.at)
                                               : ReadGateValue(member, at, place.value);
                          });
      });
  if (problem.empty()) {
    problem = ReadList(
        source, "obstacles", kMostPerTrack, where, "obstacle", variant.obstacles,
        [](const json& obstacle, const std::string& name, LevelFile::ObstaclePlace& place) {
          return ReadFields(obstacle, name, {"at", "life"},
                            [&](const json& member, const std::string& key, const std::string& at) {
                              return key == "at" ? ReadPlace(member, at, place.at)
                                                 : ReadWhole(member, at, place.life);
                            });
        });
  }
  if (problem.empty())
    problem = ReadList(source, "crates", kMostPerTrack, where, "crate", variant.crates, ReadPlace);
  if (problem.empty())
    problem = ReadList(source, "pipes", kMostPerTrack, where, "pipe", variant.pipes, ReadPlace);
  if (problem.empty()) {
    problem = ReadList(source, "clonable", kMostPerTrack, where, "clonable volume",
                       variant.clonable, ReadFloat);
  }
  return problem;
}

// The "routes" key must be present, though its list may be empty; "variants" may be missing
// altogether.
std::string ReadLayout(const json& root, LevelFile& layout) {
  if (!root.is_object()) return "the top level is " + Kind(root) + ", not an object";
  const auto routes = root.find("routes");
  if (routes == root.end()) return "there is no \"routes\" list";
  if (!routes->is_array()) return "\"routes\" is " + Kind(*routes) + ", not a list";
  if (routes->size() > kMostRoutes)
    return engine::TooManyEntries("\"routes\"", routes->size(), kMostRoutes);
  layout.routes.resize(routes->size());
  for (std::size_t i = 0; i < routes->size(); ++i) {
    if (auto problem = ReadRoute((*routes)[i], i, layout.routes[i]); !problem.empty()) {
      return problem;
    }
  }
  return ReadList(root, "variants", kMostVariants, "", "variant", layout.variants, ReadVariant);
}

}  // namespace

// Puts the file's name before any problem, from reading or parsing alike. On success `error` is
// left as it was.
std::optional<LevelFile> LevelFile::Load(const std::string& file, std::string& error) {
  const auto fail = [&](const std::string& problem) {
    error = file + ": " + problem;
    return std::nullopt;
  };
  std::string text;
  if (std::string why; !engine::ReadFile(file, text, why))
    return fail("cannot be read (" + why + ")");

  std::string problem;
  auto layout = Parse(text, problem);
  if (!layout) return fail(problem);
  return layout;
}

// Works on text alone, without touching the disk. `problem` is overwritten in every case and is
// empty exactly when a layout is returned.
std::optional<LevelFile> LevelFile::Parse(const std::string& text, std::string& problem) {
  json root;
  problem = engine::ParseJson(text, root);
  if (!problem.empty()) return std::nullopt;
  LevelFile layout;
  problem = ReadLayout(root, layout);
  if (!problem.empty()) return std::nullopt;
  return layout;
}

// Groups count from 0 in code and from 1 on disk: group 0 is levels/group1.json.
std::string LevelFile::GroupFile(int group) {
  return engine::AssetFile("levels/group" + std::to_string(group + 1) + ".json");
}

// Never fails outwardly: a file that cannot be used gives a layout with no routes and no variants,
// so callers must cope with empty lists. Nothing is cached, and each call reads the file again.
LevelFile LevelFile::LoadGroup(int group) {
  std::string error;
  if (auto layout = Load(GroupFile(group), error)) return std::move(*layout);
  static std::set<std::string> reported;
  // The message holds the file name and the problem, so repeated calls log the same failure once,
  // while a different problem in the same file is still reported.
  if (reported.insert(error).second) engine::Log(engine::LogLevel::Error, error);
  return {};
}

}  // namespace content
