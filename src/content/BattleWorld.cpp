#include "content/BattleWorld.h"

#include "content/BlobShadow.h"
#include "content/Look.h"
#include "content/Props.h"
#include "content/WaterSurface.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Sprites.h"
#include "content/procedural/StillSight.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace content {
namespace {

// Every colour of one place, the track's included, so that a place reads as one.
struct WorldPalette {
  glm::vec4 ground;  // the land the track lies in
  glm::vec4 bank;    // the strip along each side of the track
  glm::vec4 track;   // the player's half
  glm::vec4 trackEdge;
  glm::vec4 enemyGround;  // the enemy's half
  glm::vec4 trunk;
  glm::vec4 crown;
  glm::vec4 secondCrown;  // every other tree, so that a wood is not one flat colour
  glm::vec4 rock;
  glm::vec4 tuft;
  glm::vec4 wood;         // poles, stakes and the camp's gate
  glm::vec4 enemyCloth;   // tents and banners of the camp
  glm::vec4 playerCloth;  // pennants along the player's half
};

// The palette's colours, one cell of the palette texture each, in the texture's order: the land
// and the bank come first and last, beside the shades of themselves at the texture's ends.
enum class Paint {
  ground,
  track,
  trackEdge,
  enemyGround,
  trunk,
  crown,
  secondCrown,
  rock,
  tuft,
  wood,
  enemyCloth,
  playerCloth,
  bank
};
constexpr int kPaintCount = 13;

std::array<glm::vec4, kPaintCount> Colours(const WorldPalette& p) {
  return {p.ground, p.track, p.trackEdge, p.enemyGround, p.trunk,       p.crown, p.secondCrown,
          p.rock,   p.tuft,  p.wood,      p.enemyCloth,  p.playerCloth, p.bank};
}

// Each colour fills a square cell of the palette texture, wide enough that the coarser mip levels
// a distant prop samples still hold its colour alone.
constexpr int kCellTexels = 16;
// A prop's shadow is painted from a ramp of its ground's shades, from the darkest under its middle
// to the ground itself at its rim. Each ramp lies at an end of the texture, its light end against
// its ground's cell, so that filtering never mixes in another colour.
constexpr int kShadeTexels = 32;
constexpr int kPaletteWidth = kShadeTexels + kPaintCount * kCellTexels + kShadeTexels;

// Where a shadow lies on a ramp's texels: 0 under its middle, 1 at its rim.
float ShadeTexelOut(int texel, bool rampRises) {
  const float along = static_cast<float>(texel) / static_cast<float>(kShadeTexels - 1);
  return rampRises ? along : 1.0f - along;
}

glm::vec4 Shaded(const glm::vec4& ground, float fromMiddle) {
  const float cover = kBlobShadowColor.w * procedural::SoftDiscCover(fromMiddle);
  return {glm::mix(glm::vec3(ground), glm::vec3(kBlobShadowColor), cover), ground.w};
}

engine::SpriteHandle PaletteTexture(const WorldPalette& palette) {
  engine::Sprite sprite;
  sprite.name = "world palette";
  sprite.width = kPaletteWidth;
  sprite.height = kCellTexels;
  // Every triangle samples the middle of a cell or a smooth ramp of shades.
  sprite.mipmapped = false;
  const std::array<glm::vec4, kPaintCount> colours = Colours(palette);
  const auto TexelColour = [&](int x) {
    if (x < kShadeTexels) return Shaded(palette.ground, ShadeTexelOut(x, true));
    const int cell = (x - kShadeTexels) / kCellTexels;
    if (cell < kPaintCount) return colours[static_cast<std::size_t>(cell)];
    return Shaded(palette.bank, ShadeTexelOut(x - (kPaletteWidth - kShadeTexels), false));
  };
  for (int y = 0; y < sprite.height; ++y) {
    for (int x = 0; x < sprite.width; ++x) {
      const glm::vec4 colour = TexelColour(x);
      for (int channel = 0; channel < 4; ++channel)
        sprite.rgba.push_back(static_cast<std::uint8_t>(colour[channel] * 255.0f + 0.5f));
    }
  }
  return std::make_shared<const engine::Sprite>(std::move(sprite));
}

float TexelU(float texel) { return (texel + 0.5f) / static_cast<float>(kPaletteWidth); }

glm::vec2 CellMiddle(Paint paint) {
  const float first = kShadeTexels + static_cast<float>(paint) * kCellTexels;
  return {TexelU(first + (kCellTexels - 1) * 0.5f), 0.5f};
}

// The ramp of shades of the land, or of the bank: texel u under a shadow's middle and at its rim.
struct ShadeRamp {
  float middleU;
  float rimU;
};
constexpr float kLastTexel = kPaletteWidth - 1;
const ShadeRamp kGroundShades{TexelU(0.0f), TexelU(kShadeTexels - 1)};
const ShadeRamp kBankShades{TexelU(kLastTexel), TexelU(kLastTexel - (kShadeTexels - 1))};

constexpr int kPlaceCount = 3;

// What stands in a place, beside its palette.
struct PropSet {
  float landBeside;  // units of land beyond each track edge before the sea; 0 is land everywhere
  int treesPerSide;
  float pineShare;  // of the trees, the rest round-crowned
  int rocksPerSide;
  float rockSize;
  int tuftsPerSide;
  glm::vec4 seaCalm;  // the sea's two tints, where there is a sea
  glm::vec4 seaSwell;
};

struct Place {
  WorldPalette palette;
  PropSet props;
};

// Levels 1-10 a green meadow, 11-20 an autumn spit of land in the sea, 21-30 a blossom valley
// strewn with boulders.
constexpr std::array<Place, kPlaceCount> kPlaces = {{
    {{look::kGrass,
      {0.3f, 0.6f, 0.27f, 1.0f},
      look::kTrack,
      look::kTrackEdge,
      look::kEnemyGround,
      {0.5f, 0.32f, 0.18f, 1.0f},
      {0.16f, 0.55f, 0.24f, 1.0f},
      {0.34f, 0.68f, 0.22f, 1.0f},
      {0.62f, 0.62f, 0.65f, 1.0f},
      {0.27f, 0.58f, 0.2f, 1.0f},
      {0.45f, 0.3f, 0.18f, 1.0f},
      look::kEnemyRed,
      look::kPlayerBlue},
     {0.0f, 18, 0.5f, 8, 1.0f, 30, {}, {}}},
    {{{0.58f, 0.68f, 0.3f, 1.0f},
      {0.96f, 0.86f, 0.6f, 1.0f},
      {0.8f, 0.64f, 0.46f, 1.0f},
      {0.56f, 0.38f, 0.24f, 1.0f},
      {0.8f, 0.5f, 0.4f, 1.0f},
      {0.45f, 0.28f, 0.16f, 1.0f},
      {0.96f, 0.56f, 0.14f, 1.0f},
      {0.86f, 0.32f, 0.12f, 1.0f},
      {0.66f, 0.6f, 0.54f, 1.0f},
      {0.78f, 0.72f, 0.32f, 1.0f},
      {0.4f, 0.26f, 0.16f, 1.0f},
      {0.82f, 0.16f, 0.14f, 1.0f},
      look::kPlayerBlue},
     {1.8f, 12, 0.0f, 6, 0.7f, 18, {0.12f, 0.55f, 0.8f, 1.0f}, {0.22f, 0.7f, 0.88f, 1.0f}}},
    {{{0.42f, 0.68f, 0.48f, 1.0f},
      {0.34f, 0.56f, 0.42f, 1.0f},
      {0.78f, 0.74f, 0.8f, 1.0f},
      {0.52f, 0.48f, 0.6f, 1.0f},
      {0.76f, 0.56f, 0.68f, 1.0f},
      {0.36f, 0.26f, 0.3f, 1.0f},
      {0.97f, 0.6f, 0.78f, 1.0f},
      {1.0f, 0.84f, 0.92f, 1.0f},
      {0.5f, 0.5f, 0.6f, 1.0f},
      {0.32f, 0.52f, 0.42f, 1.0f},
      {0.34f, 0.24f, 0.3f, 1.0f},
      {0.62f, 0.14f, 0.4f, 1.0f},
      look::kPlayerBlue},
     {0.0f, 14, 0.3f, 14, 1.6f, 24, {}, {}}},
}};

// The world is laid out by a generator of its own, seeded per place, so that a place looks the
// same every time and the game's shared random source, which seeded runs replay, is left alone.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float Between(float low, float high) {
    // xorshift32: the same on every platform, unlike the standard distributions.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return low + (high - low) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

constexpr std::uint32_t kScatterSeeds[kPlaceCount] = {0x2545f491u, 0x9e3779b9u, 0x6a09e667u};

constexpr float kGroundSize = 220.0f;
constexpr float kGroundY = -0.2f;  // the track's underside
constexpr float kEdgeHeight = 0.6f;
constexpr float kSeaY = -0.34f;
constexpr float kBeachOverhang = 1.2f;  // of sand round the land, at the water's edge
constexpr float kBeachDrop = 0.07f;
constexpr float kBankWidth = 0.9f;
constexpr float kBankHeight = 0.04f;
constexpr float kBehindPlayer = 24.0f;  // how far the land reaches behind the player's end
constexpr float kPastEnd = 30.0f;       // and past the enemy's end, under the camp
// The view shows about this far to each side at the far end, less near the player.
constexpr float kFarthestSide = 12.0f;
constexpr float kTreesFrom = 2.5f;  // beyond a track edge
constexpr float kRocksFrom = 1.2f;
constexpr float kTuftsFrom = 0.6f;
// Props' shadows: how high they lie over their ground, clear of it in the depth buffer, and the
// corners round their rims; their soft edges hide the corners.
constexpr float kShadowLift = 0.02f;
constexpr int kShadowCorners = 8;
// Shadows' radii, a little wider than what casts them.
constexpr float kTreeShadowPerHeight = 0.3f;
constexpr float kRockShadowPerSize = 0.8f;
constexpr float kTuftShadowPerSize = 0.5f;
constexpr float kFlagShadow = 0.3f;
constexpr float kTowerShadow = 1.3f;
constexpr float kPostShadow = 0.45f;
constexpr float kTentShadowPerSize = 0.6f;
// More than the strongest shake moves the battle's eye (its offset reaches the shake's amplitude
// along two axes at once).
constexpr float kShakeReach = 1.0f;

// The props are sized copies of a few unit shapes, each painted one cell of the palette.
struct Kit {
  engine::MeshHandle cube = procedural::Box(glm::vec3(1.0f));
  engine::MeshHandle post = procedural::Cylinder(0.5f, 1.0f, 6);
  engine::MeshHandle spike = procedural::Cone(0.5f, 1.0f, 7);
  engine::MeshHandle lump = procedural::Rock(0.5f);
  engine::MeshHandle flat = procedural::Plane(1.0f, 1.0f);
  std::map<std::pair<const engine::Mesh*, Paint>, engine::MeshHandle> painted;

