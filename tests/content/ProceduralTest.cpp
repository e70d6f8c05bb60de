// The generated art and sound stand in for asset files, so they are held to what a renderer and a
// mixer assume of real assets: closed outward-wound meshes of the asked size, sprites whose
// shapes sit where the UI expects them, clips that start and end silent without clipping.
#include "content/procedural/Meshes.h"
#include "content/procedural/Sounds.h"
#include "content/procedural/Sprites.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace procedural = content::procedural;

// ---- Meshes ----

struct MeshCase {
  std::string label;
  engine::MeshHandle mesh;
  std::optional<glm::vec3> boundsMin;  // none: faceted rims that fall short of the radius
  std::optional<glm::vec3> boundsMax;
  bool closed = true;
  bool litFromLastCorners = false;  // the renderer reads only each face's last normal
};

std::vector<MeshCase> MeshCases() {
  const glm::mat4 identity{1.0f};
  const glm::vec3 ramp{1.0f, 0.5f, 2.0f};
  return {
      {"box", procedural::Box({1, 2, 3}), glm::vec3{-0.5f, -1, -1.5f}, glm::vec3{0.5f, 1, 1.5f}},
      {"cylinder", procedural::Cylinder(0.5f, 2, 12), glm::vec3{-0.5f, -1, -0.5f},
       glm::vec3{0.5f, 1, 0.5f}},
      {"cylinder below minimum segments", procedural::Cylinder(1, 1, 1), std::nullopt,
       std::nullopt},
      {"sphere", procedural::Sphere(0.5f, 8, 16), glm::vec3{-0.5f}, glm::vec3{0.5f}},
      {"sphere at minimum rings", procedural::Sphere(1, 2, 3), std::nullopt, std::nullopt},
      {"capsule", procedural::Capsule(0.25f, 1, 16), glm::vec3{-0.25f, -0.5f, -0.25f},
       glm::vec3{0.25f, 0.5f, 0.25f}},
      {"capsule with no straight part", procedural::Capsule(0.5f, 1, 8), glm::vec3{-0.5f},
       glm::vec3{0.5f}},
      {"capsule shorter than its diameter", procedural::Capsule(0.5f, 0.2f, 8), glm::vec3{-0.5f},
       glm::vec3{0.5f}},
      {"plane", procedural::Plane(4, 6), glm::vec3{-2, 0, -3}, glm::vec3{2, 0, 3}, false},
      {"cone", procedural::Cone(0.5f, 1, 8), glm::vec3{-0.5f}, glm::vec3{0.5f}},
      {"ramp", procedural::Ramp(ramp), -ramp * 0.5f, ramp * 0.5f},
      {"merge of two boxes",
       procedural::Merge("pair",
                         {{procedural::Box(glm::vec3{1}), glm::translate(identity, {-1, 0, 0})},
                          {procedural::Box(glm::vec3{1}), glm::translate(identity, {1, 0, 0})}}),
       glm::vec3{-1.5f, -0.5f, -0.5f}, glm::vec3{1.5f, 0.5f, 0.5f}},
      {"merge through a mirror",
       procedural::Merge("mirrored ramp",
                         {{procedural::Ramp(ramp), glm::scale(identity, {1, 1, -1})}}),
       -ramp * 0.5f, ramp * 0.5f},
      {"flat shaded sphere", procedural::FlatShaded(*procedural::Sphere(0.5f, 6, 8), "faceted"),
       glm::vec3{-0.5f}, glm::vec3{0.5f}},
      {"soldier figure", procedural::SoldierFigure(), std::nullopt, std::nullopt, true, true},
      {"star", procedural::Star(4, 0.5f, 0.2f, 0.1f), glm::vec3{-0.5f, -0.05f, -0.5f},
       glm::vec3{0.5f, 0.05f, 0.5f}},
      {"straight tube", procedural::Tube({{0, 0, 0}, {0, 0, 2}, {0, 0, 5}}, 0.5f, 8),
       glm::vec3{-0.5f, -0.5f, 0}, glm::vec3{0.5f, 0.5f, 5}},
      {"tube round a bend",
       procedural::Tube({{0, 0, 0}, {0, 1, 1}, {0, 1.5f, 2}, {0, 1, 3}, {0, 0, 4}}, 0.3f, 12),
       std::nullopt, std::nullopt},
  };
}

// The index is a place in the index list, not a vertex number, and is not range-checked here. The
// first mesh test asserts that the indices point at real vertices.
glm::vec3 Corner(const engine::Mesh& mesh, std::size_t index) {
  return mesh.vertices[mesh.indices[index]].position;
}

