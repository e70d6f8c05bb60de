#include "engine/Tag.h"

#include <array>
#include <ostream>
#include <unordered_set>

namespace engine {
namespace {

// Objects are tagged with a handful of texts. The first ones are kept in place, so that tagging
// an object of a running scene with a text not seen before does not reach the heap for a text
// that fits a string's own room; texts past them go to a set on the heap.
constexpr std::size_t kKeptInPlace = 64;

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

// Never destroyed: objects in function-level statics may outlive every other static. Kept texts
// never move, so the pointers that tags keep stay good.
const std::string& Kept(std::string_view text) {
  static auto* inPlace = new std::array<std::string, kKeptInPlace>();
  static std::size_t inPlaceCount = 0;
  static auto* more = new std::unordered_set<std::string, TextHash, std::equal_to<>>();
  for (std::size_t i = 0; i < inPlaceCount; ++i) {
    if ((*inPlace)[i] == text) return (*inPlace)[i];
  }
  if (inPlaceCount < kKeptInPlace) {
    std::string& kept = (*inPlace)[inPlaceCount++];
    kept = text;
    return kept;
  }
  auto found = more->find(text);
  if (found == more->end()) found = more->emplace(text).first;
  return *found;
}

const std::string& Untagged() {
  static const std::string& untagged = Kept("Untagged");
  return untagged;
}

}  // namespace

Tag::Tag() : text_(&Untagged()) {}

Tag::Tag(std::string_view text) : text_(&Kept(text)) {}

Tag& Tag::operator=(std::string_view text) {
  text_ = &Kept(text);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const Tag& tag) { return out << tag.Text(); }

}  // namespace engine