  const engine::MeshHandle& Painted(const engine::MeshHandle& shape, Paint paint) {
    engine::MeshHandle& copy = painted[{shape.get(), paint}];
    if (!copy) {
      engine::Mesh mesh = *shape;
      for (engine::Vertex& vertex : mesh.vertices) vertex.uv = CellMiddle(paint);
      copy = std::make_shared<const engine::Mesh>(std::move(mesh));
    }
    return copy;
  }
};

// Where a prop's shadow may lie: on one surface, painted in its shades, between two distances from
// the track's middle line on the prop's side (inner 0: across it too).
struct Footing {
  const ShadeRamp& shades;
  float top;
  float inner;
  float outer;
};

// A flat fan round `middle`, `radius` out, its rim kept on `footing`: where the surface ends
// the shadow is pressed in, so that it never hangs over a step down or onto another surface.
engine::MeshHandle ShadowDisc(glm::vec3 middle, float radius, const Footing& footing) {
  engine::Mesh disc;
  disc.name = "prop shadow";
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float side = middle.x < 0.0f ? -1.0f : 1.0f;
  const float nearest = footing.inner > 0.0f ? footing.inner : -footing.outer;
  const auto Kept = [&](glm::vec3 at) {
    at.x = side * std::clamp(side * at.x, nearest, footing.outer);
    return at;
  };
  const glm::vec3 centre = Kept({middle.x, footing.top + kShadowLift, middle.z});
  disc.vertices.push_back({centre, up, {footing.shades.middleU, 0.5f}});
  for (int corner = 0; corner < kShadowCorners; ++corner) {
    const float angle = glm::two_pi<float>() * static_cast<float>(corner) / kShadowCorners;
    const glm::vec3 rim = centre + radius * glm::vec3(std::cos(angle), 0.0f, -std::sin(angle));
    disc.vertices.push_back({Kept(rim), up, {footing.shades.rimU, 0.5f}});
    const auto next = static_cast<std::uint32_t>(1 + (corner + 1) % kShadowCorners);
    disc.indices.insert(disc.indices.end(), {0u, static_cast<std::uint32_t>(1 + corner), next});
  }
  return std::make_shared<const engine::Mesh>(std::move(disc));
}

struct Builder {
  engine::SceneObject& world;
  Kit& kit;
  const TrackFootprint& track;
  const procedural::StillSight& sight;
  std::vector<procedural::MeshPart>& parts;

