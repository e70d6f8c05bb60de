// The enemy director places one enemy per unit of route and traces the route point by point, so
// lengths and distances along a route must be true world distances, wherever the route object
// sits and however its control points are bunched.
#include "engine/RoutePath.h"
#include "engine/SceneObject.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::PathEnd;
using engine::RoutePath;
using engine::SceneObject;

constexpr float kClose = 1e-3f;

// A route object under a parent, as the level groups hold them.
struct Route {
  SceneObject group{"Paths"};
  SceneObject& object = group.AddChild("Path");
  RoutePath& path = object.AddComponent<RoutePath>();

  explicit Route(std::vector<glm::vec3> points) { path.controlPoints = std::move(points); }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kClose) {
  EXPECT_LE(glm::length(actual - expected), tolerance)
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

constexpr glm::vec3 kFrom{1.0f, 0.0f, 2.0f};
constexpr glm::vec3 kTo{11.0f, 0.0f, 2.0f};  // 10 units along x
constexpr float kStraightLength = 10.0f;

glm::vec3 Along(float distance) { return kFrom + glm::vec3(distance, 0.0f, 0.0f); }

// Control points on the line spaced three ways; only the first runs evenly with distance.
std::vector<std::vector<glm::vec3>> StraightPaths() {
  return {
      {kFrom, Along(10.0f / 3.0f), Along(20.0f / 3.0f), kTo},
      {kFrom, kFrom, kTo, kTo},
      {kFrom, kFrom, Along(6.0f), kTo},
  };
}

TEST(RoutePathTest, StraightPathsMeasureAndPlaceExactly) {
  const float distances[] = {0.0f, 1e-4f, 0.2f, 3.0f, 5.0f, 7.77f, 9.9f, 10.0f - 1e-3f};
  for (const auto& points : StraightPaths()) {
    SCOPED_TRACE("c1 at x " + std::to_string(points[1].x) + ", c2 at x " +
                 std::to_string(points[2].x));
    Route route(points);
    EXPECT_NEAR(route.path.Length(), kStraightLength, kStraightLength * 1e-4f);
    for (float distance : distances) {
      SCOPED_TRACE("distance " + std::to_string(distance));
      ExpectNear(route.path.PointAt(distance), Along(distance));
    }
  }
}

TEST(RoutePathTest, DistancesOutsideThePathLoopOrClamp) {
  struct Case {
    float distance;
    float looped;
    float clamped;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {kStraightLength, 0.0f, kStraightLength},
      {12.5f, 2.5f, kStraightLength},
      {31.0f, 1.0f, kStraightLength},
      {-2.0f, 8.0f, 0.0f},
      {-1e-7f, 0.0f, 0.0f},
      {-25.0f, 5.0f, 0.0f},
      {infinity, 0.0f, kStraightLength},
      {nan, 0.0f, 0.0f},
  };
  Route route(StraightPaths()[0]);
  for (const Case& c : cases) {
    SCOPED_TRACE("distance " + std::to_string(c.distance));
    ExpectNear(route.path.PointAt(c.distance), Along(c.looped));
    ExpectNear(route.path.PointAt(c.distance, PathEnd::Loop), Along(c.looped));
    ExpectNear(route.path.PointAt(c.distance, PathEnd::Clamp), Along(c.clamped));
  }
}

TEST(RoutePathTest, CurvedPathFollowsItsArc) {
  // The usual cubic for a quarter circle of radius 4 about the origin, from +x round to +z.
  constexpr float kRadius = 4.0f;
  const float handle = 0.5522847f * kRadius;
  Route route({{kRadius, 0, 0}, {kRadius, 0, handle}, {handle, 0, kRadius}, {0, 0, kRadius}});
  const float arc = glm::half_pi<float>() * kRadius;
  EXPECT_NEAR(route.path.Length(), arc, arc * 0.005f);

  // Equal distances give equal angles; the cubic strays from the circle by under 0.03%.
  for (float fraction : {0.125f, 0.25f, 0.5f, 0.8f}) {
    SCOPED_TRACE("fraction " + std::to_string(fraction));
    const float angle = fraction * glm::half_pi<float>();
    ExpectNear(route.path.PointAt(fraction * route.path.Length()),
               kRadius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle)), 5e-3f);
  }
}

