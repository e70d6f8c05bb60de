#include "content/procedural/Meshes.h"

#include "content/procedural/Naming.h"
#include "content/procedural/Outline.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace content::procedural {
namespace {

constexpr int kMinSegments = 3;
constexpr int kMinRings = 2;
constexpr int kMinCapRings = 2;
// A capsule of 16 segments gets 4 rings in each cap; one of 8 gets 2, which is also the minimum.
constexpr int kSegmentsPerCapRing = 4;  // keeps cap facets about as tall as they are wide

const glm::vec3 kRight{1.0f, 0.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Gathers the vertices and indices of one mesh. Vertices are never looked up or shared by
// position: a caller that wants two triangles to share one passes the same index twice.
class MeshBuilder {
 public:
  // The returned index is what AddTriangle expects, so callers keep it, or keep the first of a run
  // and count up from there.
  std::uint32_t AddVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh_.vertices.push_back({position, normal, uv});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
  }

  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // Counter-clockwise seen from outside; the face normal follows from that order.
  void AddFlatTriangle(std::array<glm::vec3, 3> corners, std::array<glm::vec2, 3> uvs) {
    // The corners must not lie on one line: the cross product would be zero, and a zero vector has
    // no direction to normalize.
    const glm::vec3 normal =
        glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    const std::uint32_t first = AddVertex(corners[0], normal, uvs[0]);
    AddVertex(corners[1], normal, uvs[1]);
    AddVertex(corners[2], normal, uvs[2]);
    AddTriangle(first, first + 1, first + 2);
  }

  // Corners counter-clockwise seen from outside, starting bottom left in texture space.
  void AddFlatQuad(std::array<glm::vec3, 4> corners) {
    // Taken from the first three corners alone, so the fourth has to lie in their plane for the
    // normal to fit both triangles.
    const glm::vec3 normal =
        glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    // The v coordinate grows downward: the bottom corners get 1 and the top ones 0.
    const std::array<glm::vec2, 4> uvs = {glm::vec2{0.0f, 1.0f}, glm::vec2{1.0f, 1.0f},
                                          glm::vec2{1.0f, 0.0f}, glm::vec2{0.0f, 0.0f}};
    const std::uint32_t first = AddVertex(corners[0], normal, uvs[0]);
    for (int corner = 1; corner < 4; ++corner) AddVertex(corners[corner], normal, uvs[corner]);
    // The quad is split along the diagonal from its first corner to its third, and both halves
    // keep the winding of the whole.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
  }

  // Moves the mesh out, so a builder is good for one mesh and is not to be used after this call.
  engine::MeshHandle Finish(std::string name) {
    mesh_.name = std::move(name);
    return std::make_shared<const engine::Mesh>(std::move(mesh_));
  }

 private:
  engine::Mesh mesh_;
};

std::string SizeLabel(glm::vec3 size) {
  return FormatNumber(size.x) + "x" + FormatNumber(size.y) + "x" + FormatNumber(size.z);
}

// Angles wrap through the segment index so a seam vertex lands bit-exactly on the first one.
float SegmentAngle(int segment, int segments) {
  // With 8 segments, index 8 becomes 0 and gives the angle 0. Without the remainder it would give
  // two pi, whose sine is not exactly zero in floats.
  return glm::two_pi<float>() * static_cast<float>(segment % segments) /
         static_cast<float>(segments);
}

// Segment 0 lies on +z and the angle grows toward +x, which makes "next segment" the right-hand
// neighbour seen from outside.
glm::vec3 RingDirection(int segment, int segments) {
  const float angle = SegmentAngle(segment, segments);
  return {std::sin(angle), 0.0f, std::cos(angle)};
}

glm::vec3 RingPoint(float radius, float y, int segment, int segments) {
  return RingDirection(segment, segments) * radius + kUp * y;
}

// One face of an axis-aligned box: `outward` is a signed unit axis.
void AddBoxFace(MeshBuilder& builder, glm::vec3 outward, glm::vec3 halfSize) {
  const bool horizontal = outward.y != 0.0f;
  // A top or bottom face cannot use the y axis as its texture's up, since the cross product below
  // would be zero. The top takes -z instead and the bottom +z.
  const glm::vec3 textureUp = horizontal ? kForward * -outward.y : kUp;
  // For the face toward +x this gives -z, which is to the right for someone looking at that face
  // from outside, so the corners below run counter-clockwise.
  const glm::vec3 textureRight = glm::cross(textureUp, outward);
  auto corner = [&](float right, float up) {
    // The sum is a corner of a cube reaching from -1 to 1, with one axis from each term;
    // multiplying by the half size stretches it to the box.
    return (outward + textureRight * right + textureUp * up) * halfSize;
  };
  builder.AddFlatQuad({corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)});
}