  void Piece(const engine::MeshHandle& shape, Paint paint, glm::vec3 position, glm::vec3 size,
             float turnDegrees = 0.0f) const {
    const glm::mat4 placed =
        glm::translate(glm::mat4(1.0f), position) *
        glm::mat4_cast(engine::RotationFromEulerDegrees({0.0f, turnDegrees, 0.0f})) *
        glm::scale(glm::mat4(1.0f), size);
    procedural::MeshPart part{kit.Painted(shape, paint), placed};
    if (procedural::CanSee(sight, part)) parts.push_back(std::move(part));
  }

  // What the ground is where a prop stands: the bank beside the track, the land beyond it, or a
  // spit of land that ends at its beach.
  Footing FootingAt(const PropSet& set, glm::vec3 foot) const {
    if (set.landBeside > 0.0f)
      return {kGroundShades, kGroundY, track.halfWidth, track.halfWidth + set.landBeside};
    const float bankEnd = track.halfWidth + kBankWidth;
    const bool besideTrack = foot.z >= track.start && foot.z <= track.end;
    if (!besideTrack) return {kGroundShades, kGroundY, 0.0f, kGroundSize * 0.5f};
    if (std::abs(foot.x) < bankEnd)
      return {kBankShades, kGroundY + kBankHeight, track.halfWidth, bankEnd};
    return {kGroundShades, kGroundY, bankEnd, kGroundSize * 0.5f};
  }

