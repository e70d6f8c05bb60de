#include "content/procedural/Sprites.h"

#include "content/procedural/Naming.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace content::procedural {
namespace {

// Signed distances: negative inside, in whatever units the point is given in.
float CircleDistance(glm::vec2 point, glm::vec2 centre, float radius) {
  return glm::length(point - centre) - radius;
}

// `halfSize` already includes the rounding: the box is shrunk by `radius`, measured, and grown
// back. The radius should not exceed the smaller half size, or the shrunken box turns inside out.
float RoundedBoxDistance(glm::vec2 point, glm::vec2 centre, glm::vec2 halfSize, float radius) {
  const glm::vec2 outside = glm::abs(point - centre) - halfSize + radius;
  // The first term counts outside the shrunken box, the second inside it. With half size 10 by 10
  // and radius 2, a point 12 to the right of the centre gives outside = (4, -8), so 4 + 0 - 2 = 2
  // units beyond the edge.
  return glm::length(glm::max(outside, 0.0f)) + std::min(std::max(outside.x, outside.y), 0.0f) -
         radius;
}

// A stroke of `radius` round a line segment: rounded ends.
float SegmentDistance(glm::vec2 point, glm::vec2 from, glm::vec2 to, float radius) {
  const glm::vec2 along = to - from;
  // t is the nearest place on the segment, 0 at `from` and 1 at `to`; the clamp makes the ends
  // round. The two points must differ, since the squared length is the divisor.
  const float t = std::clamp(glm::dot(point - from, along) / glm::dot(along, along), 0.0f, 1.0f);
  return glm::length(point - from - along * t) - radius;
}

// Any simple polygon, either winding: the distance to the nearest edge, negative when an odd
// number of edges cross the horizontal through the point to its right.
float PolygonDistance(glm::vec2 point, std::span<const glm::vec2> corners) {
  // Works in squared distances and starts from the first corner, so there must be at least one.
  // Neighbouring corners must differ, because each edge's squared length is a divisor below.
  float nearestSquared = glm::dot(point - corners[0], point - corners[0]);
  float sign = 1.0f;
  // j trails i by one, starting at the last corner, so the closing edge from last to first is
  // measured too.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const glm::vec2 edge = corners[j] - corners[i];
    const glm::vec2 toPoint = point - corners[i];
    const float t = std::clamp(glm::dot(toPoint, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    const glm::vec2 offset = toPoint - edge * t;
    nearestSquared = std::min(nearestSquared, glm::dot(offset, offset));
    // One end of the edge counts as inclusive and the other as exclusive, so a corner level with
    // the point is not counted twice, and a horizontal edge is not counted as a crossing.
    const bool aboveStart = point.y >= corners[i].y;
    const bool belowEnd = point.y < corners[j].y;
    const bool leftOfEdge = edge.x * toPoint.y > edge.y * toPoint.x;
    // The two cases are an edge running toward larger y and one running toward smaller y. The side
    // test changes sign between them, which is why either winding works.
    if ((aboveStart && belowEnd && leftOfEdge) || (!aboveStart && !belowEnd && !leftOfEdge)) {
      sign = -sign;
    }
  }
  // The square root is taken once here rather than per edge, as the nearest squared distance
  // belongs to the nearest edge.
  return sign * std::sqrt(nearestSquared);
}

// Pixels blended straight-alpha "over". Shapes are given in design units, `pixelsPerUnit` to a
// pixel, so icons can be laid out once in 0..1 and drawn at any size.
class Canvas {
 public:
  // Sizes below one are raised to one pixel, so makers should read Width and Height back instead
  // of trusting the numbers they passed in.
  Canvas(int width, int height, float pixelsPerUnit = 1.0f)
      : width_(std::max(width, 1)),
        height_(std::max(height, 1)),
        pixelsPerUnit_(pixelsPerUnit),
        pixels_(static_cast<std::size_t>(width_) * height_, glm::vec4{0.0f}) {}

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Coverage falls from 1 to 0 across the pixel that the edge passes through, which is what
  // smooths the edge.
  template <class SignedDistance>
  void Fill(const SignedDistance& distance, glm::vec4 color) {
    // The distance is evaluated for every pixel of the canvas, so the cost grows with the area and
    // with the number of layers painted.
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const glm::vec2 pixelCentre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // The distance comes back in design units and is turned into pixels, so the soft edge is
        // one pixel wide at any icon size. At 64 pixels per unit, a point 0.005 outside is 0.32
        // pixels out and gets coverage 0.5 - 0.32 = 0.18.
        const float pixels = distance(pixelCentre / pixelsPerUnit_) * pixelsPerUnit_;
        const float coverage = std::clamp(0.5f - pixels, 0.0f, 1.0f);
        Blend(pixels_[static_cast<std::size_t>(y) * width_ + x], color, coverage);
      }
    }
  }

  // The shape with a band of `outlineWidth` design units round it.
  template <class SignedDistance>
  void FillOutlined(const SignedDistance& distance, glm::vec4 fill, glm::vec4 outline,
                    float outlineWidth) {
    // Taking the width off the distance grows the shape outward. The outline colour fills the
    // whole grown shape, so it has to go first: the fill then covers the middle and leaves the
    // band. Under a translucent fill the outline colour shows through.
    Fill([&](glm::vec2 point) { return distance(point) - outlineWidth; }, outline);
    Fill(distance, fill);
  }

