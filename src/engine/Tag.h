// A scene object's tag: one of a few texts ("MainCamera", "Untagged") that many objects share. Each
// object keeps a pointer to the one copy of its text, so that a clone's tag costs a pointer instead
// of a string of its own. Comparing with a text compares the texts; a text seen for the first time
// is kept for the life of the process.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class Tag {
 public:
  Tag();  // "Untagged"
  explicit Tag(std::string_view text);
  Tag& operator=(std::string_view text);

  const std::string& Text() const { return *text_; }

  bool operator==(const Tag& other) const { return text_ == other.text_; }
  bool operator==(std::string_view text) const { return *text_ == text; }

 private:
  const std::string* text_;
};

std::ostream& operator<<(std::ostream& out, const Tag& tag);

}  // namespace engine