  // A soft shadow on the ground under a prop whose foot is at `foot`.
  void Shadow(const PropSet& set, glm::vec3 foot, float radius) const {
    procedural::MeshPart part{ShadowDisc(foot, radius, FootingAt(set, foot))};
    if (procedural::CanSee(sight, part)) parts.push_back(std::move(part));
  }

  float LandStart() const { return track.start - kBehindPlayer; }
  float LandEnd() const { return track.end + kPastEnd; }
  float LandMiddle() const { return (LandStart() + LandEnd()) * 0.5f; }
  float LandLength() const { return LandEnd() - LandStart(); }

  // The player's half, the enemy's and the raised edges along both sides.
  void TrackSurfaces() const {
    const float inner = track.halfWidth - track.edgeWidth;
    const float thickness = -kGroundY;
    const float playerHalf = track.enemyHalfStart - track.start;
    const float enemyHalf = track.end - track.enemyHalfStart;
    Piece(kit.cube, Paint::track, {0.0f, kGroundY * 0.5f, track.start + playerHalf * 0.5f},
          {2.0f * inner, thickness, playerHalf});
    Piece(kit.cube, Paint::enemyGround,
          {0.0f, kGroundY * 0.5f, track.enemyHalfStart + enemyHalf * 0.5f},
          {2.0f * inner, thickness, enemyHalf});
    for (const float side : {-1.0f, 1.0f}) {
      Piece(kit.cube, Paint::trackEdge,
            {side * (inner + track.edgeWidth * 0.5f), kGroundY + kEdgeHeight * 0.5f,
             (track.start + track.end) * 0.5f},
            {track.edgeWidth, kEdgeHeight, track.end - track.start});
    }
  }

  // Land everywhere, or a spit of land with a sand rim in a swelling sea.
  void Ground(const PropSet& set) const {
    if (set.landBeside <= 0.0f) {
      Piece(kit.flat, Paint::ground, {0.0f, kGroundY, LandMiddle()},
            {kGroundSize, 1.0f, kGroundSize});
      return;
    }
    auto& sea = props::Prop(world, "Sea", kit.flat, nullptr, {0.0f, kSeaY, LandMiddle()});
    sea.Owner().localScale = {kGroundSize, 1.0f, kGroundSize};
    auto& water = world.AddComponent<WaterSurface>();
    water.calmColor = set.seaCalm;
    water.swellColor = set.seaSwell;
    water.surfaces.push_back(sea);
    const float landWidth = 2.0f * (track.halfWidth + set.landBeside);
    const float landDepth = kGroundY - kSeaY;
    Piece(kit.cube, Paint::ground, {0.0f, kGroundY - landDepth * 0.5f, LandMiddle()},
          {landWidth, landDepth, LandLength()});
    const float beachDepth = landDepth - kBeachDrop;
    Piece(kit.cube, Paint::bank, {0.0f, kSeaY + beachDepth * 0.5f, LandMiddle()},
          {landWidth + 2.0f * kBeachOverhang, beachDepth, LandLength() + 2.0f * kBeachOverhang});
  }