  // Replaces the pixel instead of blending, so it belongs before any Fill whose paint should stay.
  // x and y are used unchecked and must lie inside the canvas.
  void Set(int x, int y, glm::vec4 color) {
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
  }

  // `mipmapped` false for a picture that is smooth all over (see engine::Sprite).
  engine::SpriteHandle Finish(std::string name, bool mipmapped = true) const {
    engine::Sprite sprite;
    sprite.name = std::move(name);
    sprite.mipmapped = mipmapped;
    sprite.width = width_;
    sprite.height = height_;
    sprite.rgba.reserve(pixels_.size() * 4);
    for (const glm::vec4& pixel : pixels_) {
      for (int channel = 0; channel < 4; ++channel) {
        sprite.rgba.push_back(ColorByte(pixel[channel]));
      }
    }
    return std::make_shared<const engine::Sprite>(std::move(sprite));
  }

 private:
  // Where nothing is painted yet the colour still takes the paint's, so filtering near an edge
  // blends toward the shape's colour instead of toward black.
  static void Blend(glm::vec4& target, glm::vec4 paint, float coverage) {
    // Opaque paint at half coverage over an empty pixel gives alpha 0.5 and the paint's own
    // colour, because the kept share is 0. Over an opaque pixel the shares are 0.5 and 0.5, and
    // alpha stays 1.
    const float paintAlpha = paint.w * coverage;
    const float keptAlpha = target.w * (1.0f - paintAlpha);
    const float alpha = paintAlpha + keptAlpha;
    // Dividing by the combined alpha undoes the weighting, as the stored colour is not
    // premultiplied. When both shares are zero the division is skipped.
    const glm::vec3 color =
        alpha > 0.0f ? (glm::vec3{paint} * paintAlpha + glm::vec3{target} * keptAlpha) / alpha
                     : glm::vec3{paint};
    target = {color, alpha};
  }

  // The constructor sizes `pixels_` from `width_` and `height_`, and members are initialised in
  // declaration order, so these two must stay declared ahead of it.
  int width_;
  int height_;
  float pixelsPerUnit_;
  std::vector<glm::vec4> pixels_;
};

const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec4 kOutlineDark{0.12f, 0.12f, 0.16f, 1.0f};

constexpr int kMinStarPoints = 3;
constexpr float kStarOuterRadius = 0.48f;
constexpr float kStarInnerRatio = 0.45f;  // chunky arms read better small than a true star

// The back of a right hand pointing up: the index finger straight from the fist, the other three
// folded so that only their knuckles show along its top, the thumb tucked across it, and a cuff.
// The parts overlap so that each outline marks a joint.
constexpr float kHandOutline = 0.045f;
constexpr float kFingerRadius = 0.085f;
const glm::vec2 kFingerBase{kHandFingertip.x, 0.6f};
const glm::vec2 kFistCentre{0.58f, 0.66f};
const glm::vec2 kFistHalfSize{0.24f, 0.2f};
constexpr float kFistRounding = 0.11f;
const std::array<float, 3> kKnuckleColumns = {0.55f, 0.66f, 0.77f};
constexpr float kKnuckleRow = 0.53f;
const glm::vec2 kKnuckleHalfSize{0.065f, 0.1f};
const glm::vec2 kThumbBase{0.3f, 0.78f};
const glm::vec2 kThumbTip{0.56f, 0.72f};
constexpr float kThumbRadius = 0.075f;
const glm::vec2 kCuffCentre{0.58f, 0.9f};
const glm::vec2 kCuffHalfSize{0.2f, 0.07f};
constexpr float kCuffRounding = 0.03f;
const glm::vec4 kCuffColor{0.42f, 0.66f, 0.95f, 1.0f};

constexpr float kArrowOutline = 0.05f;
const std::array<glm::vec2, 3> kArrowHead = {glm::vec2{0.5f, 0.08f}, glm::vec2{0.9f, 0.52f},
                                             glm::vec2{0.1f, 0.52f}};
// The shaft's top edge is at 0.7 - 0.22 = 0.48, above the head's base at 0.52. That overlap joins
// the two into one shape with no seam.
const glm::vec2 kArrowShaftCentre{0.5f, 0.7f};
const glm::vec2 kArrowShaftHalfSize{0.13f, 0.22f};
constexpr float kArrowShaftRounding = 0.05f;

const glm::vec4 kCoinRim{0.78f, 0.52f, 0.08f, 1.0f};
const glm::vec4 kCoinFace{1.0f, 0.8f, 0.18f, 1.0f};
const glm::vec4 kCoinShine{1.0f, 1.0f, 0.9f, 0.6f};
constexpr float kCoinRadius = 0.47f;
constexpr float kCoinFaceRadius = 0.38f;
// Together with the half width below, this puts the ring between 0.265 and 0.315, well inside the
// face's edge at 0.38.
constexpr float kCoinInnerRingRadius = 0.29f;
constexpr float kCoinInnerRingHalfWidth = 0.025f;
const glm::vec2 kCoinShineCentre{0.36f, 0.34f};
constexpr float kCoinShineRadius = 0.07f;

