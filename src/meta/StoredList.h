// The text form of a list of indices kept in the preference store ("2,0,5"), as the skin lists
// are stored. Reading is forgiving, since the text may have been edited or damaged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The indices of `text`, in order. Pieces that do not read as 32-bit integers (blanks around one
// and a leading sign are allowed) are skipped, so a damaged text never stops the shop.
std::vector<int> ReadStoredList(std::string_view text);

// The text that ReadStoredList reads back as `items`.
std::string StoredListText(const std::vector<int>& items);