// Flat caps as fans round the centre; `facingUp` picks the winding seen from above or below.
void AddCap(MeshBuilder& builder, float radius, float y, int segments, bool facingUp) {
  const glm::vec3 centre = kUp * y;
  auto planarUv = [radius](glm::vec3 point) {
    // Maps -radius..radius to 0..1 on both axes: at radius 2, an x of -2 gives 0, the centre 0.5
    // and an x of 2 gives 1.
    return glm::vec2{0.5f + point.x / (2.0f * radius), 0.5f + point.z / (2.0f * radius)};
  };
  for (int segment = 0; segment < segments; ++segment) {
    glm::vec3 first = RingPoint(radius, y, segment, segments);
    glm::vec3 second = RingPoint(radius, y, segment + 1, segments);
    if (!facingUp) std::swap(first, second);
    builder.AddFlatTriangle({centre, first, second},
                            {planarUv(centre), planarUv(first), planarUv(second)});
  }
}

// A point of a surface of revolution, listed top to bottom; the normal is (radial, vertical).
struct ProfilePoint {
  float radius;
  float y;
  // Its x is the share pointing away from the axis and its y the share along it. It is used as
  // given, so it should have length 1.
  glm::vec2 normal;
};

// Sweeps a profile round the y axis with smooth normals. Points of radius zero are poles: they
// get one vertex per segment so each fan triangle keeps its own texture coordinate.
void AddSmoothLathe(MeshBuilder& builder, const std::vector<ProfilePoint>& profile, int segments) {
  // The profile needs at least two points, and its ends must differ in height, because v is the
  // distance from the top divided by that height.
  const float top = profile.front().y;
  const float height = top - profile.back().y;
  std::vector<std::uint32_t> firstVertexOfPoint;
  for (const ProfilePoint& point : profile) {
    const bool pole = point.radius == 0.0f;
    const float v = (top - point.y) / height;
    firstVertexOfPoint.push_back(0);
    // A ring gets one vertex more than it has segments. The extra one repeats the first position
    // with u at 1 instead of 0, so the last segment does not run the texture backwards.
    const int count = pole ? segments : segments + 1;
    for (int segment = 0; segment < count; ++segment) {
      // A pole vertex takes the middle of its segment: with 4 segments the poles get 0.125, 0.375
      // and so on, while the rings get 0, 0.25 up to 1.
      const float u = (static_cast<float>(segment) + (pole ? 0.5f : 0.0f)) / segments;
      const glm::vec3 direction = RingDirection(segment, segments);
      const glm::vec3 normal = direction * point.normal.x + kUp * point.normal.y;
      const std::uint32_t index =
          builder.AddVertex(RingPoint(point.radius, point.y, segment, segments), normal, {u, v});
      if (segment == 0) firstVertexOfPoint.back() = index;
    }
  }
  // Joins each point of the profile to the next. A band that touches a pole needs one triangle per
  // segment, because the second would have two corners on the pole and no area. A sphere of 6
  // rings and 8 segments so has 2 * 8 + 4 * 16 = 80 triangles.
  for (std::size_t band = 0; band + 1 < profile.size(); ++band) {
    const std::uint32_t upper = firstVertexOfPoint[band];
    const std::uint32_t lower = firstVertexOfPoint[band + 1];
    const bool upperPole = profile[band].radius == 0.0f;
    const bool lowerPole = profile[band + 1].radius == 0.0f;
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
      const std::uint32_t lowerLeft = lower + segment;
      const std::uint32_t upperLeft = upper + segment;
      if (upperPole) {
        builder.AddTriangle(lowerLeft, lowerLeft + 1, upperLeft);
      } else if (lowerPole) {
        builder.AddTriangle(lowerLeft, upperLeft + 1, upperLeft);
      } else {
        builder.AddTriangle(lowerLeft, lowerLeft + 1, upperLeft + 1);
        builder.AddTriangle(lowerLeft, upperLeft + 1, upperLeft);
      }
    }
  }
}