// A brilliant seen side-on: a flat table on top, crown facets down to the girdle, pavilion
// facets meeting in a point. Lit from the top left.
constexpr float kGemOutline = 0.04f;
// The outline and the facets both take their heights from these three values, so changing one
// moves them together. They must keep this order from top to bottom.
constexpr float kGemTop = 0.14f;
constexpr float kGemGirdle = 0.38f;
constexpr float kGemPoint = 0.88f;
const glm::vec4 kGemEdge{0.04f, 0.16f, 0.42f, 1.0f};
const glm::vec4 kGemBase{0.1f, 0.55f, 0.9f, 1.0f};
const glm::vec4 kGemPale{0.75f, 0.97f, 1.0f, 1.0f};
const glm::vec4 kGemLight{0.45f, 0.85f, 1.0f, 1.0f};
const glm::vec4 kGemMid{0.2f, 0.7f, 0.95f, 1.0f};
const glm::vec4 kGemShadow{0.08f, 0.38f, 0.75f, 1.0f};
const std::array<glm::vec2, 5> kGemOutlineCorners = {
    glm::vec2{0.28f, kGemTop}, glm::vec2{0.72f, kGemTop}, glm::vec2{0.94f, kGemGirdle},
    glm::vec2{0.5f, kGemPoint}, glm::vec2{0.06f, kGemGirdle}};
// One flat-coloured piece of the gem. The corners run in order round its edge, as PolygonDistance
// needs; the direction does not matter.
struct Facet {
  std::vector<glm::vec2> corners;
  glm::vec4 color;
};
// Three crown facets, then three pavilion ones, tiling the outline. Neighbours repeat the same
// corner values, so a corner that moves has to move in every facet that shares it, and in the
// outline if it lies there.
const std::array<Facet, 6> kGemFacets = {{
    {{{0.4f, kGemTop}, {0.6f, kGemTop}, {0.68f, kGemGirdle}, {0.32f, kGemGirdle}}, kGemLight},
    {{{0.28f, kGemTop}, {0.4f, kGemTop}, {0.32f, kGemGirdle}, {0.06f, kGemGirdle}}, kGemPale},
    {{{0.6f, kGemTop}, {0.72f, kGemTop}, {0.94f, kGemGirdle}, {0.68f, kGemGirdle}}, kGemMid},
    {{{0.06f, kGemGirdle}, {0.32f, kGemGirdle}, {0.5f, kGemPoint}}, kGemMid},
    {{{0.32f, kGemGirdle}, {0.68f, kGemGirdle}, {0.5f, kGemPoint}}, kGemBase},
    {{{0.68f, kGemGirdle}, {0.94f, kGemGirdle}, {0.5f, kGemPoint}}, kGemShadow},
}};

constexpr float kCrossInset = 0.2f;
constexpr float kCrossHalfWidth = 0.1f;
constexpr float kPauseBarOffset = 0.16f;  // from the middle to each bar's centre
constexpr glm::vec2 kPauseBarHalfSize{0.09f, 0.3f};
constexpr float kPauseBarRounding = 0.04f;
constexpr float kProhibitedRadius = 0.4f;
// The ring reaches 0.4 + 0.07 = 0.47 from the centre, which leaves 0.03 of the square free on each
// side.
constexpr float kProhibitedHalfWidth = 0.07f;

constexpr float kCardRimInset = 1.6f;  // times the border width
constexpr float kCardRimWidth = 2.0f;  // pixels
const glm::vec4 kCardRim{1.0f, 1.0f, 1.0f, 0.35f};

// A heart from two discs over a point, in 0..1 with y down.
constexpr float kHeartOutline = 0.04f;
// The lobe centres are 0.4 apart and two radii make 0.44, so the discs overlap. On the centre line
// they reach down to about 0.452, past the triangle's top edge at 0.44, so no gap opens between
// the three parts.
constexpr float kHeartLobeRadius = 0.22f;
const glm::vec2 kHeartLeftLobe{0.3f, 0.36f};
const glm::vec2 kHeartRightLobe{0.7f, 0.36f};
const std::array<glm::vec2, 3> kHeartPoint = {glm::vec2{0.1f, 0.44f}, glm::vec2{0.9f, 0.44f},
                                              glm::vec2{0.5f, 0.88f}};
const glm::vec4 kHeartShine{1.0f, 1.0f, 1.0f, 0.55f};
const glm::vec2 kHeartShineCentre{0.27f, 0.31f};
constexpr float kHeartShineRadius = 0.06f;

constexpr float kBootOutline = 0.045f;
const std::array<glm::vec2, 7> kBootShape = {
    glm::vec2{0.3f, 0.1f},  glm::vec2{0.6f, 0.1f},  glm::vec2{0.6f, 0.55f}, glm::vec2{0.9f, 0.66f},
    glm::vec2{0.9f, 0.86f}, glm::vec2{0.3f, 0.86f}, glm::vec2{0.3f, 0.5f}};