// The result points to the side from which the corners run counter-clockwise, and its length is
// twice the triangle's area. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1): facing +z, with area
// 0.5. The argument is the triangle's first place in the index list, so a multiple of three.
glm::vec3 FaceCross(const engine::Mesh& mesh, std::size_t first) {
  const glm::vec3 a = Corner(mesh, first);
  return glm::cross(Corner(mesh, first + 1) - a, Corner(mesh, first + 2) - a);
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Starts inside out, so the first point taken in replaces both ends. With no points it stays
// infinite and inverted, which fails a comparison with real bounds.
struct Bounds {
  glm::vec3 min{INFINITY};
  glm::vec3 max{-INFINITY};
};

Bounds BoundsOf(const engine::Mesh& mesh) {
  Bounds bounds;
  for (const engine::Vertex& vertex : mesh.vertices) {
    bounds.min = glm::min(bounds.min, vertex.position);
    bounds.max = glm::max(bounds.max, vertex.position);
  }
  return bounds;
}

constexpr float kGeometryTolerance = 1e-4f;
// A triangle with two corners in one place, as at a badly built pole or cap, has zero area and
// falls below this.
constexpr float kMinTriangleArea = 1e-6f;

TEST(ProceduralMeshes, TrianglesUseRealVerticesAndHaveArea) {
  for (const MeshCase& c : MeshCases()) {
    SCOPED_TRACE(c.label);
    const engine::Mesh& mesh = *c.mesh;
    EXPECT_FALSE(mesh.name.empty());
    ASSERT_FALSE(mesh.indices.empty());
    // These checks are assertions because the loop below reads three indices at a time and follows
    // them into the vertex list; a stray index would read out of bounds. A failed one ends the
    // whole test, so later meshes are not looked at.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_TRUE(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                            [&](std::uint32_t index) { return index < mesh.vertices.size(); }));
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
      EXPECT_GT(glm::length(FaceCross(mesh, first)) * 0.5f, kMinTriangleArea)
          << "triangle " << first / 3;
    }
  }
}

TEST(ProceduralMeshes, NormalsAreUnitAndOnTheSideTheWindingFaces) {
  for (const MeshCase& c : MeshCases()) {
    SCOPED_TRACE(c.label);
    const engine::Mesh& mesh = *c.mesh;
    for (const engine::Vertex& vertex : mesh.vertices) {
      EXPECT_NEAR(glm::length(vertex.normal), 1.0f, kGeometryTolerance);
    }
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
      const glm::vec3 face = glm::normalize(FaceCross(mesh, first));
      for (std::size_t corner = c.litFromLastCorners ? first + 2 : first; corner < first + 3;
           ++corner) {
        EXPECT_GT(glm::dot(face, mesh.vertices[mesh.indices[corner]].normal), 0.0f)
            << "triangle " << first / 3;
      }
    }
  }
}

// Every edge met once in each direction means no holes and no face wound against its
// neighbours; a positive enclosed volume then means the whole surface faces outward.
TEST(ProceduralMeshes, SolidsAreClosedAndWoundOutward) {
  for (const MeshCase& c : MeshCases()) {
    if (!c.closed) continue;
    SCOPED_TRACE(c.label);
    const engine::Mesh& mesh = *c.mesh;
    using Point = std::array<float, 3>;
    // Edges are matched by position, not by index, since corners that need several normals are
    // stored as several vertices. The floats are compared exactly, so copies of one corner must be
    // computed to the same value, for instance where a ring closes on its start.
    auto key = [](glm::vec3 p) { return Point{p.x, p.y, p.z}; };
    std::map<std::pair<Point, Point>, int> directedEdges;
    // Each triangle and the origin span a tetrahedron, and this triple product is six times its
    // signed volume. Over a closed mesh the parts outside the solid cancel, so the origin may lie
    // anywhere. The 1 by 2 by 3 box adds up to 36.
    float sixfoldVolume = 0.0f;
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
      for (std::size_t side = 0; side < 3; ++side) {
        const glm::vec3 from = Corner(mesh, first + side);
        // The remainder closes the loop: sides run from corner 0 to 1, 1 to 2 and 2 back to 0.
        const glm::vec3 to = Corner(mesh, first + (side + 1) % 3);
        ++directedEdges[{key(from), key(to)}];
      }
      sixfoldVolume += glm::dot(Corner(mesh, first),
                                glm::cross(Corner(mesh, first + 1), Corner(mesh, first + 2)));
    }
    int unmatched = 0;
    for (const auto& [edge, count] : directedEdges) {
      const auto reverse = directedEdges.find({edge.second, edge.first});
      // The counts in both directions have to agree but need not be one, so parts that touch along
      // an edge may use it twice each way. A missing reverse edge means a hole or a neighbour
      // wound the other way.
      if (reverse == directedEdges.end() || reverse->second != count) ++unmatched;
    }
    EXPECT_EQ(unmatched, 0);
    // Matching edges alone would pass a mesh turned wholly inside out; that one has a negative
    // volume. The mirrored ramp depends on this: a transform that flips an axis also flips the
    // winding, so the merge has to turn the triangles back.
    EXPECT_GT(sixfoldVolume, 0.0f);
  }
}