// Part of a sphere's profile from polar angle `from` to `to`, shifted up by `centreY`. The
// poles are forced onto the axis because sin(pi) is not exactly zero in floats.
void AppendSphereProfile(std::vector<ProfilePoint>& profile, float radius, float centreY,
                         float from, float to, int rings) {
  for (int ring = 0; ring <= rings; ++ring) {
    const float angle = from + (to - from) * static_cast<float>(ring) / static_cast<float>(rings);
    const bool pole = angle <= 0.0f || angle >= glm::pi<float>();
    const float radial = pole ? 0.0f : std::sin(angle);
    // The normal is the unit direction from the sphere's centre, so it stays right when the
    // profile is shifted by the centre's height.
    profile.push_back(
        {radius * radial, centreY + radius * std::cos(angle), {radial, std::cos(angle)}});
  }
}

}  // namespace

engine::MeshHandle Box(glm::vec3 size) {
  MeshBuilder builder;
  const glm::vec3 halfSize = size * 0.5f;
  for (const glm::vec3 axis : {kRight, kUp, kForward}) {
    // Each face brings four vertices of its own, 24 in all, so the edges stay sharp.
    AddBoxFace(builder, axis, halfSize);
    AddBoxFace(builder, -axis, halfSize);
  }
  return builder.Finish("box " + SizeLabel(size));
}

engine::MeshHandle Cylinder(float radius, float height, int segments) {
  // Fewer than three segments enclose no volume. The name below carries the raised count, not the
  // one asked for.
  segments = std::max(segments, kMinSegments);
  MeshBuilder builder;
  const float halfHeight = height * 0.5f;
  for (int segment = 0; segment < segments; ++segment) {
    // The wall is made of flat facets, each with its own normal and the whole texture, so a low
    // segment count shows as a prism.
    builder.AddFlatQuad({RingPoint(radius, -halfHeight, segment, segments),
                         RingPoint(radius, -halfHeight, segment + 1, segments),
                         RingPoint(radius, halfHeight, segment + 1, segments),
                         RingPoint(radius, halfHeight, segment, segments)});
  }
  AddCap(builder, radius, halfHeight, segments, true);
  AddCap(builder, radius, -halfHeight, segments, false);
  return builder.Finish("cylinder r" + FormatNumber(radius) + " h" + FormatNumber(height) + " s" +
                        std::to_string(segments));
}

engine::MeshHandle Sphere(float radius, int rings, int segments) {
  // Two rings are the least that work: a pole, the equator and the other pole.
  rings = std::max(rings, kMinRings);
  segments = std::max(segments, kMinSegments);
  std::vector<ProfilePoint> profile;
  AppendSphereProfile(profile, radius, 0.0f, 0.0f, glm::pi<float>(), rings);
  MeshBuilder builder;
  AddSmoothLathe(builder, profile, segments);
  return builder.Finish("sphere r" + FormatNumber(radius) + " " + std::to_string(rings) + "x" +
                        std::to_string(segments));
}

engine::MeshHandle Rock(float radius) {
  constexpr int kRockRings = 4;
  constexpr int kRockSegments = 6;
  return FlatShaded(*Sphere(radius, kRockRings, kRockSegments), "rock");
}

namespace {

// A capsule whose caps are cut into `capRings` bands each; one band makes each cap a point.
engine::MeshHandle CapsuleOfCapRings(float radius, float height, int segments, int capRings) {
  const float halfStraight = height * 0.5f - radius;
  const float quarterTurn = glm::half_pi<float>();
  std::vector<ProfilePoint> profile;
  AppendSphereProfile(profile, radius, halfStraight, 0.0f, quarterTurn, capRings);
  AppendSphereProfile(profile, radius, -halfStraight, quarterTurn, glm::pi<float>(), capRings);
  if (halfStraight == 0.0f) {
    // Both caps end on the same equator; a second copy of it would make a band of zero area.
    profile.erase(profile.begin() + capRings + 1);
  }
  MeshBuilder builder;
  AddSmoothLathe(builder, profile, segments);
  return builder.Finish("capsule r" + FormatNumber(radius) + " h" + FormatNumber(height) + " s" +
                        std::to_string(segments));
}

}  // namespace