  // A worn strip along each track edge, where the land meets the track; a spit in the sea has its
  // beach instead.
  void Banks(const PropSet& set) const {
    if (set.landBeside > 0.0f) return;
    const float length = track.end - track.start;
    for (const float side : {-1.0f, 1.0f}) {
      Piece(kit.cube, Paint::bank,
            {side * (track.halfWidth + kBankWidth * 0.5f), kGroundY + kBankHeight * 0.5f,
             (track.start + track.end) * 0.5f},
            {kBankWidth, kBankHeight, length});
    }
  }

  float Outermost(const PropSet& set) const {
    return set.landBeside > 0.0f ? track.halfWidth + set.landBeside - 0.3f
                                 : track.halfWidth + kFarthestSide;
  }

  void Tree(const PropSet& set, glm::vec3 foot, float height, bool pine, bool second) const {
    Shadow(set, foot, height * kTreeShadowPerHeight);
    const float trunk = height * 0.35f;
    Piece(kit.post, Paint::trunk, foot + glm::vec3(0.0f, trunk * 0.5f, 0.0f),
          {0.22f * height * 0.4f, trunk, 0.22f * height * 0.4f});
    const Paint leaves = second ? Paint::secondCrown : Paint::crown;
    if (pine) {
      const float tall = height * 0.8f;
      Piece(kit.spike, leaves, foot + glm::vec3(0.0f, trunk + tall * 0.45f, 0.0f),
            {height * 0.45f, tall, height * 0.45f});
    } else {
      const float round = height * 0.6f;
      Piece(kit.lump, leaves, foot + glm::vec3(0.0f, trunk + round * 0.35f, 0.0f),
            {round, round * 0.9f, round});
    }
  }

  void Scattery(const PropSet& set, Scatter& scatter) const {
    const float outer = Outermost(set);
    const float near = track.start - 2.0f;
    const float far = track.end + kPastEnd * 0.6f;
    for (const float side : {-1.0f, 1.0f}) {
      const auto At = [&](float from, float y) {
        return glm::vec3(side * scatter.Between(track.halfWidth + from, outer), y,
                         scatter.Between(near, far));
      };
      for (int i = 0; i < set.treesPerSide; ++i) {
        const glm::vec3 foot = At(std::min(kTreesFrom, (outer - track.halfWidth) * 0.4f), kGroundY);
        Tree(set, foot, scatter.Between(2.2f, 3.6f), scatter.Between(0.0f, 1.0f) < set.pineShare,
             i % 2 == 1);
      }
      // Each draw from the scatter is named before its use, in the order the places were first
      // laid out in, so that every prop stays where it always stood.
      for (int i = 0; i < set.rocksPerSide; ++i) {
        const float size = set.rockSize * scatter.Between(0.5f, 1.2f);
        const float turn = scatter.Between(0.0f, 360.0f);
        const glm::vec3 at = At(kRocksFrom, kGroundY + size * 0.2f);
        Piece(kit.lump, Paint::rock, at, {size * 1.3f, size * 0.8f, size}, turn);
        Shadow(set, at, size * kRockShadowPerSize);
      }
      for (int i = 0; i < set.tuftsPerSide; ++i) {
        const float size = scatter.Between(0.45f, 0.8f);
        const glm::vec3 at = At(kTuftsFrom, kGroundY + size * 0.5f);
        Piece(kit.spike, Paint::tuft, at, {size * 0.7f, size, size * 0.7f});
        Shadow(set, at, size * kTuftShadowPerSize);
      }
    }
  }

  // A pole with a cloth at its top, the cloth towards the track.
  void Flag(const PropSet& set, glm::vec3 foot, float height, Paint cloth) const {
    Shadow(set, foot, kFlagShadow);
    Piece(kit.post, Paint::wood, foot + glm::vec3(0.0f, height * 0.5f, 0.0f),
          {0.12f, height, 0.12f});
    const float inward = foot.x > 0.0f ? -1.0f : 1.0f;
    Piece(kit.cube, cloth, foot + glm::vec3(inward * 0.45f, height - 0.35f, 0.0f),
          {0.8f, 0.6f, 0.05f});
  }

