// A tag reads and compares as its text, however many objects share it and however many texts have
// been used before: the texts past the first few are kept elsewhere, and must stay good.
#include "engine/Tag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Tag;

TEST(Tag, ComparesAsItsTextAndSharesOneCopyOfIt) {
  const Tag untagged;
  EXPECT_EQ(untagged, "Untagged");
  Tag tag;
  tag = "MainCamera";
  EXPECT_EQ(tag, "MainCamera");
  EXPECT_NE(tag, "MainCamer");
  EXPECT_NE(tag, untagged);
  EXPECT_EQ(tag, Tag(std::string("Main") + "Camera"));
  EXPECT_EQ(&tag.Text(), &Tag("MainCamera").Text());
}

TEST(Tag, ManyTextsKeepTheirOwnText) {
  std::vector<Tag> tags;
  for (int i = 0; i < 300; ++i) {
    tags.emplace_back("a text long enough not to fit a string's own room, number " +
                      std::to_string(i));
  }
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(tags[static_cast<std::size_t>(i)].Text(),
              "a text long enough not to fit a string's own room, number " + std::to_string(i));
  }
  EXPECT_EQ(Tag("Untagged"), Tag());
}

}  // namespace