engine::MeshHandle Capsule(float radius, float height, int segments) {
  segments = std::max(segments, kMinSegments);
  return CapsuleOfCapRings(radius, std::max(height, 2.0f * radius), segments,
                           std::max(kMinCapRings, segments / kSegmentsPerCapRing));
}

engine::MeshHandle Plane(float width, float depth) {
  MeshBuilder builder;
  const float halfWidth = width * 0.5f;
  const float halfDepth = depth * 0.5f;
  // The order of the corners makes the quad face up. There is no second quad facing down.
  builder.AddFlatQuad(
      {glm::vec3{-halfWidth, 0.0f, halfDepth}, glm::vec3{halfWidth, 0.0f, halfDepth},
       glm::vec3{halfWidth, 0.0f, -halfDepth}, glm::vec3{-halfWidth, 0.0f, -halfDepth}});
  return builder.Finish("plane " + FormatNumber(width) + "x" + FormatNumber(depth));
}

engine::MeshHandle Cone(float radius, float height, int segments) {
  segments = std::max(segments, kMinSegments);
  MeshBuilder builder;
  const float halfHeight = height * 0.5f;
  const glm::vec3 apex = kUp * halfHeight;
  for (int segment = 0; segment < segments; ++segment) {
    const float u = static_cast<float>(segment) / segments;
    const float nextU = static_cast<float>(segment + 1) / segments;
    // The apex is repeated in each facet with that facet's normal, and its u lies halfway between
    // the two base corners.
    builder.AddFlatTriangle(
        {RingPoint(radius, -halfHeight, segment, segments),
         RingPoint(radius, -halfHeight, segment + 1, segments), apex},
        {glm::vec2{u, 1.0f}, glm::vec2{nextU, 1.0f}, glm::vec2{(u + nextU) * 0.5f, 0.0f}});
  }
  AddCap(builder, radius, -halfHeight, segments, false);
  return builder.Finish("cone r" + FormatNumber(radius) + " h" + FormatNumber(height) + " s" +
                        std::to_string(segments));
}

engine::MeshHandle Ramp(glm::vec3 size) {
  MeshBuilder builder;
  const glm::vec3 half = size * 0.5f;
  // The slope climbs from the bottom edge at -z to the top edge at +z, so only the underside and
  // the upright face at +z are whole box faces; the -z end has no height and needs none.
  AddBoxFace(builder, -kUp, half);
  AddBoxFace(builder, kForward, half);
  // Starts at +x because, seen from the low end, that is the bottom left corner.
  builder.AddFlatQuad({glm::vec3{half.x, -half.y, -half.z}, glm::vec3{-half.x, -half.y, -half.z},
                       glm::vec3{-half.x, half.y, half.z}, glm::vec3{half.x, half.y, half.z}});
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec3 low{side * half.x, -half.y, -half.z};
    const glm::vec3 foot{side * half.x, -half.y, half.z};
    const glm::vec3 top{side * half.x, half.y, half.z};
    // The left side is seen from -x, which reverses which way round counts as counter-clockwise.
    if (side < 0.0f) {
      builder.AddFlatTriangle({low, foot, top},
                              {glm::vec2{0, 1}, glm::vec2{1, 1}, glm::vec2{1, 0}});
    } else {
      builder.AddFlatTriangle({low, top, foot},
                              {glm::vec2{1, 1}, glm::vec2{0, 0}, glm::vec2{0, 1}});
    }
  }
  return builder.Finish("ramp " + SizeLabel(size));
}

engine::MeshHandle Star(int points, float outerRadius, float innerRadius, float thickness) {
  points = std::max(points, kMinSegments);
  const int corners = points * 2;
  MeshBuilder builder;
  const float halfThickness = thickness * 0.5f;
  // Even corners are tips and odd ones the notches between. The corner count is even, so the index
  // one past the end is a tip too and wraps onto corner 0, which closes the outline. A star of 5
  // points has 10 corners, 36 degrees apart.
  auto corner = [&](int index, float y) {
    return RingPoint(index % 2 == 0 ? outerRadius : innerRadius, y, index, corners);
  };
  auto planarUv = [outerRadius](glm::vec3 point) {
    return glm::vec2{0.5f + point.x / (2.0f * outerRadius), 0.5f + point.z / (2.0f * outerRadius)};
  };
  for (int index = 0; index < corners; ++index) {
    builder.AddFlatQuad({corner(index, -halfThickness), corner(index + 1, -halfThickness),
                         corner(index + 1, halfThickness), corner(index, halfThickness)});
    // Fans round the centre; the star is not convex, but every corner sees the centre.
    for (const float y : {halfThickness, -halfThickness}) {
      glm::vec3 first = corner(index, y);
      glm::vec3 second = corner(index + 1, y);
      // The lower face is seen from below, which reverses the winding. The thickness has to be
      // above zero, or the walls have no area to take a normal from.
      if (y < 0.0f) std::swap(first, second);
      const glm::vec3 centre = kUp * y;
      builder.AddFlatTriangle({centre, first, second},
                              {planarUv(centre), planarUv(first), planarUv(second)});
    }
  }
  return builder.Finish("star " + std::to_string(points) + " r" + FormatNumber(outerRadius) + "/" +
                        FormatNumber(innerRadius) + " h" + FormatNumber(thickness));
}