TEST(ProceduralMeshes, BoundsMatchTheRequestedSize) {
  for (const MeshCase& c : MeshCases()) {
    if (!c.boundsMin) continue;
    SCOPED_TRACE(c.label);
    const Bounds bounds = BoundsOf(*c.mesh);
    ExpectNear(bounds.min, *c.boundsMin, kGeometryTolerance);
    ExpectNear(bounds.max, *c.boundsMax, kGeometryTolerance);
  }
}

// The renderer lights a face from its last corner: the same faces must keep their winding, and
// each must carry its own normal there, with fewer corners than one set per face.
TEST(ProceduralMeshes, FlatShadingOnLastCornersKeepsEachFaceAndItsNormal) {
  const engine::MeshHandle smooth = procedural::Sphere(0.5f, 6, 8);
  const engine::MeshHandle faceted = procedural::FlatShadedOnLastCorners(*smooth, "faceted");
  ASSERT_EQ(faceted->indices.size(), smooth->indices.size());
  for (std::size_t first = 0; first < faceted->indices.size(); first += 3) {
    SCOPED_TRACE("triangle " + std::to_string(first / 3));
    const glm::vec3 face = glm::normalize(FaceCross(*faceted, first));
    ExpectNear(face, glm::normalize(FaceCross(*smooth, first)), kGeometryTolerance);
    const glm::vec3 last = Corner(*faceted, first + 2);
    EXPECT_TRUE(last == Corner(*smooth, first) || last == Corner(*smooth, first + 1) ||
                last == Corner(*smooth, first + 2));
    ExpectNear(faceted->vertices[faceted->indices[first + 2]].normal, face, kGeometryTolerance);
  }
  EXPECT_LT(faceted->vertices.size(), faceted->indices.size() / 2);
}

// A box welded by position alone keeps its eight corners, each facing out along its diagonal;
// welded only where normals agree it keeps its sharp edges, while a sphere loses the copies of its
// seam and its poles either way.
TEST(ProceduralMeshes, WeldingJoinsOnlyTheCornersItIsAskedTo) {
  const engine::MeshHandle box = procedural::Box(glm::vec3{1});
  const engine::MeshHandle sphere = procedural::Sphere(0.5f, 4, 6);
  struct WeldCase {
    std::string label;
    const engine::MeshHandle& mesh;
    procedural::WeldBy by;
    std::size_t vertices;
    bool radialNormals;
  };
  const std::size_t sphereCorners = 2 + 3 * 6;
  for (const WeldCase& c : {
           WeldCase{"box by position", box, procedural::WeldBy::kPosition, 8, true},
           WeldCase{"box by normal too", box, procedural::WeldBy::kPositionAndNormal, 24, false},
           WeldCase{"sphere by position", sphere, procedural::WeldBy::kPosition, sphereCorners,
                    true},
           WeldCase{"sphere by normal too", sphere, procedural::WeldBy::kPositionAndNormal,
                    sphereCorners, true},
       }) {
    SCOPED_TRACE(c.label);
    const engine::MeshHandle welded = procedural::WeldCorners(*c.mesh, c.by, "welded");
    EXPECT_EQ(welded->vertices.size(), c.vertices);
    ASSERT_EQ(welded->indices.size(), c.mesh->indices.size());
    for (std::size_t corner = 0; corner < welded->indices.size(); ++corner) {
      EXPECT_EQ(Corner(*welded, corner), Corner(*c.mesh, corner)) << "corner " << corner;
    }
    for (const engine::Vertex& vertex : welded->vertices) {
      if (c.radialNormals) {
        ExpectNear(vertex.normal, glm::normalize(vertex.position), kGeometryTolerance);
      }
    }
  }
}

// Looks at the stored normals only. The winding test above ties the triangles to the same side.
TEST(ProceduralMeshes, PlaneFacesUp) {
  const engine::MeshHandle plane = procedural::Plane(2, 3);
  for (const engine::Vertex& vertex : plane->vertices) {
    ExpectNear(vertex.normal, {0, 1, 0}, kGeometryTolerance);
  }
}