  // Pennants of the player's side along the player's half, banners of the enemy's along theirs.
  void Flags(const PropSet& set) const {
    constexpr float kSpacing = 8.0f;
    for (const float side : {-1.0f, 1.0f}) {
      const float x = side * (track.halfWidth + 0.8f);
      for (float z = track.start + 4.0f; z < track.enemyHalfStart; z += kSpacing)
        Flag(set, {x, kGroundY, z}, 1.6f, Paint::playerCloth);
      for (float z = track.enemyHalfStart + 3.0f; z < track.end; z += kSpacing)
        Flag(set, {x, kGroundY, z}, 2.6f, Paint::enemyCloth);
    }
  }

  // Past the enemy's end: a palisade with a gate, banners over it and tents behind it.
  void Camp(const PropSet& set, Scatter& scatter) const {
    const float wall = track.end + 1.5f;
    const float towerX = track.halfWidth + 0.8f;
    constexpr float kTowerHeight = 4.2f;
    for (const float side : {-1.0f, 1.0f}) {
      Piece(kit.cube, Paint::wood, {side * towerX, kGroundY + kTowerHeight * 0.5f, wall},
            {1.6f, kTowerHeight, 1.6f});
      Shadow(set, {side * towerX, kGroundY, wall}, kTowerShadow);
      Piece(kit.spike, Paint::enemyCloth, {side * towerX, kGroundY + kTowerHeight + 0.6f, wall},
            {2.2f, 1.2f, 2.2f});
      for (float x = towerX + 1.3f; x < std::min(towerX + 16.0f, Outermost(set)); x += 1.05f) {
        const float height = scatter.Between(2.0f, 2.6f);
        Piece(kit.post, Paint::wood, {side * x, kGroundY + height * 0.5f, wall},
              {0.55f, height, 0.55f});
        Shadow(set, {side * x, kGroundY, wall}, kPostShadow);
      }
      Flag(set, {side * (towerX + 3.5f), kGroundY, wall - 1.0f}, 4.0f, Paint::enemyCloth);
    }
    Piece(kit.cube, Paint::wood, {0.0f, kGroundY + kTowerHeight - 0.5f, wall},
          {2.0f * towerX, 0.7f, 0.8f});
    Piece(kit.cube, Paint::enemyCloth, {0.0f, kGroundY + kTowerHeight - 1.3f, wall},
          {3.0f, 1.1f, 0.1f});
    for (int i = 0; i < 8; ++i) {
      const float reach = std::min(track.halfWidth + 10.0f, Outermost(set));
      const float x = scatter.Between(-reach, reach);
      const float size = scatter.Between(2.4f, 3.4f);
      const float turn = scatter.Between(0.0f, 360.0f);
      const glm::vec3 foot{x, kGroundY, wall + scatter.Between(4.0f, 12.0f)};
      Piece(kit.spike, i % 2 == 0 ? Paint::enemyCloth : Paint::bank,
            foot + glm::vec3(0.0f, size * 0.4f, 0.0f), {size, size * 0.8f, size}, turn);
      Shadow(set, foot, size * kTentShadowPerSize);
    }
  }
};

}  // namespace

void BattleWorld(engine::Scene& scene, int group, const TrackFootprint& track,
                 const engine::Camera& camera) {
  const int place = group >= 0 && group < kPlaceCount ? group : 0;
  const Place& chosen = kPlaces[static_cast<std::size_t>(place)];
  const float aspect = engine::Canvas::kReferenceSize.x / engine::Canvas::kReferenceSize.y;
  const procedural::StillSight sight{camera.Projection(aspect) * camera.View(),
                                     camera.Owner().Position(), kShakeReach};
  Kit kit;
  std::vector<procedural::MeshPart> parts;
  engine::SceneObject& world = scene.CreateObject("World");
  const Builder builder{world, kit, track, sight, parts};
  Scatter scatter(kScatterSeeds[place]);
  builder.TrackSurfaces();
  builder.Ground(chosen.props);
  builder.Banks(chosen.props);
  builder.Scattery(chosen.props, scatter);
  builder.Flags(chosen.props);
  builder.Camp(chosen.props, scatter);
  auto paint = std::make_shared<engine::Material>();
  paint->name = "world palette";
  paint->texture = PaletteTexture(chosen.palette);
  props::Prop(world, "Scenery", procedural::FacingOnly(sight, *procedural::Merge("world", parts)),
              std::move(paint), glm::vec3(0.0f));
}

}  // namespace content