// The cuff spans x from 0.26 to 0.64 while the leg spans 0.3 to 0.6, so it overhangs by 0.04 on
// both sides.
const glm::vec2 kBootCuffCentre{0.45f, 0.16f};
const glm::vec2 kBootCuffHalfSize{0.19f, 0.07f};
const glm::vec2 kBootSoleCentre{0.6f, 0.84f};
const glm::vec2 kBootSoleHalfSize{0.32f, 0.05f};
const glm::vec4 kBootTrim{0.95f, 0.95f, 0.95f, 1.0f};
constexpr float kBootPartRounding = 0.03f;

constexpr float kHourglassOutline = 0.05f;
const std::array<glm::vec2, 3> kHourglassTop = {glm::vec2{0.2f, 0.12f}, glm::vec2{0.8f, 0.12f},
                                                glm::vec2{0.5f, 0.5f}};
const std::array<glm::vec2, 3> kHourglassBottom = {glm::vec2{0.5f, 0.5f}, glm::vec2{0.8f, 0.88f},
                                                   glm::vec2{0.2f, 0.88f}};
// Around the rows 0.1 and 0.9 a cap covers 0.045 up and down, which hides the glass's flat edges
// at 0.12 and 0.88.
const glm::vec2 kHourglassCapHalfSize{0.34f, 0.045f};
constexpr float kHourglassCapRounding = 0.02f;
constexpr float kHourglassCapRows[] = {0.1f, 0.9f};

constexpr int kGearTeeth = 8;
constexpr float kGearOutline = 0.045f;
constexpr float kGearBodyRadius = 0.3f;
constexpr float kGearToothReach = 0.44f;
constexpr float kGearToothHalfWidth = 0.07f;
constexpr float kGearHoleRadius = 0.12f;

// A speaker seen from the front left: a box and a cone opening to the right, then sound waves.
constexpr float kSpeakerOutline = 0.045f;
const std::array<glm::vec2, 6> kSpeakerShape = {glm::vec2{0.1f, 0.38f},  glm::vec2{0.28f, 0.38f},
                                                glm::vec2{0.52f, 0.16f}, glm::vec2{0.52f, 0.84f},
                                                glm::vec2{0.28f, 0.62f}, glm::vec2{0.1f, 0.62f}};
const glm::vec2 kSpeakerWaveCentre{0.5f, 0.5f};
constexpr float kSpeakerWaveRadii[] = {0.18f, 0.32f};
// The inner wave starts 0.18 - 0.035 = 0.145 right of the wave centre, at x = 0.645. Even with its
// outline it stays clear of the cone, which ends at 0.52.
constexpr float kSpeakerWaveHalfWidth = 0.035f;
constexpr float kSpeakerWaveSpread = 0.55f;  // half the waves' angle, radians

constexpr float kPictureOutline = 0.03f;

// Reads a shape's points by kind: a box takes centre then half size, a circle its centre, a stroke
// its two ends, a polygon its corners in order. Points beyond those are ignored. A shape with too
// few points reports a distance of 1, a whole picture side away, so it paints nothing.
float ShapeDistance(const PictureShape& shape, glm::vec2 point) {
  using Kind = PictureShape::Kind;
  const std::vector<glm::vec2>& p = shape.points;
  switch (shape.kind) {
    case Kind::Box:
      return p.size() >= 2 ? RoundedBoxDistance(point, p[0], p[1], shape.rounding) : 1.0f;
    case Kind::Circle:
      return p.empty() ? 1.0f : CircleDistance(point, p[0], shape.radius);
    case Kind::Polygon:
      return p.size() >= 3 ? PolygonDistance(point, p) : 1.0f;
    case Kind::Stroke:
      return p.size() >= 2 ? SegmentDistance(point, p[0], p[1], shape.radius) : 1.0f;
  }
  // Reached only when `kind` holds a value outside the enum; such a shape is treated as far away
  // too.
  return 1.0f;
}

std::string Dimensions(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// Every load of a scene asks for the same pictures again, and drawing them is most of what a
// battle's load costs: each is drawn once per process and then shared. The name tells all that
// it shows.
template <class Draw>
engine::SpriteHandle Remembered(std::string name, Draw draw) {
  // Each `Draw` type gets its own instantiation and so its own map, which means rounded rects and
  // card faces cannot collide by name. Entries are not removed, so the handles here keep their
  // sprites alive while the program runs.
  static std::unordered_map<std::string, engine::SpriteHandle> drawn;
  auto found = drawn.find(name);
  if (found != drawn.end()) return found->second;
  // `draw` receives a copy of the name, because the original is still needed as the key. The entry
  // is added only after drawing succeeds, so an exception leaves nothing behind.
  engine::SpriteHandle sprite = draw(name);
  drawn.emplace(std::move(name), sprite);
  return sprite;
}

// The distance to a box that fills `canvas`, its corners rounded by `radius` (as far as they fit).
auto FillingRoundedBox(const Canvas& canvas, float radius) {
  // Measured in pixels, so the canvas must have one pixel per unit. The box starts at the origin,
  // which makes its half size its centre as well.
  const glm::vec2 halfSize{canvas.Width() * 0.5f, canvas.Height() * 0.5f};
  const float rounding = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
  // Both values are captured by copy, so the returned function does not depend on the canvas
  // staying alive.
  return [halfSize, rounding](glm::vec2 point) {
    return RoundedBoxDistance(point, halfSize, halfSize, rounding);
  };
}

}  // namespace

