#include "meta/StoredList.h"

#include <charconv>

namespace {

// One piece of a stored list as an index: blanks around it and one leading sign are allowed,
// anything else (empty, letters, out of range) is not.
bool ReadIndex(std::string_view piece, int& index) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  const std::size_t first = piece.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return false;
  piece = piece.substr(first, piece.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a minus sign but not a plus sign.
  if (piece.front() == '+') {
    piece.remove_prefix(1);
    if (piece.empty() || piece.front() == '-') return false;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (error != std::errc() || end != piece.data() + piece.size()) return false;
  index = value;
  return true;
}

}  // namespace

std::vector<int> ReadStoredList(std::string_view text) {
  std::vector<int> items;
  if (text.empty()) return items;
  while (true) {
    const std::size_t comma = text.find(',');
    int index = 0;
    if (ReadIndex(text.substr(0, comma), index)) items.push_back(index);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return items;
}

std::string StoredListText(const std::vector<int>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(items[i]);
  }
  return text;
}