TEST(RoutePathTest, MeasuresInWorldSpace) {
  // Local length 5; the parent stretches x by 2 and moves it, the object turns it about y.
  Route route({{0, 0, 0}, {1, 0, 4.0f / 3.0f}, {2, 0, 8.0f / 3.0f}, {3, 0, 4}});
  route.group.localPosition = {0.0f, 0.0f, 20.0f};
  route.group.localScale = {2.0f, 1.0f, 1.0f};
  route.object.localPosition = {-1.0f, 0.0f, 3.0f};
  route.object.localRotation = engine::RotationFromEulerDegrees({0.0f, 90.0f, 0.0f});

  const glm::vec3 start(route.object.LocalToWorld() * glm::vec4(0, 0, 0, 1));
  const glm::vec3 end(route.object.LocalToWorld() * glm::vec4(3, 0, 4, 1));
  // Turned, the path's local z runs along world x, where the stretch is.
  EXPECT_NEAR(route.path.Length(), std::sqrt(8.0f * 8.0f + 3.0f * 3.0f), 1e-3f);
  EXPECT_NEAR(glm::length(end - start), route.path.Length(), 1e-3f);
  ExpectNear(route.path.PointAt(0.0f), start);
  ExpectNear(route.path.PointAt(route.path.Length() * 0.25f), glm::mix(start, end, 0.25f));
  ExpectNear(route.path.PointAt(route.path.Length(), PathEnd::Clamp), end);
}

TEST(RoutePathTest, IncompletePathsHaveNoLength) {
  struct Case {
    std::vector<glm::vec3> points;
    float length;
    glm::vec3 start;  // in the path object's space
  };
  const Case cases[] = {
      {{}, 0.0f, {0, 0, 0}},
      {{{1, 0, 1}}, 0.0f, {1, 0, 1}},
      {{{1, 0, 1}, {2, 0, 1}, {3, 0, 1}}, 0.0f, {1, 0, 1}},
      // Points past the last whole segment are left out.
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 0, 9}}, 3.0f, {0, 0, 0}},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 0, 9}, {9, 0, 0}}, 3.0f, {0, 0, 0}},
      {{{2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {2, 0, 2}}, 0.0f, {2, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points.size()) + " points");
    Route route(c.points);
    route.object.localPosition = {0.0f, 0.0f, 30.0f};
    const glm::vec3 start = c.start + glm::vec3(0.0f, 0.0f, 30.0f);
    EXPECT_NEAR(route.path.Length(), c.length, 1e-4f);
    for (PathEnd end : {PathEnd::Loop, PathEnd::Clamp}) {
      ExpectNear(route.path.PointAt(0.0f, end), start);
      if (c.length == 0.0f) ExpectNear(route.path.PointAt(5.0f, end), start);
    }
  }
}

TEST(RoutePathTest, FollowsChangesToPointsAndPlacement) {
  Route route(StraightPaths()[0]);
  ASSERT_NEAR(route.path.Length(), kStraightLength, 1e-3f);

  route.path.controlPoints.back() = Along(20.0f);  // same count, a point moved
  EXPECT_NEAR(route.path.Length(), 20.0f, 2e-3f);
  route.path.controlPoints = StraightPaths()[0];
  EXPECT_NEAR(route.path.Length(), kStraightLength, 1e-3f);
  route.path.controlPoints.push_back(Along(11.0f));
  route.path.controlPoints.push_back(Along(12.0f));
  route.path.controlPoints.push_back(Along(13.0f));
  EXPECT_NEAR(route.path.Length(), 13.0f, 1e-3f);
  route.path.controlPoints = StraightPaths()[0];

  route.object.localPosition = {0.0f, 0.0f, 5.0f};
  ExpectNear(route.path.PointAt(2.0f), Along(2.0f) + glm::vec3(0.0f, 0.0f, 5.0f));
  route.group.localScale = glm::vec3(3.0f);
  EXPECT_NEAR(route.path.Length(), 3.0f * kStraightLength, 3e-3f);
  ExpectNear(route.path.PointAt(3.0f), 3.0f * (Along(1.0f) + glm::vec3(0.0f, 0.0f, 5.0f)));
}

TEST(RoutePathTest, QueriesDoNotAllocate) {
  Route route(
      {{-5, 0, 30}, {-3, 0, 33}, {-1, 0, 27}, {0, 0, 30}, {1, 0, 33}, {3, 0, 27}, {5, 0, 30}});
  route.path.Length();  // builds the table
  AllocationCounter counter;
  float sum = 0.0f;
  for (int i = 0; i < 100; ++i) {
    sum += route.path.PointAt(static_cast<float>(i) * 0.37f).z + route.path.Length();
  }
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_TRUE(std::isfinite(sum));
}

}  // namespace