engine::MeshHandle Tube(const std::vector<glm::vec3>& points, float radius, int segments) {
  segments = std::max(segments, kMinSegments);
  MeshBuilder builder;
  // At least two points are needed: one point gives no direction, and v is divided by the count
  // less one.
  const std::size_t count = points.size();
  // Each ring's sideways axis is the previous one with its part along the new direction taken
  // out, which keeps the rings from twisting round the line.
  glm::vec3 side{};
  std::vector<std::array<glm::vec3, 2>> frames;  // side and up of each ring
  for (std::size_t i = 0; i < count; ++i) {
    // An inner ring faces along the line from the point before it to the point after it, halfway
    // into the bend; the end rings have only one neighbour to go by. The two points used must
    // differ, or there is no direction.
    const glm::vec3 ahead = points[std::min(i + 1, count - 1)] - points[i == 0 ? 0 : i - 1];
    const glm::vec3 direction = glm::normalize(ahead);
    if (i == 0) {
      // The first side axis is taken square to up. A line that starts nearly upright uses the
      // right axis instead, since up would be almost parallel to it and the cross product close to
      // zero.
      side = glm::cross(std::abs(direction.y) < 0.9f ? kUp : kRight, direction);
    }
    side = glm::normalize(side - direction * glm::dot(side, direction));
    // Side, up and direction are square to one another, and the angle runs from side to up, which
    // is counter-clockwise seen with the line coming toward the viewer.
    frames.push_back({side, glm::cross(direction, side)});
  }
  auto ringDirection = [&](std::size_t ring, int segment) {
    const float angle = SegmentAngle(segment, segments);
    return frames[ring][0] * std::cos(angle) + frames[ring][1] * std::sin(angle);
  };
  std::vector<std::uint32_t> firstOfRing;
  for (std::size_t ring = 0; ring < count; ++ring) {
    const float v = static_cast<float>(ring) / static_cast<float>(count - 1);
    // One vertex more than the segments, for the texture seam, as in the lathe.
    for (int segment = 0; segment <= segments; ++segment) {
      const glm::vec3 outward = ringDirection(ring, segment);
      const std::uint32_t index = builder.AddVertex(points[ring] + outward * radius, outward,
                                                    {static_cast<float>(segment) / segments, v});
      if (segment == 0) firstOfRing.push_back(index);
    }
  }
  for (std::size_t ring = 0; ring + 1 < count; ++ring) {
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
      const std::uint32_t here = firstOfRing[ring] + segment;
      const std::uint32_t next = firstOfRing[ring + 1] + segment;
      builder.AddTriangle(here, here + 1, next);
      builder.AddTriangle(here + 1, next + 1, next);
    }
  }
  // The caps have vertices of their own, apart from the wall's smooth ones, so the rim stays
  // sharp.
  for (const std::size_t ring : {std::size_t{0}, count - 1}) {
    const glm::vec3 centre = points[ring];
    for (int segment = 0; segment < segments; ++segment) {
      glm::vec3 first = centre + ringDirection(ring, segment) * radius;
      glm::vec3 second = centre + ringDirection(ring, segment + 1) * radius;
      if (ring == 0) std::swap(first, second);  // the first cap looks back along the line
      // The three corners take the middle of the texture, so a cap samples that one point of it.
      builder.AddFlatTriangle({centre, first, second},
                              {glm::vec2{0.5f}, glm::vec2{0.5f}, glm::vec2{0.5f}});
    }
  }
  return builder.Finish("tube of " + std::to_string(count) + " r" + FormatNumber(radius) + " s" +
                        std::to_string(segments));
}

