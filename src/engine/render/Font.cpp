/*
 * Bakes printable ASCII and a few symbols of a TrueType face into one atlas, then measures, wraps
 * and places text from the stored metrics. Load keeps those metrics as fractions of the full
 * height, so later calls just multiply by the size asked for. Measure and LayOutLine walk text the
 * same way (decode, find the glyph, add pair kerning, add the advance), so a measured width agrees
 * with what is laid out. A change to one of the two walks has to be made in the other.
 */
#include "engine/render/Font.h"

#include "engine/FileRead.h"

#include <stb_truetype.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
// Big enough for the glyphs that UI text needs on a phone screen without oversampling; the
// renderer's mipmaps cover the smaller sizes.
constexpr float kBakeHeight = 64.0f;
// Keeps neighbouring glyphs apart down the mipmap chain.
constexpr int kPadding = 4;
// The white spot sits below the packed area so no glyph can land on it.
constexpr int kWhiteBlock = 8;

constexpr char32_t kExtraCodepoints[] = {
    0x00D7,  // multiplication sign
    0x2605,  // black star
    0x2606,  // white star
    0x2192,  // rightwards arrow
    0x2026,  // ellipsis
};

// What malformed bytes decode to. It is not among the baked code points, so it ends up drawn as
// '?'.
constexpr char32_t kReplacement = 0xFFFD;

std::string PackageHint() {
  return "the default face comes with the Debian package fonts-dejavu-core";
}

}  // namespace

// The caller must pass an offset inside the text, since the lead byte is read unchecked. The lead
// byte gives the length and the top bits, and each following byte adds six more: E2 98 85 starts
// as 2, becomes 0x98, then 0x2605. Each failure steps over one byte, so a loop over the text still
// reaches its end.
char32_t NextCodepoint(std::string_view text, std::size_t& offset) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(offset);
  if (lead < 0x80) {
    ++offset;
    return lead;
  }
  int length = 0;
  char32_t codepoint = 0;
  // The lowest value that needs this many bytes. C0 80 would decode to 0, which is below 0x80, so
  // that overlong form is refused.
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codepoint = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codepoint = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codepoint = lead & 0x07;
    smallest = 0x10000;
  } else {
    ++offset;
    return kReplacement;
  }
  // Tested before the following bytes are read, so a sequence cut off by the end of the text does
  // not read past it.
  if (offset + length > text.size()) {
    ++offset;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(offset + i);
    if ((next & 0xC0) != 0x80) {
      ++offset;
      return kReplacement;
    }
    codepoint = (codepoint << 6) | (next & 0x3F);
  }
  if (codepoint < smallest || codepoint > 0x10FFFF ||
      (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
    ++offset;
    return kReplacement;
  }
  offset += length;
  return codepoint;
}

