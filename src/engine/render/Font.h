// A TrueType face baked once into a glyph atlas, and the line layout that text drawing uses.
// Sizes are the height from the deepest descender to the highest ascender, in the caller's units.
#pragma once

#include "engine/Sprite.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph of a laid-out line, y up, in the units of the size asked for.
struct GlyphQuad {
  glm::vec2 min;    // bottom left
  glm::vec2 max;    // top right
  glm::vec2 uvMin;  // atlas coordinates of the bottom left corner
  glm::vec2 uvMax;
};

class Font {
 public:
  static constexpr const char* kDefaultPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // Reads and bakes the face. On failure the font stays empty and `error` says why.
  bool Load(const std::filesystem::path& path, std::string& error);
  bool Loaded() const { return atlas_ != nullptr; }

  // White glyph coverage in alpha, so text tints like any sprite.
  const SpriteHandle& Atlas() const { return atlas_; }
  // A plain white spot of the atlas: untextured quads sample it and share the text's draw calls.
  glm::vec2 WhiteUv() const { return whiteUv_; }

  bool HasGlyph(char32_t codepoint) const { return Find(codepoint) != nullptr; }
  // The width of the widest line of `text` (lines split at '\n').
  float Measure(std::string_view text, float size) const;
  // `size`, or the smaller size at which the widest line of `text` is exactly `width` wide: text
  // is shrunk to fit its rectangle rather than spill out of it.
  float SizeToFit(std::string_view text, float size, float width) const;
  // `text` with line breaks put in at spaces, greedily, so that no line is wider than `width`
  // unless one word alone is. Breaks already in the text stay.
  void Wrap(std::string_view text, float size, float width, std::string& out) const;
  float Ascent(float size) const { return ascent_ * size; }
  float LineHeight(float size) const { return lineHeight_ * size; }
  // Appends the glyphs of one line whose baseline starts at `pen`; characters the atlas lacks
  // show as '?'.
  void LayOutLine(std::string_view line, float size, glm::vec2 pen,
                  std::vector<GlyphQuad>& out) const;

 private:
  // Metrics in units of the size (1 = the full height), atlas corners in 0..1.
  struct Glyph {
    glm::vec2 offsetMin;  // from the pen, y up
    glm::vec2 offsetMax;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
    float advance = 0.0f;
    int fontGlyph = 0;  // the face's glyph index, for kerning
  };

  const Glyph* Find(char32_t codepoint) const;
  const Glyph* FindOrFallback(char32_t codepoint) const;
  float Kerning(const Glyph& left, const Glyph& right) const;

  SpriteHandle atlas_;
  glm::vec2 whiteUv_{0.0f};
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  std::array<int, 128> asciiIndex_{};  // into glyphs_, -1 when missing
  std::vector<std::pair<char32_t, int>> extraIndex_;
  std::vector<Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> kerning_;  // only the pairs that are not zero
};

// Reads one code point of UTF-8 from `text` at `offset` and moves past it. Malformed bytes read
// as U+FFFD, one byte at a time.
char32_t NextCodepoint(std::string_view text, std::size_t& offset);

}  // namespace engine