engine::MeshHandle Merge(std::string name, const std::vector<MeshPart>& parts) {
  engine::Mesh merged;
  for (const MeshPart& part : parts) {
    const glm::mat3 linear{part.transform};
    const glm::mat3 normalTransform = glm::inverseTranspose(linear);
    const bool mirrors = glm::determinant(linear) < 0.0f;
    const auto offset = static_cast<std::uint32_t>(merged.vertices.size());
    for (const engine::Vertex& vertex : part.mesh->vertices) {
      const bool lit = !part.unlit && vertex.normal != glm::vec3(0.0f);
      merged.vertices.push_back(
          {.position = glm::vec3{part.transform * glm::vec4{vertex.position, 1.0f}},
           .normal = lit ? glm::normalize(normalTransform * vertex.normal) : glm::vec3(0.0f),
           .uv = vertex.uv,
           .stride = vertex.stride,
           .color = part.color * vertex.color});
    }
    const std::vector<std::uint32_t>& indices = part.mesh->indices;
    for (std::size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
      const std::uint32_t a = indices[corner] + offset;
      std::uint32_t b = indices[corner + 1] + offset;
      std::uint32_t c = indices[corner + 2] + offset;
      if (mirrors) std::swap(b, c);
      merged.indices.insert(merged.indices.end(), {a, b, c});
    }
  }
  merged.name = std::move(name);
  return std::make_shared<const engine::Mesh>(std::move(merged));
}

engine::MeshHandle FlatShadedOnLastCorners(const engine::Mesh& mesh, std::string name) {
  engine::Mesh faceted;
  faceted.name = std::move(name);
  faceted.vertices = mesh.vertices;
  faceted.indices.reserve(mesh.indices.size());
  std::vector<bool> taken(mesh.vertices.size(), false);
  for (std::size_t corner = 0; corner + 2 < mesh.indices.size(); corner += 3) {
    std::array<std::uint32_t, 3> triangle = {mesh.indices[corner], mesh.indices[corner + 1],
                                             mesh.indices[corner + 2]};
    if (std::any_of(triangle.begin(), triangle.end(),
                    [&](std::uint32_t index) { return index >= mesh.vertices.size(); })) {
      continue;
    }
    const glm::vec3 a = mesh.vertices[triangle[0]].position;
    const glm::vec3 across = glm::cross(mesh.vertices[triangle[1]].position - a,
                                        mesh.vertices[triangle[2]].position - a);
    if (glm::length(across) == 0.0f) continue;  // no area to see
    // Turning the corners round keeps the triangle's winding.
    for (int turn = 0; turn < 3 && taken[triangle[2]]; ++turn) {
      std::rotate(triangle.begin(), triangle.begin() + 1, triangle.end());
    }
    if (taken[triangle[2]]) {
      faceted.vertices.push_back(mesh.vertices[triangle[2]]);
      triangle[2] = static_cast<std::uint32_t>(faceted.vertices.size() - 1);
      taken.push_back(false);
    }
    faceted.vertices[triangle[2]].normal = glm::normalize(across);
    taken[triangle[2]] = true;
    faceted.indices.insert(faceted.indices.end(), triangle.begin(), triangle.end());
  }
  return std::make_shared<const engine::Mesh>(std::move(faceted));
}

engine::MeshHandle WeldCorners(const engine::Mesh& mesh, WeldBy by, std::string name) {
  engine::Mesh welded;
  welded.name = std::move(name);
  std::map<std::array<float, 6>, std::uint32_t> weldedIndexOf;
  std::vector<std::uint32_t> newIndexOf;
  newIndexOf.reserve(mesh.vertices.size());
  for (const engine::Vertex& vertex : mesh.vertices) {
    const glm::vec3 normal = by == WeldBy::kPosition ? glm::vec3{0.0f} : vertex.normal;
    const std::array<float, 6> key = {vertex.position.x, vertex.position.y, vertex.position.z,
                                      normal.x,          normal.y,          normal.z};
    const auto [found, added] =
        weldedIndexOf.try_emplace(key, static_cast<std::uint32_t>(welded.vertices.size()));
    if (added) {
      welded.vertices.push_back(vertex);
    } else {
      welded.vertices[found->second].normal += vertex.normal;
    }
    newIndexOf.push_back(found->second);
  }
  for (engine::Vertex& vertex : welded.vertices) {
    const float length = glm::length(vertex.normal);
    // Corners facing opposite ways cancel out; any unit normal then does as well as another.
    vertex.normal = length > 0.0f ? vertex.normal / length : kUp;
  }
  welded.indices.reserve(mesh.indices.size());
  for (const std::uint32_t index : mesh.indices) {
    if (index < newIndexOf.size()) welded.indices.push_back(newIndexOf[index]);
  }
  return std::make_shared<const engine::Mesh>(std::move(welded));
}