// Clears whatever was loaded before, even if the new face then fails. The atlas is stored as the
// last step, and Loaded() looks at it alone, so a load that stops halfway still reports as not
// loaded.
bool Font::Load(const std::filesystem::path& path, std::string& error) {
  *this = Font();
  std::string file;
  if (std::string why; !ReadFile(path.string(), file, why)) {
    error = "cannot open the font file " + path.string() + " (" + why + "); " + PackageHint();
    return false;
  }
  // stb_truetype keeps pointers into this buffer instead of copying it, so it has to outlive every
  // use of `info` below.
  const std::vector<unsigned char> data(file.begin(), file.end());
  stbtt_fontinfo info;
  const int faceOffset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
  if (faceOffset < 0 || !stbtt_InitFont(&info, data.data(), faceOffset)) {
    error = "the font file " + path.string() + " is not a TrueType face that can be read; " +
            PackageHint();
    return false;
  }

  std::vector<int> codepoints;
  for (int c = 0x20; c < 0x7F; ++c) codepoints.push_back(c);
  for (char32_t c : kExtraCodepoints) {
    // Glyph 0 means the face lacks the character. Leaving it out lets the lookup fall back to '?'
    // instead of baking the face's missing-glyph box.
    if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) {
      codepoints.push_back(static_cast<int>(c));
    }
  }
  // Runs parallel to `codepoints`: packed[i] describes codepoints[i], which the loop that builds
  // the glyphs relies on.
  std::vector<stbtt_packedchar> packed(codepoints.size());
  stbtt_pack_range range{};
  range.font_size = kBakeHeight;
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();

  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  stbtt_pack_context pack;
  // The packer is told of 1024 - 8 - 4 = 1012 rows, while the stride stays the full 1024. Rows
  // 1012 to 1015 remain empty as a gap above the white block in rows 1016 to 1023.
  const int packHeight = kAtlasSize - kWhiteBlock - kPadding;
  bool baked = stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, packHeight, kAtlasSize, kPadding,
                               nullptr) != 0;
  if (baked) {
    stbtt_PackSetOversampling(&pack, 1, 1);
    baked = stbtt_PackFontRanges(&pack, data.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
  }
  if (!baked) {
    error = "the glyphs of " + path.string() + " do not fit a " + std::to_string(kAtlasSize) +
            " pixel atlas";
    return false;
  }
  for (int y = kAtlasSize - kWhiteBlock; y < kAtlasSize; ++y) {
    std::fill_n(coverage.begin() + static_cast<std::ptrdiff_t>(y) * kAtlasSize, kWhiteBlock, 255);
  }
  const float texel = 1.0f / kAtlasSize;
  // The middle of the white block, texel (4, 1020), so that filtering has white on every side of
  // the sample.
  whiteUv_ = glm::vec2(kWhiteBlock * 0.5f, kAtlasSize - kWhiteBlock * 0.5f) * texel;

  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // Descent is negative below the baseline, so subtracting it adds. With ascent 1500, descent -500
  // and line gap 100 the full height is 2000, ascent_ is 0.75 and lineHeight_ is 1.05.
  const float fullHeight = static_cast<float>(ascent - descent);
  ascent_ = static_cast<float>(ascent) / fullHeight;
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) / fullHeight;

  // Index 0 is a real glyph, so missing ones need a mark of their own.
  asciiIndex_.fill(-1);
  glyphs_.reserve(codepoints.size());
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    const stbtt_packedchar& c = packed[i];
    Glyph glyph;
    // stb measures y downwards from the baseline, so the values are negated and swap roles. A
    // glyph with yoff -40 and yoff2 8 reaches from -8/64 = -0.125 up to 40/64 = 0.625.
    glyph.offsetMin = glm::vec2(c.xoff, -c.yoff2) / kBakeHeight;
    glyph.offsetMax = glm::vec2(c.xoff2, -c.yoff) / kBakeHeight;
    // Atlas rows run from the top, so a glyph's bottom edge is its larger row.
    glyph.uvMin = glm::vec2(c.x0, c.y1) * texel;
    glyph.uvMax = glm::vec2(c.x1, c.y0) * texel;
    glyph.advance = c.xadvance / kBakeHeight;
    glyph.fontGlyph = stbtt_FindGlyphIndex(&info, codepoints[i]);
    const int index = static_cast<int>(glyphs_.size());
    glyphs_.push_back(glyph);
    if (codepoints[i] < 128) {
      asciiIndex_[static_cast<std::size_t>(codepoints[i])] = index;
    } else {
      extraIndex_.emplace_back(static_cast<char32_t>(codepoints[i]), index);
    }
  }

  // Kerning is looked up once here: the face's tables are slow to search per frame.
  const float kernScale = stbtt_ScaleForPixelHeight(&info, kBakeHeight) / kBakeHeight;
  for (const Glyph& left : glyphs_) {
    for (const Glyph& right : glyphs_) {
      const int kern = stbtt_GetGlyphKernAdvance(&info, left.fontGlyph, right.fontGlyph);
      if (kern != 0) {
        // Left glyph in the high half, right glyph in the low half, because the order of a pair
        // matters. Kerning() has to build its key the same way.
        const std::uint64_t key = (static_cast<std::uint64_t>(left.fontGlyph) << 32) |
                                  static_cast<std::uint32_t>(right.fontGlyph);
        // The scale turns font units into fractions of the full height, the unit of the advances:
        // a kern of -100 in a face 2000 units high becomes -0.05.
        kerning_[key] = static_cast<float>(kern) * kernScale;
      }
    }
  }

  auto atlas = std::make_shared<Sprite>();
  atlas->name = "glyphs of " + path.filename().string();
  atlas->width = kAtlasSize;
  atlas->height = kAtlasSize;
  atlas->rgba.resize(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // Colour stays white even where coverage is 0, so that filtering across a glyph's edge does
    // not mix in a dark fringe.
    atlas->rgba[i * 4 + 0] = 255;
    atlas->rgba[i * 4 + 1] = 255;
    atlas->rgba[i * 4 + 2] = 255;
    atlas->rgba[i * 4 + 3] = coverage[i];
  }
  atlas_ = std::move(atlas);
  return true;
}