engine::SpriteHandle RoundedRect(int width, int height, float radius, glm::vec4 fill,
                                 std::optional<Border> border) {
  // A border of zero width counts as no border, so it gets the same name, and the same shared
  // sprite, as a plain rectangle.
  const bool bordered = border && border->width > 0.0f;
  std::string name = "rounded rect " + Dimensions(width, height) + " r" + FormatNumber(radius) +
                     " " + FormatColor(fill);
  if (bordered) name += " border " + FormatNumber(border->width) + " " + FormatColor(border->color);
  return Remembered(std::move(name), [&](std::string drawn) {
    Canvas canvas(width, height);
    const auto shape = FillingRoundedBox(canvas, radius);
    canvas.Fill(shape, fill);
    if (bordered) {
      const float halfBand = border->width * 0.5f;
      // Shifts the edge inward by half the band and takes the absolute value, so the border lies
      // wholly inside the shape. With width 4, a point 3 pixels in gives |-3 + 2| - 2 = -1 and is
      // painted; one 5 pixels in gives 1 and is not.
      canvas.Fill([&](glm::vec2 point) { return std::abs(shape(point) + halfBand) - halfBand; },
                  border->color);
    }
    return canvas.Finish(std::move(drawn));
  });
}

engine::SpriteHandle SoftRoundedRect(int width, int height, float radius, float blur,
                                     glm::vec4 color) {
  std::string name = "soft rounded rect " + Dimensions(width, height) + " r" +
                     FormatNumber(radius) + " b" + FormatNumber(blur) + " " + FormatColor(color);
  return Remembered(std::move(name), [&](std::string drawn) {
    Canvas canvas(width, height);
    const float spread = std::max(blur, 0.5f);
    const glm::vec2 halfSize =
        glm::max(glm::vec2{canvas.Width() * 0.5f, canvas.Height() * 0.5f} - spread, 0.0f);
    const float rounding = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        const glm::vec2 point{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const float distance = RoundedBoxDistance(point, halfSize + spread, halfSize, rounding);
        const float inside = 1.0f - glm::smoothstep(-spread, spread, distance);
        canvas.Set(x, y, {glm::vec3(color), color.w * inside});
      }
    }
    return canvas.Finish(std::move(drawn));
  });
}