engine::MeshHandle FlatShaded(const engine::Mesh& mesh, std::string name) {
  MeshBuilder builder;
  const auto& vertices = mesh.vertices;
  for (std::size_t corner = 0; corner + 2 < mesh.indices.size(); corner += 3) {
    const engine::Vertex& a = vertices[mesh.indices[corner]];
    const engine::Vertex& b = vertices[mesh.indices[corner + 1]];
    const engine::Vertex& c = vertices[mesh.indices[corner + 2]];
    // The old normals are dropped and new ones follow from the winding, so the source has to be
    // counter-clockwise from outside. Vertices are no longer shared: the result has one for each
    // index read.
    builder.AddFlatTriangle({a.position, b.position, c.position}, {a.uv, b.uv, c.uv});
  }
  return builder.Finish(std::move(name));
}

namespace {

// Chibi proportions: the head is about as wide as the body is tall, and the top of the head is
// exactly one unit up so a scale on the object sets the soldier's height directly.
constexpr float kHeadRadius = 0.22f;
constexpr float kHeadTop = 1.0f;
const glm::vec3 kBodySize{0.34f, 0.32f, 0.22f};
constexpr float kBodyBottom = 0.28f;
const glm::vec3 kLegSize{0.12f, 0.26f, 0.14f};
constexpr float kLegBottom = 0.04f;
constexpr float kLegSpacing = 0.16f;
// Feet jut forward so the figure's facing reads even in silhouette.
const glm::vec3 kFootSize{0.13f, 0.06f, 0.2f};
constexpr float kFootForward = 0.03f;
constexpr float kArmRadius = 0.055f;
constexpr float kArmLength = 0.3f;
constexpr float kArmCentreY = 0.43f;
constexpr float kArmGap = 0.005f;
constexpr float kArmSplayRadians = 0.21f;

// How much wider than a round part a cut of `segments` sides must be for its flat faces to lie on
// the round part's curve.
float FacesAtRadius(int segments) {
  return 1.0f / std::cos(glm::pi<float>() / static_cast<float>(segments));
}

// How finely the round parts are cut, for a figure a few dozen pixels tall. The arms, a few pixels
// wide, need only four sides and pointed ends, their corners on x and z, so that seen from the
// front or the side they are as wide as round arms. Only the rim of the outline's shell shows, so
// its head is cut coarser than the figure's, and widened until its flat faces clear the figure's
// curves.
struct RoundCut {
  int headRings;
  int headSegments;
  bool headClears;

  float HeadRadius() const {
    return headClears ? kHeadRadius * FacesAtRadius(headSegments) : kHeadRadius;
  }
};
constexpr RoundCut kFigureCut{4, 8, false};
constexpr RoundCut kOutlineCut{4, 6, true};
constexpr int kArmSegments = 4;
constexpr int kArmCapRings = 1;

glm::mat4 Translation(glm::vec3 offset) { return glm::translate(glm::mat4{1.0f}, offset); }

}  // namespace

