// A pipe carries a soldier by adding a follower to it: the follower must join the route where the
// soldier is, move it at a true world speed, never turn it, hold it at the end until it is let go,
// and come and go in play without reaching the heap.
#include "EngineFixture.h"
#include "support/AllocationCounter.h"

#include "engine/RoutePath.h"
#include "engine/SplineFollower.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine_test {
namespace {

using engine::PathEnd;
using engine::RoutePath;
using engine::SceneObject;
using engine::SplineFollower;

constexpr double kTick = 0.05;
constexpr float kSpeed = 10.0f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_LE(glm::length(actual - expected), tolerance)
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class SplineFollowers : public EngineFixture {
 protected:
  // A route that rises and comes down again, placed away from the origin so that world and local
  // space differ, and a rider turned a quarter about y.
  void StartScene(std::vector<glm::vec3> points) {
    buildFirst = [this, points](engine::Scene& scene) {
      SceneObject& group = scene.CreateObject("Pipe");
      group.localPosition = {4.0f, 0.0f, 10.0f};
      route_ = &group.AddChild("Route").AddComponent<RoutePath>();
      route_->controlPoints = points;
      rider_ = &scene.CreateObject("Rider");
      rider_->SetEulerAngles({0.0f, 90.0f, 0.0f});
    };
    Start();
    Step(1, kTick);
  }

  SplineFollower& Carry(const glm::vec3& from) {
    rider_->SetPosition(from);
    auto& follower = rider_->AddComponent<SplineFollower>();
    follower.spline = *route_;
    follower.StartAtNearestPoint();
    follower.speed = kSpeed;
    follower.following = true;
    return follower;
  }

  RoutePath* route_ = nullptr;
  SceneObject* rider_ = nullptr;
};

const std::vector<glm::vec3> kArch = {{0, 0.5f, 0}, {0, 4, 4}, {0, 4, 12}, {0, 0.5f, 16}};

TEST_F(SplineFollowers, JoinAtTheNearestPointOfTheRoute) {
  StartScene(kArch);
  const float length = route_->Length();
  // The nearest point found by brute force over a fine walk along the route.
  auto nearest = [&](const glm::vec3& point) {
    float best = 0.0f;
    for (int step = 0; step <= 20000; ++step) {
      const float distance = length * static_cast<float>(step) / 20000.0f;
      if (glm::length(route_->PointAt(distance, PathEnd::Clamp) - point) <
          glm::length(route_->PointAt(best, PathEnd::Clamp) - point)) {
        best = distance;
      }
    }
    return best;
  };
  const glm::vec3 places[] = {
      {4, 0, 9},      // before the start: the start itself
      {4.5f, 0, 10},  // at the mouth, beside the route
      {4, 5, 18},     // over the top
      {2, 1, 24},     // off to one side, near the end
      {4, 0, 40},     // past the end: the end itself
  };
  for (const glm::vec3& place : places) {
    SCOPED_TRACE("from (" + std::to_string(place.x) + ", " + std::to_string(place.y) + ", " +
                 std::to_string(place.z) + ")");
    rider_->SetPosition(place);
    auto& follower = rider_->AddComponent<SplineFollower>();
    follower.spline = *route_;
    follower.StartAtNearestPoint();
    EXPECT_NEAR(follower.distance, nearest(place), 0.02f);
    ExpectNear(rider_->Position(), route_->PointAt(follower.distance, PathEnd::Clamp));
    engine::Destroy(follower);
    Step(1, kTick);
  }
}

TEST_F(SplineFollowers, CarryAtTheirSpeedToTheEndWithoutTurningTheObject) {
  StartScene(kArch);
  const glm::quat facing = rider_->Rotation();
  SplineFollower& follower = Carry({4, 0, 10});
  EXPECT_EQ(follower.Progress(), 0.0f);
  const float length = route_->Length();

  float progress = 0.0f;
  for (int frame = 1; follower.distance < length; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_LT(frame, 100);
    const glm::vec3 before = rider_->Position();
    Step(1, kTick);
    const float expected =
        std::min(static_cast<float>(frame) * kSpeed * static_cast<float>(kTick), length);
    EXPECT_NEAR(follower.distance, expected, 1e-3f);
    ExpectNear(rider_->Position(), route_->PointAt(follower.distance, PathEnd::Clamp));
    // Along the curve a frame's chord is a little shorter than its arc.
    EXPECT_LE(glm::length(rider_->Position() - before), kSpeed * kTick + 1e-3f);
    EXPECT_GT(follower.Progress(), progress);
    progress = follower.Progress();
    EXPECT_EQ(rider_->Rotation(), facing);
  }
  EXPECT_EQ(follower.Progress(), 1.0f);

  // At the end it holds the object there, still following, until told otherwise.
  const glm::vec3 end = rider_->Position();
  ExpectNear(end, route_->PointAt(length, PathEnd::Clamp));
  rider_->SetPosition(end + glm::vec3(1.0f, 0.0f, 0.0f));
  Step(3, kTick);
  EXPECT_TRUE(follower.following);
  EXPECT_EQ(follower.Progress(), 1.0f);
  ExpectNear(rider_->Position(), end);
}

TEST_F(SplineFollowers, SwitchedOffTheyLeaveTheObjectWhereItIs) {
  StartScene(kArch);
  SplineFollower& follower = Carry({4, 0, 10});
  Step(4, kTick);
  follower.following = false;
  const float distance = follower.distance;
  const glm::vec3 placed{0.0f, 0.0f, -3.0f};
  rider_->SetPosition(placed);
  Step(3, kTick);
  EXPECT_EQ(follower.distance, distance);
  ExpectNear(rider_->Position(), placed);
}

TEST_F(SplineFollowers, ARouteWithoutLengthIsDoneAtOnce) {
  StartScene({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  SplineFollower& follower = Carry({3, 0, 3});
  EXPECT_EQ(follower.Progress(), 1.0f);
  ExpectNear(rider_->Position(), {4, 0, 10});
}

TEST_F(SplineFollowers, AddingAndRemovingInPlayReachesNoHeapOnceWarm) {
  StartScene(kArch);
  auto ride = [this] {
    SplineFollower& follower = Carry({4, 0, 10});
    Step(2, kTick);
    engine::Destroy(follower);
    Step(1, kTick);
    EXPECT_EQ(rider_->GetComponent<SplineFollower>(), nullptr) << "removed by the end of the frame";
  };
  ride();  // the object's component list grows once
  AllocationCounter counter;
  for (int i = 0; i < 20; ++i) ride();
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
}  // namespace engine_test