TEST(ProceduralMeshes, SoldierStandsOnTheGroundUprightFacingForward) {
  const engine::MeshHandle soldier = procedural::SoldierFigure();
  const Bounds bounds = BoundsOf(*soldier);
  const glm::vec3 size = bounds.max - bounds.min;
  // The origin is at the soles, unlike the centred solids above, so placing the figure at ground
  // height makes it stand there.
  EXPECT_NEAR(bounds.min.y, 0.0f, kGeometryTolerance);
  EXPECT_NEAR(size.y, 1.0f, 0.1f);
  EXPECT_GT(size.y, size.x);
  EXPECT_GT(size.y, size.z);
  // Equal reach to the left and right of x = 0.
  EXPECT_NEAR(bounds.min.x, -bounds.max.x, kGeometryTolerance);
  // Only the feet show which way the figure faces: they reach further forward than back.
  const float ankleHeight = 0.1f;
  Bounds feet;
  for (const engine::Vertex& vertex : soldier->vertices) {
    if (vertex.position.y > ankleHeight) continue;
    feet.min = glm::min(feet.min, vertex.position);
    feet.max = glm::max(feet.max, vertex.position);
  }
  // Forward is +z, and the negated minimum is the reach behind the origin: toes at 0.12 and heels
  // at -0.05 compare 0.12 with 0.05. If no vertex lay below the ankle height, both sides would be
  // minus infinity and the check would fail.
  EXPECT_GT(feet.max.z, -feet.min.z + kGeometryTolerance);
}

// A walking figure swings its legs against each other and each arm against its own side's leg;
// the head and torso ride still, and the outline swings with the figure it surrounds.
TEST(ProceduralMeshes, SoldierLimbsStrideAndTheHeadAndTorsoStayPut) {
  const engine::MeshHandle outline = procedural::SoldierOutline(0.04f);
  for (const engine::MeshHandle& mesh :
       {procedural::SoldierFigure(), procedural::SoldierLimbs(), outline}) {
    SCOPED_TRACE(mesh->name);
    std::map<int, float> swingBySide;  // of the feet, by the side of x they stand on
    for (const engine::Vertex& vertex : mesh->vertices) {
      const glm::vec3& at = vertex.position;
      if (at.y < 0.1f && std::abs(at.x) > 0.06f)
        swingBySide[at.x < 0.0f ? -1 : 1] = vertex.stride.x;
      const bool head = at.y > procedural::SoldierHeadCentreY() - 0.1f;
      const bool torso = std::abs(at.x) < 0.1f && at.y > 0.3f;
      if (head || torso) {
        EXPECT_EQ(vertex.stride.x, 0.0f) << "head or torso at " << at.x << ", " << at.y;
      }
    }
    ASSERT_EQ(swingBySide.size(), 2u);
    EXPECT_NE(swingBySide[-1], 0.0f);
    EXPECT_EQ(swingBySide[-1], -swingBySide[1]) << "the feet swing together";
    const glm::vec3 hand = procedural::SoldierRightHand();
    for (const engine::Vertex& vertex : mesh->vertices) {
      if (glm::distance(vertex.position, hand) < 0.05f) {
        EXPECT_LT(vertex.stride.x * swingBySide[-1], 0.0f) << "the right hand swings with its foot";
      }
    }
  }
}

// The triangles of each part of `mesh`: corners joined by an index belong to the same part.
std::vector<std::vector<std::size_t>> TrianglesByPart(const engine::Mesh& mesh) {
  std::vector<std::uint32_t> partOf(mesh.vertices.size());
  for (std::uint32_t vertex = 0; vertex < partOf.size(); ++vertex) partOf[vertex] = vertex;
  auto root = [&](std::uint32_t vertex) {
    while (partOf[vertex] != vertex) vertex = partOf[vertex] = partOf[partOf[vertex]];
    return vertex;
  };
  for (std::size_t corner = 0; corner < mesh.indices.size(); ++corner) {
    const std::size_t first = corner - corner % 3;
    partOf[root(mesh.indices[corner])] = root(mesh.indices[first]);
  }
  std::map<std::uint32_t, std::vector<std::size_t>> byRoot;
  for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
    byRoot[root(mesh.indices[first])].push_back(first);
  }
  std::vector<std::vector<std::size_t>> parts;
  for (auto& [part, triangles] : byRoot) parts.push_back(std::move(triangles));
  return parts;
}

// How far `point` lies inside the convex part of a shell made of `triangles`, which face inward:
// negative when it is outside.
float DepthInsideShell(const engine::Mesh& shell, const std::vector<std::size_t>& triangles,
                       glm::vec3 point) {
  float depth = INFINITY;
  for (const std::size_t first : triangles) {
    const glm::vec3 inward = glm::normalize(FaceCross(shell, first));
    depth = std::min(depth, glm::dot(point - Corner(shell, first), inward));
  }
  return depth;
}