namespace {

// Head, legs, feet and arms: everything of a soldier but its torso.
std::vector<MeshPart> LimbParts(const RoundCut& cut) {
  const engine::MeshHandle head = Sphere(cut.HeadRadius(), cut.headRings, cut.headSegments);
  const engine::MeshHandle leg = Box(kLegSize);
  const engine::MeshHandle foot = Box(kFootSize);
  // The arm keeps its length, so that its hand stays above the hips, where the walk tells the legs
  // from the arms.
  const engine::MeshHandle arm =
      CapsuleOfCapRings(kArmRadius, kArmLength, kArmSegments, kArmCapRings);

  std::vector<MeshPart> parts = {{head, Translation(kUp * (kHeadTop - kHeadRadius))}};
  const float armX = kBodySize.x * 0.5f + kArmGap + kArmRadius;
  for (const float side : {-1.0f, 1.0f}) {
    const float legX = side * kLegSpacing * 0.5f;
    parts.push_back({leg, Translation({legX, kLegBottom + kLegSize.y * 0.5f, 0.0f})});
    parts.push_back({foot, Translation({legX, kFootSize.y * 0.5f, kFootForward})});
    // Rotating about z by the side's sign swings each hand outward, away from the body.
    parts.push_back({arm, glm::rotate(Translation({side * armX, kArmCentreY, 0.0f}),
                                      side * kArmSplayRadians, kForward)});
  }
  return parts;
}

// The walk: legs swing from the hips, each opposite the other, and arms from the shoulders,
// each opposite its own side's leg. Told apart by where their vertices lie.
constexpr float kArmStride = -0.7f;  // of a leg's swing

// The figure's faces are lit each from its own last corner, so its other corners may serve
// every face that meets there, a box's corner too.
engine::MeshHandle SharedCorners(const engine::MeshHandle& parts) {
  return WeldCorners(*parts, WeldBy::kPosition, parts->name);
}

engine::MeshHandle Striding(const engine::MeshHandle& figure) {
  auto striding = std::make_shared<engine::Mesh>(*figure);
  const float armInner = kBodySize.x * 0.5f + kArmGap * 0.5f;
  const float shoulder = kArmCentreY + kArmLength * 0.5f;
  for (engine::Vertex& vertex : striding->vertices) {
    const glm::vec3& at = vertex.position;
    const float side = at.x < 0.0f ? -1.0f : 1.0f;
    if (at.y < kBodyBottom) {
      vertex.stride = {side, kBodyBottom};
    } else if (std::abs(at.x) > armInner && at.y < shoulder + kArmRadius) {
      vertex.stride = {side * kArmStride, shoulder};
    }
  }
  return striding;
}

}  // namespace

engine::MeshHandle SoldierFigure() {
  std::vector<MeshPart> parts = LimbParts(kFigureCut);
  parts.push_back({Box(kBodySize), Translation(kUp * SoldierTorsoCentreY())});
  const engine::MeshHandle smooth = SharedCorners(Merge("soldier figure parts", parts));
  return Striding(FlatShadedOnLastCorners(*smooth, "soldier figure"));
}

engine::MeshHandle SoldierOutline(float width) {
  std::vector<MeshPart> parts = LimbParts(kOutlineCut);
  parts.push_back({Box(kBodySize), Translation(kUp * SoldierTorsoCentreY())});
  const engine::MeshHandle shell = WeldCorners(*Merge("soldier outline parts", parts),
                                               WeldBy::kPositionAndNormal, "soldier outline parts");
  return InvertedHull(*Striding(shell), width, "soldier outline");
}

engine::MeshHandle SoldierLimbs() {
  const engine::MeshHandle smooth =
      SharedCorners(Merge("soldier limbs parts", LimbParts(kFigureCut)));
  return Striding(FlatShadedOnLastCorners(*smooth, "soldier limbs"));
}

// Needs no flat shading, because a box already has separate vertices and a flat normal for each
// face.
engine::MeshHandle SoldierTorso() {
  return Merge("soldier torso", {{Box(kBodySize), Translation(kUp * SoldierTorsoCentreY())}});
}

// The torso mesh is placed by this same function, so the value cannot drift from it: 0.28 + 0.16 =
// 0.44.
float SoldierTorsoCentreY() { return kBodyBottom + kBodySize.y * 0.5f; }
float SoldierHeadCentreY() { return kHeadTop - kHeadRadius; }
glm::vec3 SoldierRightHand() {
  // Has to match the arm's place in LimbParts, which works out the same sum for itself; change
  // both together.
  const float armX = kBodySize.x * 0.5f + kArmGap + kArmRadius;
  // The lower end of the right arm, swung outward as the figure holds it.
  const float reach = kArmLength * 0.5f;
  // The feet point to +z, so the figure's right is -x. With a reach of 0.15 the hand is at about
  // (-0.261, 0.283, 0).
  return {-(armX + std::sin(kArmSplayRadians) * reach),
          kArmCentreY - std::cos(kArmSplayRadians) * reach, 0.0f};
}

}  // namespace content::procedural