const Font::Glyph* Font::Find(char32_t codepoint) const {
  // ASCII is a direct table lookup; the handful of extra symbols is short enough to search in
  // turn.
  if (codepoint < 128) {
    const int index = asciiIndex_[codepoint];
    return index < 0 ? nullptr : &glyphs_[static_cast<std::size_t>(index)];
  }
  for (const auto& [extra, index] : extraIndex_) {
    if (extra == codepoint) return &glyphs_[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

const Font::Glyph* Font::FindOrFallback(char32_t codepoint) const {
  // Control characters have no glyph and no fallback, so callers skip them without moving the pen.
  if (codepoint < 0x20) return nullptr;
  if (const Glyph* glyph = Find(codepoint)) return glyph;
  return Find('?');
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
  if (kerning_.empty()) return 0.0f;
  const std::uint64_t key = (static_cast<std::uint64_t>(left.fontGlyph) << 32) |
                            static_cast<std::uint32_t>(right.fontGlyph);
  const auto found = kerning_.find(key);
  return found == kerning_.end() ? 0.0f : found->second;
}

// Widths grow in proportion to the size (kerning included), so one measure finds the size.
float Font::SizeToFit(std::string_view text, float size, float width) const {
  const float natural = Measure(text, size);
  // Empty text measures 0 and returns here, before the division. Text 200 wide at size 20 that
  // must fit 150 gets 20 * 150 / 200 = 15.
  if (natural <= width || natural <= 0.0f) return size;
  return size * std::max(width, 0.0f) / natural;
}

float Font::Measure(std::string_view text, float size) const {
  float widest = 0.0f;
  float width = 0.0f;
  const Glyph* previous = nullptr;
  for (std::size_t offset = 0; offset < text.size();) {
    const char32_t codepoint = NextCodepoint(text, offset);
    if (codepoint == '\n') {
      widest = std::max(widest, width);
      width = 0.0f;
      // Forgetting the previous glyph keeps the last character of one line from kerning with the
      // first of the next.
      previous = nullptr;
      continue;
    }
    const Glyph* glyph = FindOrFallback(codepoint);
    if (glyph == nullptr) continue;
    if (previous != nullptr) width += Kerning(*previous, *glyph);
    width += glyph->advance;
    previous = glyph;
  }
  // The last line has no break after it to record its width, so it is compared here. The sums are
  // in units of the size and are scaled once.
  return std::max(widest, width) * size;
}

// Adds a word to the current line, measures the line, and turns the space before the word into a
// break if it became too wide. If "aa bb" fits but "aa bb cc" does not, the result is "aa bb\ncc".
// `text` must not view `out`, which is cleared first. Spaces at the start of a line are dropped,
// while repeated spaces between words stay.
void Font::Wrap(std::string_view text, float size, float width, std::string& out) const {
  out.clear();
  std::size_t lineStart = 0;  // in out
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t wordEnd = std::min(text.find_first_of(" \n", at), text.size());
    const std::string_view word = text.substr(at, wordEnd - at);
    const bool lineHasWords = out.size() > lineStart;
    if (lineHasWords) {
      const std::size_t before = out.size();
      out += ' ';
      out += word;
      if (Measure(std::string_view(out).substr(lineStart), size) > width) {
        out[before] = '\n';
        lineStart = before + 1;
      }
    } else {
      out += word;
    }
    if (wordEnd >= text.size()) break;
    if (text[wordEnd] == '\n') {
      out += '\n';
      lineStart = out.size();
    }
    at = wordEnd + 1;
  }
}

// The pen is a copy, so the caller's position does not move. A '\n' is skipped like other control
// characters; splitting the text into lines and lowering the pen is up to the caller.
void Font::LayOutLine(std::string_view line, float size, glm::vec2 pen,
                      std::vector<GlyphQuad>& out) const {
  const Glyph* previous = nullptr;
  for (std::size_t offset = 0; offset < line.size();) {
    const Glyph* glyph = FindOrFallback(NextCodepoint(line, offset));
    if (glyph == nullptr) continue;
    if (previous != nullptr) pen.x += Kerning(*previous, *glyph) * size;
    // A glyph without area, such as a space, advances the pen but adds no quad.
    if (glyph->offsetMax.x > glyph->offsetMin.x && glyph->offsetMax.y > glyph->offsetMin.y) {
      out.push_back({pen + glyph->offsetMin * size, pen + glyph->offsetMax * size, glyph->uvMin,
                     glyph->uvMax});
    }
    pen.x += glyph->advance * size;
    previous = glyph;
  }
}

}  // namespace engine