// The shell is cut coarser than the figure; every round part of the figure (the boxes' shells are
// their own faces pushed out) must still lie inside a round part of the shell, with a quarter of
// the outline's width to spare, or the outline thins to nothing where the figure pokes out.
TEST(ProceduralMeshes, SoldierOutlineClearsTheFiguresRoundParts) {
  constexpr float kWidth = 0.04f;
  constexpr std::size_t kBoxTriangles = 12;
  const engine::MeshHandle outline = procedural::SoldierOutline(kWidth);
  std::vector<std::vector<std::size_t>> roundShells;
  for (std::vector<std::size_t>& part : TrianglesByPart(*outline)) {
    if (part.size() > kBoxTriangles) roundShells.push_back(std::move(part));
  }
  for (const engine::MeshHandle& figure :
       {procedural::SoldierFigure(), procedural::SoldierLimbs()}) {
    SCOPED_TRACE(figure->name);
    int roundParts = 0;
    for (const std::vector<std::size_t>& part : TrianglesByPart(*figure)) {
      if (part.size() <= kBoxTriangles) continue;
      ++roundParts;
      float clearance = -INFINITY;
      for (const std::vector<std::size_t>& shell : roundShells) {
        float shellClearance = INFINITY;
        for (const std::size_t first : part) {
          for (std::size_t corner = first; corner < first + 3; ++corner) {
            shellClearance = std::min(shellClearance,
                                      DepthInsideShell(*outline, shell, Corner(*figure, corner)));
          }
        }
        clearance = std::max(clearance, shellClearance);
      }
      EXPECT_GT(clearance, kWidth * 0.25f)
          << "part " << roundParts << " of " << part.size() << " triangles";
    }
    EXPECT_EQ(roundParts, 3) << "the head and two arms";
  }
}

// ---- Sprites ----

enum class Looks { kAny, kWhite, kDark, kGold, kBlue };

// Channels run from 0 to 1. The limits are loose so that shading and small changes of tint pass,
// while the named looks a sprite puts side by side, such as white fill and dark outline, stay
// apart.
bool Matches(Looks looks, glm::vec3 rgb) {
  switch (looks) {
    case Looks::kAny:
      return true;
    case Looks::kWhite:
      // Tests the weakest channel, so a strong tint fails; the dark case tests the strongest for
      // the same reason.
      return std::min({rgb.x, rgb.y, rgb.z}) > 0.9f;
    case Looks::kDark:
      return std::max({rgb.x, rgb.y, rgb.z}) < 0.3f;
    case Looks::kGold:
      return rgb.x > 0.7f && rgb.y > 0.45f && rgb.z < 0.4f;
    case Looks::kBlue:
      // Comparing with red keeps white out, whose blue is just as high.
      return rgb.z > 0.6f && rgb.z > rgb.x;
  }
  return false;
}

struct Probe {
  glm::vec2 at;  // fraction of the sprite from the top left
  // From 0 to 255 and matched exactly, so a probe has to sit clear of the smoothed edge pixels.
  int alpha;
  Looks looks = Looks::kAny;
};

struct SpriteCase {
  std::string label;
  engine::SpriteHandle sprite;
  int width;
  int height;
  std::vector<Probe> probes;
};

// Pixels are stored row by row from the top, four bytes each. The clamp lets a fraction of 1 mean
// the last pixel: in a 64 by 64 sprite, 1.0 gives 64 and is cut to 63. The point (0.5, 0.15) is
// column 32, row 9, byte offset (9 * 64 + 32) * 4 = 2432.
glm::vec4 PixelAt(const engine::Sprite& sprite, glm::vec2 at) {
  const int x = std::min(static_cast<int>(at.x * sprite.width), sprite.width - 1);
  const int y = std::min(static_cast<int>(at.y * sprite.height), sprite.height - 1);
  const std::size_t offset = (static_cast<std::size_t>(y) * sprite.width + x) * 4;
  return glm::vec4{sprite.rgba[offset], sprite.rgba[offset + 1], sprite.rgba[offset + 2],
                   sprite.rgba[offset + 3]} /
         255.0f;
}

// For shapes that leave the corners of their square empty. The rectangle with radius 0 and the
// gradient fill theirs and go without it.
std::vector<Probe> WithClearCorners(std::vector<Probe> probes) {
  for (const glm::vec2 corner :
       {glm::vec2{0, 0}, glm::vec2{1, 0}, glm::vec2{0, 1}, glm::vec2{1, 1}}) {
    probes.push_back({corner, 0});
  }
  return probes;
}