engine::SpriteHandle Circle(int diameter, glm::vec4 color) {
  return Remembered(
      "circle " + std::to_string(diameter) + " " + FormatColor(color), [&](std::string drawn) {
        Canvas canvas(diameter, diameter, static_cast<float>(diameter));
        canvas.Fill([](glm::vec2 point) { return CircleDistance(point, kCentre, 0.5f); }, color);
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle Ring(int diameter, float thickness, glm::vec4 color) {
  return Remembered("ring " + std::to_string(diameter) + " t" + FormatNumber(thickness) + " " +
                        FormatColor(color),
                    [&](std::string drawn) {
                      Canvas canvas(diameter, diameter);
                      const float outer = canvas.Width() * 0.5f;
                      const float halfBand = std::clamp(thickness, 0.0f, outer) * 0.5f;
                      const glm::vec2 centre{outer, outer};
                      canvas.Fill(
                          [&](glm::vec2 point) {
                            return std::abs(CircleDistance(point, centre, outer - halfBand)) -
                                   halfBand;
                          },
                          color);
                      return canvas.Finish(std::move(drawn));
                    });
}

engine::SpriteHandle Star(int size, glm::vec4 color, int points) {
  points = std::max(points, kMinStarPoints);
  return Remembered(
      "star " + std::to_string(size) + " p" + std::to_string(points) + " " + FormatColor(color),
      [&](std::string drawn) {
        std::vector<glm::vec2> corners;
        for (int corner = 0; corner < 2 * points; ++corner) {
          const float angle = -glm::half_pi<float>() + glm::pi<float>() * corner / points;
          const float radius = kStarOuterRadius * (corner % 2 == 0 ? 1.0f : kStarInnerRatio);
          corners.push_back(kCentre + radius * glm::vec2{std::cos(angle), std::sin(angle)});
        }
        Canvas canvas(size, size, static_cast<float>(size));
        canvas.Fill([&](glm::vec2 point) { return PolygonDistance(point, corners); }, color);
        return canvas.Finish(std::move(drawn));
      });
}

float SoftDiscCover(float fromCentre) { return 1.0f - glm::smoothstep(0.5f, 1.0f, fromCentre); }

engine::SpriteHandle SoftDisc(int diameter, glm::vec4 color) {
  return Remembered("soft disc " + std::to_string(diameter) + " " + FormatColor(color),
                    [&](std::string drawn) {
                      Canvas canvas(diameter, diameter);
                      const float radius = canvas.Width() * 0.5f;
                      for (int y = 0; y < canvas.Height(); ++y) {
                        for (int x = 0; x < canvas.Width(); ++x) {
                          const glm::vec2 offset{static_cast<float>(x) + 0.5f - radius,
                                                 static_cast<float>(y) + 0.5f - radius};
                          const float inside = SoftDiscCover(glm::length(offset) / radius);
                          canvas.Set(x, y, {glm::vec3(color), color.w * inside});
                        }
                      }
                      return canvas.Finish(std::move(drawn), false);
                    });
}

engine::SpriteHandle EdgeFade(int width, int height, glm::ivec2 edge, glm::vec4 color) {
  return Remembered(
      "edge fade " + Dimensions(width, height) + " to " + std::to_string(edge.x) + "," +
          std::to_string(edge.y) + " " + FormatColor(color),
      [&](std::string drawn) {
        Canvas canvas(width, height);
        for (int y = 0; y < canvas.Height(); ++y) {
          for (int x = 0; x < canvas.Width(); ++x) {
            // 0 at the far edge, 1 at the glowing one; rows run from the top down.
            const glm::vec2 across{(static_cast<float>(x) + 0.5f) / canvas.Width(),
                                   1.0f - (static_cast<float>(y) + 0.5f) / canvas.Height()};
            const float towards = edge.x != 0 ? (edge.x > 0 ? across.x : 1.0f - across.x)
                                              : (edge.y > 0 ? across.y : 1.0f - across.y);
            canvas.Set(x, y, {glm::vec3(color), color.w * glm::smoothstep(0.0f, 1.0f, towards)});
          }
        }
        return canvas.Finish(std::move(drawn), false);
      });
}

engine::SpriteHandle VerticalGradient(int width, int height, glm::vec4 top, glm::vec4 bottom) {
  return Remembered(
      "gradient " + Dimensions(width, height) + " " + FormatColor(top) + " " + FormatColor(bottom),
      [&](std::string drawn) {
        Canvas canvas(width, height);
        for (int y = 0; y < canvas.Height(); ++y) {
          // Row centres, so a two-row gradient still differs from its end colours by half a step.
          const float t = (static_cast<float>(y) + 0.5f) / canvas.Height();
          for (int x = 0; x < canvas.Width(); ++x) canvas.Set(x, y, glm::mix(top, bottom, t));
        }
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle CardFace(int width, int height, float radius, glm::vec4 top, glm::vec4 bottom,
                              Border border) {
  std::string name =
      "card face " + Dimensions(width, height) + " " + FormatColor(top) + " " + FormatColor(bottom);
  return Remembered(std::move(name), [&](std::string drawn) {
    Canvas canvas(width, height);
    const auto shape = FillingRoundedBox(canvas, radius);
    // Fill takes one colour, so the gradient needs its own loop, which repeats Fill's edge
    // coverage. Set overwrites, so the body has to be written before the border and rim are
    // blended over it.
    for (int y = 0; y < canvas.Height(); ++y) {
      const float t = (static_cast<float>(y) + 0.5f) / canvas.Height();
      const glm::vec4 rowColour = glm::mix(top, bottom, t);
      for (int x = 0; x < canvas.Width(); ++x) {
        const glm::vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        const float coverage = std::clamp(0.5f - shape(centre), 0.0f, 1.0f);
        canvas.Set(x, y, {glm::vec3(rowColour), rowColour.w * coverage});
      }
    }
    const float halfBand = border.width * 0.5f;
    // The same inward band as the border in RoundedRect, reaching from the card's edge to
    // `border.width` inside it.
    canvas.Fill([&](glm::vec2 point) { return std::abs(shape(point) + halfBand) - halfBand; },
                border.color);
    // With a border 5 pixels wide the rim starts 5 * 1.6 = 8 pixels in and ends at 10, leaving 3
    // pixels of the card's face between border and rim.
    const float rimDepth = border.width * kCardRimInset;
    canvas.Fill(
        [&](glm::vec2 point) {
          return std::abs(shape(point) + rimDepth + kCardRimWidth * 0.5f) - kCardRimWidth * 0.5f;
        },
        kCardRim);
    return canvas.Finish(std::move(drawn));
  });
}

engine::SpriteHandle Heart(int size, glm::vec4 color) {
  return Remembered(
      "heart " + std::to_string(size) + " " + FormatColor(color), [&](std::string drawn) {
        Canvas canvas(size, size, static_cast<float>(size));
        canvas.FillOutlined(
            [](glm::vec2 point) {
              return std::min({CircleDistance(point, kHeartLeftLobe, kHeartLobeRadius),
                               CircleDistance(point, kHeartRightLobe, kHeartLobeRadius),
                               PolygonDistance(point, kHeartPoint)});
            },
            color, kOutlineDark, kHeartOutline);
        canvas.Fill(
            [](glm::vec2 point) {
              return CircleDistance(point, kHeartShineCentre, kHeartShineRadius);
            },
            kHeartShine);
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle Boot(int size, glm::vec4 color) {
  return Remembered(
      "boot " + std::to_string(size) + " " + FormatColor(color), [&](std::string drawn) {
        Canvas canvas(size, size, static_cast<float>(size));
        canvas.FillOutlined([](glm::vec2 point) { return PolygonDistance(point, kBootShape); },
                            color, kOutlineDark, kBootOutline);
        canvas.Fill(
            [](glm::vec2 point) {
              return RoundedBoxDistance(point, kBootCuffCentre, kBootCuffHalfSize,
                                        kBootPartRounding);
            },
            kBootTrim);
        canvas.Fill(
            [](glm::vec2 point) {
              return RoundedBoxDistance(point, kBootSoleCentre, kBootSoleHalfSize,
                                        kBootPartRounding);
            },
            kOutlineDark);
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle Hourglass(int size, glm::vec4 color) {
  return Remembered("hourglass " + std::to_string(size) + " " + FormatColor(color),
                    [&](std::string drawn) {
                      Canvas canvas(size, size, static_cast<float>(size));
                      canvas.FillOutlined(
                          [](glm::vec2 point) {
                            return std::min(PolygonDistance(point, kHourglassTop),
                                            PolygonDistance(point, kHourglassBottom));
                          },
                          color, kOutlineDark, kHourglassOutline);
                      for (const float capY : kHourglassCapRows) {
                        canvas.Fill(
                            [capY](glm::vec2 point) {
                              return RoundedBoxDistance(point, {0.5f, capY}, kHourglassCapHalfSize,
                                                        kHourglassCapRounding);
                            },
                            kOutlineDark);
                      }
                      return canvas.Finish(std::move(drawn));
                    });
}

engine::SpriteHandle Hand(int size) {
  return Remembered("hand " + std::to_string(size), [&](std::string drawn) {
    Canvas canvas(size, size, static_cast<float>(size));
    auto outlined = [&](auto distance, glm::vec4 fill = kIconWhite) {
      canvas.FillOutlined(distance, fill, kOutlineDark, kHandOutline);
    };
    outlined(
        [](glm::vec2 point) {
          return RoundedBoxDistance(point, kCuffCentre, kCuffHalfSize, kCuffRounding);
        },
        kCuffColor);
    outlined([](glm::vec2 point) {
      return RoundedBoxDistance(point, kFistCentre, kFistHalfSize, kFistRounding);
    });
    for (const float column : kKnuckleColumns) {
      outlined([column](glm::vec2 point) {
        return RoundedBoxDistance(point, {column, kKnuckleRow}, kKnuckleHalfSize,
                                  kKnuckleHalfSize.x);
      });
    }
    // The finger's round end reaches up exactly to the fingertip.
    outlined([](glm::vec2 point) {
      return SegmentDistance(point, kHandFingertip + glm::vec2{0.0f, kFingerRadius}, kFingerBase,
                             kFingerRadius);
    });
    outlined([](glm::vec2 point) {
      return SegmentDistance(point, kThumbBase, kThumbTip, kThumbRadius);
    });
    return canvas.Finish(std::move(drawn));
  });
}

engine::SpriteHandle Arrow(int size, glm::vec4 color) {
  return Remembered(
      "arrow " + std::to_string(size) + " " + FormatColor(color), [&](std::string drawn) {
        Canvas canvas(size, size, static_cast<float>(size));
        canvas.FillOutlined(
            [](glm::vec2 point) {
              return std::min(PolygonDistance(point, kArrowHead),
                              RoundedBoxDistance(point, kArrowShaftCentre, kArrowShaftHalfSize,
                                                 kArrowShaftRounding));
            },
            color, kOutlineDark, kArrowOutline);
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle Coin(int size) {
  return Remembered("coin " + std::to_string(size), [&](std::string drawn) {
    Canvas canvas(size, size, static_cast<float>(size));
    auto disc = [](float radius) {
      return [radius](glm::vec2 point) { return CircleDistance(point, kCentre, radius); };
    };
    canvas.Fill(disc(kCoinRadius), kCoinRim);
    canvas.Fill(disc(kCoinFaceRadius), kCoinFace);
    canvas.Fill(
        [](glm::vec2 point) {
          return std::abs(CircleDistance(point, kCentre, kCoinInnerRingRadius)) -
                 kCoinInnerRingHalfWidth;
        },
        kCoinRim);
    canvas.Fill(
        [](glm::vec2 point) { return CircleDistance(point, kCoinShineCentre, kCoinShineRadius); },
        kCoinShine);
    return canvas.Finish(std::move(drawn));
  });
}

engine::SpriteHandle Gem(int size) {
  return Remembered("gem " + std::to_string(size), [&](std::string drawn) {
    Canvas canvas(size, size, static_cast<float>(size));
    // The base colour under the facets hides the hairline seams their soft edges would leave.
    canvas.FillOutlined([](glm::vec2 point) { return PolygonDistance(point, kGemOutlineCorners); },
                        kGemBase, kGemEdge, kGemOutline);
    for (const Facet& facet : kGemFacets) {
      canvas.Fill([&facet](glm::vec2 point) { return PolygonDistance(point, facet.corners); },
                  facet.color);
    }
    return canvas.Finish(std::move(drawn));
  });
}

engine::SpriteHandle Cross(int size, glm::vec4 color) {
  return Remembered(
      "cross " + std::to_string(size) + " " + FormatColor(color), [&](std::string drawn) {
        Canvas canvas(size, size, static_cast<float>(size));
        const float near = kCrossInset;
        const float far = 1.0f - kCrossInset;
        canvas.Fill(
            [=](glm::vec2 point) {
              return std::min(SegmentDistance(point, {near, near}, {far, far}, kCrossHalfWidth),
                              SegmentDistance(point, {far, near}, {near, far}, kCrossHalfWidth));
            },
            color);
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle PauseBars(int size, glm::vec4 color) {
  return Remembered(
      "pause bars " + std::to_string(size) + " " + FormatColor(color), [&](std::string drawn) {
        Canvas canvas(size, size, static_cast<float>(size));
        canvas.Fill(
            [](glm::vec2 point) {
              return std::min(RoundedBoxDistance(point, {0.5f - kPauseBarOffset, 0.5f},
                                                 kPauseBarHalfSize, kPauseBarRounding),
                              RoundedBoxDistance(point, {0.5f + kPauseBarOffset, 0.5f},
                                                 kPauseBarHalfSize, kPauseBarRounding));
            },
            color);
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle Prohibited(int size, glm::vec4 color) {
  return Remembered(
      "prohibited " + std::to_string(size) + " " + FormatColor(color), [&](std::string drawn) {
        Canvas canvas(size, size, static_cast<float>(size));
        const glm::vec2 barReach = glm::normalize(glm::vec2{1.0f, 1.0f}) * kProhibitedRadius;
        canvas.Fill(
            [=](glm::vec2 point) {
              const float ring = std::abs(CircleDistance(point, kCentre, kProhibitedRadius)) -
                                 kProhibitedHalfWidth;
              const float bar = SegmentDistance(point, kCentre - barReach, kCentre + barReach,
                                                kProhibitedHalfWidth);
              return std::min(ring, bar);
            },
            color);
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle Gear(int size, glm::vec4 color) {
  return Remembered(
      "gear " + std::to_string(size) + " " + FormatColor(color), [&](std::string drawn) {
        Canvas canvas(size, size, static_cast<float>(size));
        const auto gear = [](glm::vec2 point) {
          float distance = CircleDistance(point, kCentre, kGearBodyRadius);
          for (int tooth = 0; tooth < kGearTeeth; ++tooth) {
            const float angle = glm::two_pi<float>() * static_cast<float>(tooth) / kGearTeeth;
            const glm::vec2 tip =
                kCentre + glm::vec2(std::cos(angle), std::sin(angle)) * kGearToothReach;
            distance =
                std::min(distance, SegmentDistance(point, kCentre, tip, kGearToothHalfWidth));
          }
          // The hole is cut out of the whole shape, outline included.
          return std::max(distance, -CircleDistance(point, kCentre, kGearHoleRadius));
        };
        canvas.FillOutlined(gear, color, kOutlineDark, kGearOutline);
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle Speaker(int size, glm::vec4 color, bool sounding) {
  return Remembered(
      std::string(sounding ? "speaker " : "silent speaker ") + std::to_string(size) + " " +
          FormatColor(color),
      [&](std::string drawn) {
        Canvas canvas(size, size, static_cast<float>(size));
        canvas.FillOutlined([](glm::vec2 point) { return PolygonDistance(point, kSpeakerShape); },
                            color, kOutlineDark, kSpeakerOutline);
        if (sounding) {
          for (const float radius : kSpeakerWaveRadii) {
            const auto wave = [radius](glm::vec2 point) {
              const glm::vec2 along = point - kSpeakerWaveCentre;
              const float arc = std::abs(glm::length(along) - radius) - kSpeakerWaveHalfWidth;
              // Only the part of the ring that opens to the right, within the spread.
              const float outsideSpread =
                  std::abs(std::atan2(along.y, along.x)) - kSpeakerWaveSpread;
              return std::max(arc, outsideSpread * glm::length(along));
            };
            canvas.FillOutlined(wave, color, kOutlineDark, kSpeakerOutline);
          }
        }
        return canvas.Finish(std::move(drawn));
      });
}

engine::SpriteHandle Picture(int size, std::span<const PictureShape> shapes, std::string name) {
  Canvas canvas(size, size, static_cast<float>(size));
  // The outline goes round the whole picture first, so the shapes' own meeting lines stay clean.
  canvas.Fill(
      [shapes](glm::vec2 point) {
        // Starting at 1 means an empty list of shapes leaves the picture transparent, with no
        // outline.
        float nearest = 1.0f;
        for (const PictureShape& shape : shapes) {
          nearest = std::min(nearest, ShapeDistance(shape, point));
        }
        return nearest - kPictureOutline;
      },
      kOutlineDark);
  // Shapes are painted in list order without outlines of their own, so later ones cover earlier
  // ones where they overlap.
  for (const PictureShape& shape : shapes) {
    canvas.Fill([&shape](glm::vec2 point) { return ShapeDistance(shape, point); }, shape.color);
  }
  return canvas.Finish(std::move(name) + " " + std::to_string(size));
}

}  // namespace content::procedural