// Opaque, so that full coverage reads as alpha 255 in the probes and in the summed area below.
const glm::vec4 kPanel{0.2f, 0.4f, 0.9f, 1.0f};
const glm::vec4 kTop{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kBottom{0.0f, 0.0f, 1.0f, 1.0f};

std::vector<SpriteCase> SpriteCases() {
  const glm::vec2 tip = procedural::kHandFingertip;
  return {
      {"rounded rect", procedural::RoundedRect(120, 60, 12, kPanel), 120, 60,
       WithClearCorners({{{0.5f, 0.5f}, 255}, {{0.0f, 0.5f}, 255}, {{0.5f, 0.0f}, 255}})},
      {"bordered rounded rect",
       procedural::RoundedRect(100, 50, 10, glm::vec4{1}, procedural::Border{4, {0, 0, 0, 1}}), 100,
       50,
       WithClearCorners({{{0.5f, 0.5f}, 255, Looks::kWhite}, {{0.0f, 0.5f}, 255, Looks::kDark}})},
      {"square rounded rect",
       procedural::RoundedRect(8, 8, 0, kPanel),
       8,
       8,
       {{{0, 0}, 255}, {{1, 1}, 255}}},
      {"circle", procedural::Circle(64, kPanel), 64, 64, WithClearCorners({{{0.5f, 0.5f}, 255}})},
      {"ring", procedural::Ring(64, 6, kPanel), 64, 64,
       WithClearCorners({{{0.5f, 0.5f}, 0}, {{0.5f, 0.02f}, 255}})},
      {"star", procedural::Star(64, kPanel), 64, 64,
       WithClearCorners({{{0.5f, 0.5f}, 255}, {{0.5f, 0.15f}, 255}, {{0.5f, 0.85f}, 0}})},
      {"gradient",
       procedural::VerticalGradient(4, 100, kTop, kBottom),
       4,
       100,
       {{{0, 0}, 255}, {{1, 1}, 255}}},
      {"hand", procedural::Hand(128), 128, 128,
       WithClearCorners({{tip + glm::vec2{0, 0.08f}, 255, Looks::kWhite},
                         {tip - glm::vec2{0, 0.02f}, 255, Looks::kDark},
                         {{0.9f, 0.1f}, 0},
                         // Only the index finger stands up from the fist: no thumb beside it.
                         {tip + glm::vec2{0.3f, 0.15f}, 0},
                         {{0.7f, 0.74f}, 255, Looks::kWhite}})},
      {"arrow", procedural::Arrow(64), 64, 64,
       WithClearCorners({{{0.5f, 0.5f}, 255, Looks::kWhite}, {{0.1f, 0.9f}, 0}})},
      {"coin", procedural::Coin(64), 64, 64,
       WithClearCorners({{{0.5f, 0.5f}, 255, Looks::kGold}, {{0.5f, 0.04f}, 255, Looks::kGold}})},
      {"gem", procedural::Gem(64), 64, 64,
       WithClearCorners({{{0.5f, 0.5f}, 255, Looks::kBlue}, {{0.1f, 0.8f}, 0}})},
      {"cross", procedural::Cross(64), 64, 64,
       WithClearCorners({{{0.5f, 0.5f}, 255}, {{0.5f, 0.2f}, 0}})},
      {"prohibited", procedural::Prohibited(64), 64, 64,
       WithClearCorners({{{0.5f, 0.5f}, 255}, {{0.64f, 0.36f}, 0}, {{0.5f, 0.05f}, 255}})},
  };
}

TEST(ProceduralSprites, HaveTheirSizeAndShapesWhereExpected) {
  for (const SpriteCase& c : SpriteCases()) {
    SCOPED_TRACE(c.label);
    const engine::Sprite& sprite = *c.sprite;
    EXPECT_FALSE(sprite.name.empty());
    ASSERT_EQ(sprite.width, c.width);
    ASSERT_EQ(sprite.height, c.height);
    // The size has to hold before the probes run, since PixelAt computes offsets from width and
    // height without checking the buffer.
    ASSERT_EQ(sprite.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
    for (const Probe& probe : c.probes) {
      const glm::vec4 pixel = PixelAt(sprite, probe.at);
      // Rounding brings back the stored byte, as dividing by 255 and multiplying again can land
      // just beside the whole number.
      EXPECT_EQ(std::lround(pixel.w * 255.0f), probe.alpha)
          << "at " << probe.at.x << ", " << probe.at.y;
      EXPECT_TRUE(Matches(probe.looks, pixel)) << "at " << probe.at.x << ", " << probe.at.y;
    }
  }
}

// Summed coverage equals the true area only when the edge is smoothed across the pixel it cuts
// and the shape is centred on pixel corners, not pixel centres.
TEST(ProceduralSprites, SoftEdgesCoverTheTrueArea) {
  const float pi = 3.14159265f;
  struct Case {
    std::string label;
    engine::SpriteHandle sprite;
    float area;
  };
  // The areas are in pixels. Rounding four corners of radius r removes (4 - pi) * r * r, so the
  // 100 by 50 rectangle with radius 10 loses about 86 of its 5000.
  const Case cases[] = {
      {"circle", procedural::Circle(64, kPanel), pi * 32 * 32},
      {"ring", procedural::Ring(64, 8, kPanel), pi * (32 * 32 - 24 * 24)},
      {"rounded rect", procedural::RoundedRect(100, 50, 10, kPanel), 100 * 50 - (4 - pi) * 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    float covered = 0.0f;
    int partial = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3.
    for (std::size_t alpha = 3; alpha < c.sprite->rgba.size(); alpha += 4) {
      covered += c.sprite->rgba[alpha] / 255.0f;
      if (c.sprite->rgba[alpha] > 0 && c.sprite->rgba[alpha] < 255) ++partial;
    }
    EXPECT_NEAR(covered, c.area, c.area * 0.005f);
    // A hard-edged shape could also come close to the true area by luck, so some partly covered
    // pixels are required as well.
    EXPECT_GT(partial, 0);
  }
}

TEST(ProceduralSprites, GradientRunsFromTopColourToBottomColour) {
  const engine::SpriteHandle gradient = procedural::VerticalGradient(2, 100, kTop, kBottom);
  const struct {
    float row;
    glm::vec4 expected;
  } cases[] = {{0.0f, kTop}, {0.5f, (kTop + kBottom) * 0.5f}, {1.0f, kBottom}};
  for (const auto& c : cases) {
    const glm::vec4 pixel = PixelAt(*gradient, {0.5f, c.row});
    for (int channel = 0; channel < 4; ++channel) {
      // The three fractions read rows 0, 50 and 99. One row is about a hundredth of the way down,
      // so the tolerance covers row 50 lying slightly off the exact middle, and the rounding to
      // bytes.
      EXPECT_NEAR(pixel[channel], c.expected[channel], 0.02f) << "row " << c.row;
    }
  }
}

// Pictures are drawn once per process: asking again with the same arguments gives the picture
// drawn before, and changing any argument that shows gives another.
TEST(ProceduralSprites, AreSharedOnlyWhenEverythingTheyShowIsTheSame) {
  const glm::vec4 kOther{0.9f, 0.4f, 0.2f, 1.0f};
  const struct {
    std::string label;
    engine::SpriteHandle first, again, other;
  } cases[] = {
      {"star's points", procedural::Star(64, kPanel, 5), procedural::Star(64, kPanel, 5),
       procedural::Star(64, kPanel, 6)},
      {"star's colour", procedural::Star(64, kPanel), procedural::Star(64, kPanel),
       procedural::Star(64, kOther)},
      {"ring's thickness", procedural::Ring(64, 6, kPanel), procedural::Ring(64, 6, kPanel),
       procedural::Ring(64, 8, kPanel)},
      {"edge fade's edge", procedural::EdgeFade(32, 32, {1, 0}, kPanel),
       procedural::EdgeFade(32, 32, {1, 0}, kPanel), procedural::EdgeFade(32, 32, {0, 1}, kPanel)},
      {"speaker's sound", procedural::Speaker(64, kPanel, true),
       procedural::Speaker(64, kPanel, true), procedural::Speaker(64, kPanel, false)},
      {"coin's size", procedural::Coin(64), procedural::Coin(64), procedural::Coin(96)},
      {"heart's colour", procedural::Heart(64), procedural::Heart(64),
       procedural::Heart(64, kOther)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.first, c.again) << c.label;
    EXPECT_NE(c.first, c.other) << c.label;
    EXPECT_NE(c.first->rgba, c.other->rgba) << c.label;
  }
}

// ---- Sounds ----

constexpr float kRate = engine::SoundClip::kSampleRate;
constexpr float kInt16Max = 32767.0f;

struct SoundCase {
  std::string label;
  engine::SoundClipHandle clip;
  std::optional<float> seconds;  // none: the clip picks its own length
  // The expected peak as a fraction of full scale, not a loudness: a noise burst and a tone of the
  // same volume reach the same peak.
  float volume;
};

std::vector<SoundCase> SoundCases() {
  return {
      {"tone", procedural::Tone(440, 0.5f, 0.8f), 0.5f, 0.8f},
      {"rising sweep", procedural::Sweep(300, 1200, 0.25f), 0.25f, procedural::kDefaultVolume},
      {"falling sweep", procedural::Sweep(2000, 400, 0.3f, 0.7f), 0.3f, 0.7f},
      {"hit", procedural::NoiseBurst(0.12f, 4000), 0.12f, procedural::kDefaultVolume},
      {"poof", procedural::NoiseBurst(0.4f, 700, 0.6f), 0.4f, 0.6f},
      {"click", procedural::Click(), std::nullopt, procedural::kDefaultVolume},
      {"knock", procedural::Knock(0.3f), std::nullopt, 0.3f},
      {"chime", procedural::Chime(), 0.6f, procedural::kDefaultVolume},
      {"full volume chime", procedural::Chime(660, 0.4f, 1.0f), 0.4f, 1.0f},
      {"coin", procedural::Coin(), std::nullopt, procedural::kDefaultVolume},
  };
}

// Covers from up to but not including to, and gives 0 for an empty range. Samples are widened to
// int first, because the magnitude of -32768 does not fit in 16 bits.
int PeakOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

TEST(ProceduralSounds, HaveTheirLengthAndPeakWithoutClipping) {
  for (const SoundCase& c : SoundCases()) {
    SCOPED_TRACE(c.label);
    const std::vector<std::int16_t>& samples = c.clip->samples;
    EXPECT_FALSE(c.clip->name.empty());
    ASSERT_FALSE(samples.empty());
    if (c.seconds) {
      // One sample of slack, for a length that is not a whole number of samples.
      EXPECT_NEAR(static_cast<float>(samples.size()), *c.seconds * kRate, 1.0f);
    }
    const int peak = PeakOf(samples, 0, samples.size());
    // Strictly below the limit even at volume 1, so a sample at full scale counts as clipped.
    // Together with the 2% tolerance below, the full volume chime must peak between about 32112
    // and 32766.
    EXPECT_LT(peak, 32767);
    EXPECT_GT(*std::min_element(samples.begin(), samples.end()), -32768);
    EXPECT_NEAR(peak, c.volume * kInt16Max, c.volume * kInt16Max * 0.02f);
  }
}

// A clip that jumps from or to silence clicks; a sine starting at phase zero begins at zero
// anyway, so the first fraction of a millisecond must stay quiet too.
TEST(ProceduralSounds, FadeInFromAndOutToSilence) {
  // The cast drops the fraction: a rate of 44100 would give 11 samples.
  const std::size_t edge = static_cast<std::size_t>(0.00025f * kRate);
  for (const SoundCase& c : SoundCases()) {
    SCOPED_TRACE(c.label);
    const std::vector<std::int16_t>& samples = c.clip->samples;
    const int peak = PeakOf(samples, 0, samples.size());
    // The limits scale with the clip's own peak, in whole numbers: a peak of 16383 allows 163 at
    // the very ends and anything under 4095 within the edge stretch.
    EXPECT_LE(std::abs(samples.front()), peak / 100);
    EXPECT_LE(std::abs(samples.back()), peak / 100);
    EXPECT_LT(PeakOf(samples, 0, edge), peak / 4);
    // The subtraction is unsigned, so a clip must hold at least edge samples.
    EXPECT_LT(PeakOf(samples, samples.size() - edge, samples.size()), peak / 4);
  }
}

// Zero counts as positive, so touching zero and going back up is no crossing: 5, 0, -3, 2 gives
// two. A steady tone crosses twice per cycle, which makes the count a measure of pitch that
// ignores volume.
int ZeroCrossings(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings;
}

TEST(ProceduralSounds, ToneHoldsItsPitchAndSweepsGlideTowardTheirTarget) {
  const engine::SoundClipHandle tone = procedural::Tone(440, 0.5f, 0.5f);
  // Two crossings per cycle over 440 * 0.5 = 220 cycles make 440. The slack of 2 is for the clip's
  // ends, where a crossing may fall just outside.
  EXPECT_NEAR(ZeroCrossings(tone->samples, 0, tone->samples.size()), 2 * 440 * 0.5f, 2);

  const struct {
    float from;
    float to;
  } sweeps[] = {{300, 1200}, {2000, 400}};
  for (const auto& sweep : sweeps) {
    SCOPED_TRACE(std::to_string(sweep.from) + " to " + std::to_string(sweep.to));
    const engine::SoundClipHandle glide = procedural::Sweep(sweep.from, sweep.to, 0.4f);
    const std::vector<std::int16_t>& samples = glide->samples;
    const std::size_t quarter = samples.size() / 4;
    // Both stretches are equally long, so the plain counts compare like frequencies. Were the
    // pitch to move linearly from 300 to 1200, the quarters would average 412.5 and 1087.5, a
    // ratio of about 2.6. The cast to float keeps that fraction in the division.
    const float firstRate = static_cast<float>(ZeroCrossings(samples, 0, quarter));
    const float lastRate =
        static_cast<float>(ZeroCrossings(samples, samples.size() - quarter, samples.size()));
    // The outer quarters of these glides differ in mean pitch by well over a factor of two.
    EXPECT_GT(sweep.to > sweep.from ? lastRate / firstRate : firstRate / lastRate, 2.0f);
  }
}

// Equal samples from two separate calls mean that the noise depends on its arguments alone, not on
// a clock or on what was generated before.
TEST(ProceduralSounds, NoiseRepeatsForASeedAndVariesAcrossSeeds) {
  EXPECT_EQ(procedural::NoiseBurst(0.2f, 2000)->samples,
            procedural::NoiseBurst(0.2f, 2000)->samples);
  // The volume is spelled out because the seed follows it; the two calls differ in the seed only.
  EXPECT_NE(procedural::NoiseBurst(0.2f, 2000, 0.5f, 1)->samples,
            procedural::NoiseBurst(0.2f, 2000, 0.5f, 2)->samples);
}

}  // namespace
