// The engine's physics: exact overlaps of every pair of shapes, the grid that finds them, contacts
// that start once and reach both parties in a fixed order, layers, the fixed steps of a frame,
// forces on rigid bodies, and steps that stay off the heap.
#include "EngineFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Shapes.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine_test {
namespace {

using engine::Physics;
using engine::SceneObject;

// Logs "<label>.trigger:<other object>" or "<label>.collision:<other object>" and keeps the last
// collision it was told of; an optional action runs after logging.
class ContactLog : public engine::Component {
  ENGINE_COMPONENT(ContactLog)

 public:
  // AddComponent is called without arguments, so a label reaches the new component through this
  // static slot, which AddLog fills just before the constructor reads it.
  static std::string& NextLabel() {
    static std::string next = "?";
    return next;
  }
  // Puts "?" back as it takes the label, so a component added without AddLog shows up as "?" and
  // not under the previous one's name.
  ContactLog() : label(std::exchange(NextLabel(), "?")) {}

  std::string label;
  std::function<void()> onContact;
  // Set by collisions only: a trigger contact names just the other collider and leaves this and
  // the point at their earlier values.
  const engine::Collider* ownCollider = nullptr;
  const engine::Collider* otherCollider = nullptr;
  glm::vec3 point{0.0f};

  void OnTriggerContact(engine::Collider& other) override {
    otherCollider = &other;
    Told("trigger", other);
  }
  void OnCollisionContact(engine::Collision& collision) override {
    ownCollider = &collision.collider;
    otherCollider = &collision.other;
    point = collision.point;
    Told("collision", collision.other);
  }

 private:
  // The entry is written before the action runs, so a contact whose handler switches objects off
  // is still in the log.
  void Told(const char* kind, const engine::Collider& other) {
    Record(label + "." + kind + ":" + other.Owner().name);
    if (onContact) onContact();
  }
};

// The label must be in its slot before AddComponent, because the constructor takes it from there.
ContactLog& AddLog(SceneObject& object, std::string label) {
  ContactLog::NextLabel() = std::move(label);
  return object.AddComponent<ContactLog>();
}

using Kind = engine::ColliderShape;

// The meaning of the dimensions depends on the kind: a sphere reads x alone, a capsule reads x and
// y, a box reads all three. AddShape does the unpacking.
struct PlacedShape {
  Kind kind;
  glm::vec3 dimensions;  // a box's size; radius and height of a round shape
  glm::vec3 position;
  glm::vec3 eulerDegrees{0.0f};
};

PlacedShape Sphere(float radius, glm::vec3 position) {
  return {Kind::kSphere, {radius, 0, 0}, position};
}
// The angles turn the object that holds the capsule; the capsule itself is expected to stay
// upright. On an object tipped by 90 degrees, a capsule of height 2 still reaches y = 1, so it
// meets a sphere of radius 0.3 at height 1.2, whose lowest point is 0.9. Lying down, it would
// reach only 0.5.
PlacedShape Capsule(float radius, float height, glm::vec3 position, glm::vec3 euler = {}) {
  return {Kind::kCapsule, {radius, height, 0}, position, euler};
}
PlacedShape Box(glm::vec3 size, glm::vec3 position, glm::vec3 euler = {}) {
  return {Kind::kBox, size, position, euler};
}

// The sizes are written after the collider has been added, so they count from the next time the
// shape is read. The box is built after the switch, which leaves every path with a return.
engine::Collider& AddShape(SceneObject& object, Kind kind, glm::vec3 dimensions) {
  switch (kind) {
    case Kind::kSphere: {
      auto& sphere = object.AddComponent<engine::SphereCollider>();
      sphere.radius = dimensions.x;
      return sphere;
    }
    case Kind::kCapsule: {
      auto& capsule = object.AddComponent<engine::CapsuleCollider>();
      capsule.radius = dimensions.x;
      capsule.height = dimensions.y;
      return capsule;
    }
    case Kind::kBox:
      break;
  }
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = dimensions;
  return box;
}

// Position and rotation are local, so a shape placed under a parent moves and turns with it. The
// overlap cases use this to turn both shapes of a case together.
SceneObject& Shaped(SceneObject& object, const PlacedShape& shape) {
  object.localPosition = shape.position;
  object.localRotation = engine::RotationFromEulerDegrees(shape.eulerDegrees);
  AddShape(object, shape.kind, shape.dimensions);
  return object;
}

SceneObject& Place(engine::Scene& scene, std::string name, const PlacedShape& shape) {
  return Shaped(scene.CreateObject(std::move(name)), shape);
}

SceneObject& Place(SceneObject& parent, std::string name, const PlacedShape& shape) {
  return Shaped(parent.AddChild(std::move(name)), shape);
}

class PhysicsTest : public EngineFixture {
 protected:
  // One frame exactly one fixed step long.
  void StepOnce() { Step(1, Physics::kFixedStep); }
  // The result of Find is dereferenced unchecked, so the name must belong to an object that can be
  // found.
  SceneObject& Object(const char* name) { return *TheWorld().Find(name); }
};

struct OverlapCase {
  const char* name;
  PlacedShape a;
  PlacedShape b;
  bool overlap;
  glm::vec3 frameDegrees{0.0f};  // turns both shapes together, about the case's origin
};

// Every pair of shape kinds, touching, apart, and where a cruder test (bounds only, a cylinder
// for a capsule, a box that ignores its rotation) would answer wrongly.
TEST_F(PhysicsTest, ShapePairsOverlapExactly) {
  // The half size is 1, so a turn of 45 degrees brings a corner out to 1.414 along an axis. A
  // sphere of radius 0.3 at x = 1.65 begins at 1.35 and overlaps that corner. Beside the tilted
  // box's edge, a capsule at x = 1.8 is 0.386 away: radius 0.5 reaches it, 0.35 does not.
  const glm::vec3 cube{2, 2, 2};
  const glm::vec3 turned{0, 45, 0};
  // The near misses are chosen by small margins. Spheres 0.75 apart on both x and z have centres
  // 1.061 apart, over the radius sum of 1. The sphere past the rounded tip lies (0.6, 0.9) from
  // the cap's centre at y = 0.5, so 1.082 away, where a cylinder would report a hit. The crossed
  // edges each stick out 1.414 towards the other, 2.828 in all: centres 2.75 apart overlap and 2.9
  // do not.
  const OverlapCase cases[] = {
      {"spheres touching", Sphere(0.5f, {0, 0, 0}), Sphere(0.5f, {1, 0, 0}), true},
      {"spheres apart, bounds overlapping", Sphere(0.5f, {0, 0, 0}),
       Sphere(0.5f, {0.75f, 0, 0.75f}), false},
      {"spheres across a cell corner", Sphere(0.3f, {1.9f, 0, 1.9f}), Sphere(0.3f, {2.1f, 0, 2.1f}),
       true},
      {"spheres across cells below zero", Sphere(0.3f, {-0.1f, 0, -0.1f}),
       Sphere(0.3f, {0.1f, 0, 0.1f}), true},
      {"sphere beside a capsule", Capsule(0.5f, 2, {0, 0, 0}), Sphere(0.5f, {1, 0, 0}), true},
      {"sphere on a capsule's tip", Capsule(0.5f, 2, {0, 0, 0}), Sphere(0.5f, {0, 1.5f, 0}), true},
      {"sphere past a capsule's rounded tip", Capsule(0.5f, 2, {0, 0, 0}),
       Sphere(0.5f, {0.6f, 1.4f, 0}), false},
      {"capsule on a tipped object stands upright", Capsule(0.5f, 2, {0, 0, 0}, {90, 0, 0}),
       Sphere(0.3f, {0, 1.2f, 0}), true},
      {"capsules side by side", Capsule(0.5f, 2, {0, 0, 0}), Capsule(0.5f, 2, {1, 0, 0}), true},
      {"capsules stacked with a gap", Capsule(0.5f, 2, {0, 0, 0}), Capsule(0.5f, 2, {0, 2.25f, 0}),
       false},
      {"capsule caps meeting aslant", Capsule(0.5f, 2, {0, 0, 0}),
       Capsule(0.5f, 2, {0.6f, 1.75f, 0}), true},
      {"capsule caps passing aslant", Capsule(0.5f, 2, {0, 0, 0}),
       Capsule(0.5f, 2, {0.8f, 1.9f, 0}), false},
      {"sphere on a box face", Box(cube, {0, 0, 0}), Sphere(0.5f, {1.5f, 0, 0}), true},
      {"sphere off a box corner", Box(cube, {0, 0, 0}), Sphere(0.5f, {1.4f, 0, 1.4f}), false},
      {"sphere at a turned box's corner", Box(cube, {0, 0, 0}, turned), Sphere(0.3f, {1.65f, 0, 0}),
       true},
      {"sphere off a turned box's face", Box(cube, {0, 0, 0}, turned),
       Sphere(0.3f, {1.2f, 0, 1.2f}), false},
      {"capsule on a box face", Box(cube, {0, 0, 0}), Capsule(0.5f, 2, {1.5f, 0, 0}), true},
      {"capsule standing on a box", Box(cube, {0, 0, 0}), Capsule(0.5f, 2, {0, 2, 0}), true},
      {"capsule spine beside a tilted box's edge", Box(cube, {0, 0, 0}, {0, 0, 45}),
       Capsule(0.5f, 3, {1.8f, 0, 0}), true},
      {"capsule spine clear of a tilted box's edge", Box(cube, {0, 0, 0}, {0, 0, 45}),
       Capsule(0.35f, 3, {1.8f, 0, 0}), false},
      {"boxes face to face", Box(cube, {0, 0, 0}), Box(cube, {2, 0, 0}), true},
      {"turned box's corner in a box", Box(cube, {0, 0, 0}), Box(cube, {2.3f, 0, 0}, turned), true},
      {"turned boxes apart, bounds overlapping", Box(cube, {0, 0, 0}, turned),
       Box(cube, {1.6f, 0, 1.6f}, turned), false},
      // Tilted so that only the product of the two crossed edges separates them.
      {"crossed edges overlapping",
       Box(cube, {0, 0, 0}, {0, 0, 45}),
       Box(cube, {0, 2.75f, 0}, {45, 0, 0}),
       true,
       {0, 0, 30}},
      {"crossed edges just apart",
       Box(cube, {0, 0, 0}, {0, 0, 45}),
       Box(cube, {0, 2.9f, 0}, {45, 0, 0}),
       false,
       {0, 0, 30}},
      {"sphere on a floor too wide for the grid", Box({150, 1, 150}, {0, 0, 0}),
       Sphere(0.5f, {60, 1, -60}), true},
      {"two floors too wide for the grid", Box({150, 1, 10}, {0, 0, 0}),
       Box({10, 1, 150}, {0, 0, 0}), true},
  };
  // All cases in one scene, far enough apart that only the two shapes of a case can meet.
  buildFirst = [&cases](engine::Scene& scene) {
    // The widest shapes reach 75 to either side of their case's origin, so origins 200 apart leave
    // at least 50 between neighbouring cases.
    float x = 0.0f;
    for (const OverlapCase& c : cases) {
      SceneObject& frame = scene.CreateObject(c.name);
      frame.localPosition = {x, 0, 0};
      frame.SetEulerAngles(c.frameDegrees);
      // Only A carries a log, labelled with the case's name, so an overlap adds exactly one entry
      // and a pair that stays apart adds none.
      AddLog(Place(frame, std::string(c.name) + " A", c.a), c.name);
      Place(frame, std::string(c.name) + " B", c.b);
      x += 200.0f;
    }
  };
  Start();
  StepOnce();
  for (const OverlapCase& c : cases) {
    const long expected = c.overlap ? 1 : 0;
    EXPECT_EQ(CountOf(std::string(c.name) + ".collision:" + c.name + " B"), expected) << c.name;
  }
  const auto overlapping = std::count_if(std::begin(cases), std::end(cases),
                                         [](const OverlapCase& c) { return c.overlap; });
  // The loop above looks only for the expected entries; the total also catches a shape that met
  // one from another case, since that would add an entry nobody counted.
  EXPECT_EQ(static_cast<long>(Events().size()), overlapping)
      << "contacts between shapes of different cases";
}

// Puts the smaller name first, so a pair has one spelling whichever party is named first.
std::string PairName(std::string a, std::string b) {
  if (b < a) std::swap(a, b);
  return a + "|" + b;
}

using ColliderPair = std::pair<const engine::Collider*, const engine::Collider*>;

// The pairs of colliders of different objects whose shapes overlap now, found one by one.
std::vector<ColliderPair> OverlappingNow(const std::vector<engine::Collider*>& colliders) {
  std::vector<ColliderPair> overlapping;
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      // Colliders of one object never make a contact with each other, so the reference list must
      // leave them out too.
      if (&colliders[i]->Owner() == &colliders[j]->Owner()) continue;
      if (engine::Overlap(engine::ShapeOf(*colliders[i]), engine::ShapeOf(*colliders[j]))) {
        overlapping.emplace_back(colliders[i], colliders[j]);
      }
    }
  }
  return overlapping;
}

// Objects with two colliders can give the same pair of names more than once. The repeats are kept,
// so comparing the sorted lists also compares how many contacts each pair of objects made.
std::vector<std::string> SortedNames(const std::vector<ColliderPair>& pairs) {
  std::vector<std::string> names;
  for (const auto& [a, b] : pairs) names.push_back(PairName(a->Owner().name, b->Owner().name));
  std::sort(names.begin(), names.end());
  return names;
}

// The pairs told of since the events were last cleared: each contact is logged once by each party.
std::vector<std::string> SortedContacts() {
  // Works only if each object's log is labelled with the object's own name, names are distinct,
  // and no name holds a dot or a colon.
  std::vector<std::string> found;
  for (const std::string& entry : Events()) {
    const auto dot = entry.find('.');
    const auto colon = entry.find(':');
    const std::string self = entry.substr(0, dot);
    const std::string other = entry.substr(colon + 1);
    // Of the two entries of a contact, only the one written by the party with the smaller name is
    // kept. A contact reported twice therefore still appears as a duplicate and fails the
    // comparison.
    if (self < other) found.push_back(PairName(self, other));
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Many mixed shapes, some several to an object, some far larger than a cell: whatever the cell
// size, the grid finds each overlapping pair exactly once, and no other; after some of the
// objects moved, the next step tells of just the pairs that overlap now and did not before. So
// too when a part of them lies so far off that the rows run together and x is measured coarser.
TEST_F(PhysicsTest, GridFindsEveryOverlappingPairOnce) {
  struct Case {
    float cellSize;
    float farOff;  // where every fourth object is moved along x and back along z
  };
  for (const auto [cellSize, farOff] :
       {Case{0.5f, 0.0f}, Case{2.0f, 0.0f}, Case{7.0f, 0.0f}, Case{0.5f, 1.0e6f}}) {
    SCOPED_TRACE(testing::Message() << cellSize << " " << farOff);
    buildFirst = [farOff = farOff](engine::Scene& scene) {
      // The generator is made anew with a fixed seed for every case, so the cases share one field
      // of shapes and differ only in cell size and in the objects moved far off.
      std::mt19937 random(7);
      std::uniform_real_distribution<float> across(-15.0f, 15.0f);
      std::uniform_real_distribution<float> height(-1.0f, 1.0f);
      std::uniform_real_distribution<float> unit(0.0f, 1.0f);
      std::uniform_real_distribution<float> angle(0.0f, 360.0f);
      for (int i = 0; i < 400; ++i) {
        SceneObject& object = scene.CreateObject("o" + std::to_string(i));
        object.localPosition = {across(random), height(random), across(random)};
        // The 100 objects moved keep their layout among themselves apart from rounding: near a
        // million, neighbouring floats are 0.0625 apart. The reference list reads the same rounded
        // positions, so the two sides still compare exactly.
        if (i % 4 == 0) object.localPosition += glm::vec3(farOff, 0.0f, -farOff);
        object.SetEulerAngles({i % 5 == 0 ? angle(random) : 0.0f, angle(random), 0.0f});
        AddLog(object, object.name);
        // Each object with two shapes has them 0.3 apart along x, so they often overlap each
        // other, and the grid must not report that as a contact.
        const int shapes = i % 7 == 0 ? 2 : 1;
        for (int s = 0; s < shapes; ++s) {
          const float pick = unit(random);
          const bool wide = i % 97 == 0;  // wider than the grid takes at the smallest cells
          // Of the objects that are not wide, about 40 in 100 shapes are spheres, 35 capsules and
          // 25 boxes. The wide ones are boxes whatever was drawn.
          const Kind kind = wide || pick >= 0.75f ? Kind::kBox
                            : pick < 0.4f         ? Kind::kSphere
                                                  : Kind::kCapsule;
          glm::vec3 dimensions{0.2f + 0.5f * unit(random), 0.5f + 2.0f * unit(random), 0.0f};
          if (kind == Kind::kBox) {
            dimensions = {0.3f + 2.5f * unit(random), 0.3f + 2.0f * unit(random),
                          0.3f + 2.5f * unit(random)};
            if (wide) dimensions.x = 25.0f;
          }
          engine::Collider& collider = AddShape(object, kind, dimensions);
          collider.center = {0.3f * s, 0.0f, 0.0f};
          // Triggers are mixed in, but SortedContacts ignores the kind of contact, so trigger and
          // collision entries count alike.
          collider.isTrigger = i % 3 == 0;
        }
      }
    };
    Start();
    // Start runs no frame, so the new cell size is in force before the first step looks for pairs.
    Game().Physics().SetCellSize(cellSize);
    StepOnce();
    const std::vector<engine::Collider*>& colliders = Game().Physics().Colliders();
    // Taken after the step, yet it describes what the step saw, because nothing in this scene
    // moves by itself.
    std::vector<ColliderPair> before = OverlappingNow(colliders);
    EXPECT_GT(before.size(), 200u) << "too sparse to test the grid";
    EXPECT_EQ(SortedContacts(), SortedNames(before));

    Events().clear();
    Game().GetWorld().ForEachObject([](SceneObject& object) {
      // This tests the character code of the last digit: '0' is 48, so names ending in 0, 3, 6 or
      // 9 move, which is 160 of the 400 objects. Moving only some of them makes pairs both begin
      // and end.
      if (object.name.back() % 3 == 0) object.localPosition += glm::vec3(0.4f, 0.0f, -0.3f);
    });
    StepOnce();
    std::vector<ColliderPair> begun = OverlappingNow(colliders);
    // The search below compares ordered pairs of pointers. That works because no collider joins or
    // leaves between the two steps, so OverlappingNow names the parties of a pair in the same
    // order both times.
    std::sort(before.begin(), before.end());
    std::erase_if(begun, [&before](const ColliderPair& pair) {
      return std::binary_search(before.begin(), before.end(), pair);
    });
    EXPECT_GT(begun.size(), 20u) << "too few pairs begin to test telling them apart";
    EXPECT_EQ(SortedContacts(), SortedNames(begun));
  }
}

// Layers in bands across the field and mixed between them, some ignoring themselves, one another
// or every layer, some alike, some outside the matrix: whatever the cell size, the grid pairs
// exactly the overlapping colliders whose layers meet, at first and as objects move.
TEST_F(PhysicsTest, LayersThatIgnoreEachOtherAreNeverPaired) {
  constexpr int kAlone = 12;  // ignores every layer of the matrix, itself too
  // The expected rule, written independently of the engine; it must mirror the
  // IgnoreLayerCollision calls made after Start. A layer outside the matrix ignores nothing, so it
  // meets even kAlone, while 9 and 10 ignore themselves but meet each other.
  const auto ignored = [](int a, int b) {
    const auto inMatrix = [](int layer) { return layer >= 0 && layer < Physics::kLayerCount; };
    if (!inMatrix(a) || !inMatrix(b)) return false;
    return a == kAlone || b == kAlone || (a == b && (a == 9 || a == 10)) ||
           (std::min(a, b) == 9 && std::max(a, b) == 11);
  };
  // Takes the pairs by value, so the full list stays whole for counting how many pairs the layers
  // removed.
  const auto meeting = [&ignored](std::vector<ColliderPair> pairs) {
    std::erase_if(pairs, [&ignored](const ColliderPair& pair) {
      return ignored(pair.first->Owner().layer, pair.second->Owner().layer);
    });
    return pairs;
  };
  for (const float cellSize : {0.5f, 2.0f}) {
    SCOPED_TRACE(cellSize);
    buildFirst = [](engine::Scene& scene) {
      std::mt19937 random(11);
      std::uniform_real_distribution<float> across(-20.0f, 20.0f);
      std::uniform_real_distribution<float> unit(0.0f, 1.0f);
      const int mixed[] = {0, 9, 10, 11, kAlone, 13, 40, -3};
      for (int i = 0; i < 800; ++i) {
        SceneObject& object = scene.CreateObject("o" + std::to_string(i));
        object.localPosition = {across(random), 0.0f, across(random)};
        const float z = object.localPosition.z;
        // The outer bands are all 9 or all 10, so overlaps inside a band are ignored ones. The
        // strip between them, z from -8 to 8, draws from the mixed list, which puts alike,
        // ignoring and outside layers side by side.
        object.layer = z < -8.0f ? 9 : z > 8.0f ? 10 : mixed[random() % std::size(mixed)];
        AddLog(object, object.name);
        const bool wide = i % 150 == 0;  // wider than the grid takes at both cell sizes
        const Kind kind = wide || unit(random) < 0.15f ? Kind::kBox
                          : i % 2 == 0                 ? Kind::kSphere
                                                       : Kind::kCapsule;
        glm::vec3 dimensions{0.3f + 0.4f * unit(random), 1.0f + unit(random), 0.0f};
        if (kind == Kind::kBox) {
          dimensions = {wide ? 30.0f : 0.5f + 2.0f * unit(random), 1.0f,
                        0.5f + 2.0f * unit(random)};
        }
        AddShape(object, kind, dimensions).isTrigger = i % 4 == 0;
      }
    };
    Start();
    for (int layer = 0; layer < Physics::kLayerCount; ++layer) {
      Physics::IgnoreLayerCollision(kAlone, layer);
    }
    Physics::IgnoreLayerCollision(9, 9);
    Physics::IgnoreLayerCollision(10, 10);
    // Named with the larger layer first, where the expected rule uses the smaller and larger of
    // the two: the order of the arguments must make no difference.
    Physics::IgnoreLayerCollision(11, 9);
    Game().Physics().SetCellSize(cellSize);
    StepOnce();
    const std::vector<engine::Collider*>& colliders = Game().Physics().Colliders();
    // Holds the overlaps whatever their layers. What `meeting` takes away is the number of ignored
    // pairs, and more than 200 are demanded so that a grid which forgot the layers could not pass
    // by luck.
    const std::vector<ColliderPair> overlapping = OverlappingNow(colliders);
    std::vector<ColliderPair> before = meeting(overlapping);
    EXPECT_GT(before.size(), 200u) << "too sparse to test the grid";
    EXPECT_GT(overlapping.size() - before.size(), 200u) << "too few ignored pairs to test";
    EXPECT_EQ(SortedContacts(), SortedNames(before));

    Events().clear();
    Game().GetWorld().ForEachObject([](SceneObject& object) {
      if (object.name.back() % 3 == 0) object.localPosition += glm::vec3(0.4f, 0.0f, -0.3f);
    });
    StepOnce();
    std::vector<ColliderPair> begun = meeting(OverlappingNow(colliders));
    std::sort(before.begin(), before.end());
    std::erase_if(begun, [&before](const ColliderPair& pair) {
      return std::binary_search(before.begin(), before.end(), pair);
    });
    EXPECT_GT(begun.size(), 20u) << "too few pairs begin to test telling them apart";
    EXPECT_EQ(SortedContacts(), SortedNames(begun));
  }
}

// Compares with plain equality and no tolerance, because a kept shape must match a fresh one
// exactly. A field added to WorldShape has to be added here as well, or a stale value in it would
// go unnoticed.
bool SameShape(const engine::WorldShape& a, const engine::WorldShape& b) {
  return a.center == b.center && a.min == b.min && a.max == b.max && a.radius == b.radius &&
         a.halfSpine == b.halfSpine && a.isBox == b.isBox && a.half == b.half &&
         std::equal(std::begin(a.axes), std::end(a.axes), std::begin(b.axes));
}

// A kept shape is the shape made afresh, to the bit, whatever changed since it was made: the
// object, its holder, the collider's own sizes or where the object hangs.
TEST_F(PhysicsTest, AKeptShapeFollowsEveryChangeOfItsObjectAndCollider) {
  using Change = std::function<void(SceneObject & holder, SceneObject & object,
                                    engine::Collider & collider, SceneObject & deeper)>;
  // The changes run in this order on one tree and one kept shape, each starting from what the one
  // before left behind. Moving or removing an entry changes what the later ones test.
  const std::vector<std::pair<const char*, Change>> changes = {
      {"nothing", [](auto&, auto&, auto&, auto&) {}},
      {"object moves", [](auto&, auto& o, auto&, auto&) { o.localPosition += glm::vec3(0.3f); }},
      {"holder moves", [](auto& h, auto&, auto&, auto&) { h.localPosition.z -= 1.7f; }},
      {"object turns",
       [](auto&, auto& o, auto&, auto&) {
         o.SetEulerAngles({10.0f, 35.0f, 0.0f});
       }},
      {"object moves again", [](auto&, auto& o, auto&, auto&) { o.localPosition.x += 2.0f; }},
      {"holder grows", [](auto& h, auto&, auto&, auto&) { h.localScale = glm::vec3(1.5f); }},
      {"both move",
       [](auto& h, auto& o, auto&, auto&) {
         h.localPosition.x += 0.25f;
         o.localPosition.y -= 0.5f;
       }},
      {"holder turns",
       [](auto& h, auto&, auto&, auto&) {
         h.localRotation = engine::RotationFromEulerDegrees({0, 90, 0});
       }},
      {"nothing under a turned holder", [](auto&, auto&, auto&, auto&) {}},
      {"holder is only shifted again",
       [](auto& h, auto&, auto&, auto&) {
         // Undoes the holder's earlier turn and growth, so that only its position still acts on
         // the object, as it did at the start.
         h.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
         h.localScale = glm::vec3(1.0f);
       }},
      {"object is flattened",
       [](auto&, auto& o, auto&, auto&) {
         // A zero scale on y is the degenerate case: the shape loses its extent along that axis
         // and must still match a fresh one.
         o.localScale = {2.0f, 0.0f, 1.0f};
       }},
      {"collider's centre moves",
       [](auto&, auto& o, auto& c, auto&) {
         // Restores the scale in the same change that moves the centre, so a single update has to
         // pick up a change of the object and one of the collider.
         o.localScale = glm::vec3(1.0f);
         c.center = {0.0f, 0.4f, -0.2f};
       }},
      {"collider's sizes change",
       [](auto&, auto&, auto& c, auto&) {
         // The test runs once per kind of collider, so exactly one of these three casts succeeds.
         if (auto* sphere = dynamic_cast<engine::SphereCollider*>(&c)) sphere->radius *= 2.0f;
         if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(&c)) capsule->height += 1.0f;
         if (auto* box = dynamic_cast<engine::BoxCollider*>(&c)) box->size.y = 3.0f;
       }},
      {"object hangs under another holder",
       [this](auto&, auto& o, auto&, auto&) { o.SetParent(&Object("Other"), false); }},
      {"that holder moves",
       [this](auto&, auto&, auto&, auto&) { Object("Other").localPosition.x += 1.5f; }},
      {"object hangs deeper", [](auto&, auto& o, auto&, auto& d) { o.SetParent(&d, false); }},
      {"deeper parent moves", [](auto&, auto&, auto&, auto& d) { d.localPosition.x -= 0.6f; }},
      {"object is a root", [](auto&, auto& o, auto&, auto&) { o.SetParent(nullptr, false); }},
      {"root moves", [](auto&, auto& o, auto&, auto&) { o.localPosition.z += 4.0f; }},
  };
  for (const Kind kind : {Kind::kSphere, Kind::kCapsule, Kind::kBox}) {
    SCOPED_TRACE(static_cast<int>(kind));
    buildFirst = [kind](engine::Scene& scene) {
      SceneObject& holder = scene.CreateObject("Holder");
      holder.localPosition = {5.0f, 0.0f, -3.0f};
      SceneObject& object = holder.AddChild("Object");
      object.localPosition = {1.0f, 0.5f, 2.0f};
      AddShape(object, kind,
               kind == Kind::kBox ? glm::vec3(1.0f, 2.0f, 0.5f) : glm::vec3(0.4f, 1.5f, 0.0f))
          .center = {0.1f, 0.2f, 0.3f};
      // Deepest hangs two levels below Holder and is half size. An object moved under it takes on
      // scale and movement from ancestors further up than its direct parent.
      holder.AddChild("Deeper").AddChild("Deepest").localScale = glm::vec3(0.5f);
      scene.CreateObject("Other").localPosition = {-2.0f, 1.0f, 4.0f};
    };
    Start();
    SceneObject& holder = Object("Holder");
    SceneObject& object = Object("Object");
    SceneObject& deeper = Object("Deepest");
    auto& collider = *object.GetComponent<engine::Collider>();
    // Made once per kind, outside the loop, so the first update starts with nothing kept and every
    // later one has an older shape it might wrongly return.
    engine::KeptShape kept;
    for (const auto& [name, change] : changes) {
      change(holder, object, collider, deeper);
      EXPECT_TRUE(SameShape(kept.Update(collider), engine::ShapeOf(collider))) << name;
    }
  }
}

TEST_F(PhysicsTest, AContactStartsOnceAndAgainAfterTheShapesPart) {
  buildFirst = [](engine::Scene& scene) {
    AddLog(Place(scene, "Still", Sphere(0.5f, {0, 0, 0})), "Still");
    Place(scene, "Mover", Sphere(0.5f, {3, 0, 0}));
  };
  Start();
  struct Move {
    float x;
    long contactsSoFar;
  };
  // The radii add up to 1, so the spheres overlap below x = 1. Going from 3 to 0.9 starts the
  // first contact, 0.5 and 0.2 continue it without a new entry, 2 parts them and logs nothing, and
  // 0.8 starts the second.
  const Move moves[] = {{3, 0}, {0.9f, 1}, {0.5f, 1}, {0.2f, 1}, {2, 1}, {0.8f, 2}, {0.7f, 2}};
  for (const Move& move : moves) {
    Object("Mover").localPosition.x = move.x;
    StepOnce();
    EXPECT_EQ(CountOf("Still.collision:Mover"), move.contactsSoFar) << "at x " << move.x;
  }
}

// Steps in which nothing moved keep what the last step found; whatever the pairs depend on, once
// changed, makes its contact in the very step after the change, and only once.
TEST_F(PhysicsTest, StepsWhereNothingChangedKeepTheirPairsAndSeeTheNextChangeAtOnce) {
  constexpr int kApart = 5;  // a layer that the still sphere's layer ignores
  struct Case {
    const char* name;
    float x;  // of the mover, whose sphere overlaps the still one from 0.9 on
    int layer;
    std::function<void(SceneObject& mover, engine::SphereCollider& sphere)> change;
  };
  const Case cases[] = {
      {"the object moves", 1.6f, 0, [](auto& o, auto&) { o.localPosition.x = 0.9f; }},
      {"the sphere grows", 1.6f, 0, [](auto&, auto& c) { c.radius = 1.2f; }},
      {"the collider's centre moves", 1.6f, 0, [](auto&, auto& c) { c.center.x = -0.7f; }},
      {"the object goes to a layer that meets", 0.9f, kApart, [](auto& o, auto&) { o.layer = 0; }},
      {"the layers stop ignoring each other", 0.9f, kApart,
       [](auto&, auto&) { Physics::IgnoreLayerCollision(0, kApart, false); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    buildFirst = [&test](engine::Scene& scene) {
      AddLog(Place(scene, "Still", Sphere(0.5f, {0, 0, 0})), "Still");
      // Across x clear of the still sphere; turned about y, it reaches it.
      Place(scene, "Box", Box({4.0f, 1.0f, 1.0f}, {0, 0, -2.2f}));
      Place(scene, "Mover", Sphere(0.5f, {test.x, 0, 0})).layer = test.layer;
      Physics::IgnoreLayerCollision(0, kApart);
    };
    Start();
    for (int step = 0; step < 3; ++step) StepOnce();
    EXPECT_TRUE(Events().empty());
    SceneObject& mover = Object("Mover");
    test.change(mover, *mover.GetComponent<engine::SphereCollider>());
    StepOnce();
    EXPECT_EQ(CountOf("Still.collision:Mover"), 1);
    for (int step = 0; step < 3; ++step) StepOnce();
    EXPECT_EQ(Events().size(), 1u) << "a pair that stays together meets once";
    Object("Box").SetEulerAngles({0, 90, 0});
    StepOnce();
    EXPECT_EQ(CountOf("Still.collision:Box"), 1) << "a box that only turned";
  }
}

TEST_F(PhysicsTest, ATriggerAmongThePartiesMakesATriggerContact) {
  struct Case {
    bool aTrigger;
    bool bTrigger;
    const char* kind;
  };
  const Case cases[] = {{false, false, "collision"},
                        {true, false, "trigger"},
                        {false, true, "trigger"},
                        {true, true, "trigger"}};
  for (const Case& c : cases) {
    buildFirst = [&c](engine::Scene& scene) {
      SceneObject& a = Place(scene, "A", Sphere(0.5f, {0, 0, 0}));
      a.GetComponent<engine::Collider>()->isTrigger = c.aTrigger;
      AddLog(a, "a");
      SceneObject& b = Place(scene, "B", Sphere(0.5f, {0.5f, 0, 0}));
      b.GetComponent<engine::Collider>()->isTrigger = c.bTrigger;
      AddLog(b, "b");
    };
    Start();
    StepOnce();
    // A was created first, so it is told first; both parties hear the same kind even when only one
    // of them is a trigger.
    EXPECT_EQ(Events(), (Log{std::string("a.") + c.kind + ":B", std::string("b.") + c.kind + ":A"}))
        << c.aTrigger << " " << c.bTrigger;
  }
}

TEST_F(PhysicsTest, EveryLiveComponentOfBothPartiesHearsOfTheOther) {
  ContactLog* first = nullptr;
  ContactLog* second = nullptr;
  ContactLog* other = nullptr;
  buildFirst = [&](engine::Scene& scene) {
    SceneObject& a = Place(scene, "A", Sphere(0.5f, {0, 0, 0}));
    first = &AddLog(a, "a1");
    // Sits between the two live logs, so the expected list shows both that a disabled component is
    // passed over and that the one after it is still told.
    AddLog(a, "off").SetEnabled(false);
    second = &AddLog(a, "a2");
    SceneObject& b = Place(scene, "B", Sphere(0.5f, {0.8f, 0, 0}));
    other = &AddLog(b, "b");
  };
  Start();
  StepOnce();
  EXPECT_EQ(Events(), (Log{"a1.collision:B", "a2.collision:B", "b.collision:A"}));
  const engine::Collider* aCollider = Object("A").GetComponent<engine::Collider>();
  const engine::Collider* bCollider = Object("B").GetComponent<engine::Collider>();
  for (const ContactLog* log : {first, second}) {
    EXPECT_EQ(log->ownCollider, aCollider);
    EXPECT_EQ(log->otherCollider, bCollider);
  }
  EXPECT_EQ(other->ownCollider, bCollider);
  EXPECT_EQ(other->otherCollider, aCollider);
  // Both spheres have the same radius: they meet halfway through the overlap.
  EXPECT_NEAR(first->point.x, 0.4f, 1e-5f);
  // A reaches x = 0.5 and B begins at 0.8 - 0.5 = 0.3, so the middle of the overlap is 0.4,
  // whichever party is told.
  EXPECT_NEAR(other->point.x, 0.4f, 1e-5f);
}

// The registry swaps a leaving collider's slot with the last one; contacts still come in the
// order the colliders joined.
TEST_F(PhysicsTest, ContactsComeInTheOrderTheirCollidersJoined) {
  buildFirst = [](engine::Scene& scene) {
    // The zone spans x from -2 to 8 and so holds all four spheres, at 0, 2, 4 and 6. These stand
    // too far apart to touch one another.
    SceneObject& zone = Place(scene, "Zone", Box({10, 2, 2}, {3, 0, 0}));
    zone.GetComponent<engine::Collider>()->isTrigger = true;
    AddLog(zone, "Zone");
    for (int i = 0; i < 4; ++i) {
      Place(scene, "P" + std::to_string(i), Sphere(0.4f, {2.0f * i, 0, 0}));
    }
  };
  Start();
  // With P3 moved into the slot of P0, a walk over the slots would meet P3 before P1 and P2. The
  // expected order below is the order of joining instead.
  Object("P0").SetActive(false);  // P3 takes its slot
  StepOnce();
  EXPECT_EQ(Events(), (Log{"Zone.trigger:P1", "Zone.trigger:P2", "Zone.trigger:P3"}));
}

// A touches B, then C. A's handler for B switches something off before C's turn.
TEST_F(PhysicsTest, AContactIsDroppedWhenAnEarlierHandlerSwitchedAPartyOff) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& a, SceneObject& c)> switchOff;
  };
  const Case cases[] = {
      {"the other party's object", [](SceneObject&, SceneObject& c) { c.SetActive(false); }},
      {"the other party's collider",
       [](SceneObject&, SceneObject& c) { c.GetComponent<engine::Collider>()->SetEnabled(false); }},
      {"its own object", [](SceneObject& a, SceneObject&) { a.SetActive(false); }},
  };
  for (const Case& c : cases) {
    buildFirst = [&c](engine::Scene& scene) {
      // B and C are each 0.8 from A but 1.6 from each other, so there are just two contacts, A
      // with B and A with C, and the first comes first because B joined before C.
      SceneObject& a = Place(scene, "A", Sphere(0.5f, {0, 0, 0}));
      SceneObject& b = Place(scene, "B", Sphere(0.5f, {-0.8f, 0, 0}));
      SceneObject& third = Place(scene, "C", Sphere(0.5f, {0.8f, 0, 0}));
      ContactLog& log = AddLog(a, "a");
      // Runs inside the contact with B, while the one with C is already due in the same step. That
      // one must be dropped for both parties, so neither a nor c may log it.
      log.onContact = [&a, &third, &c] { c.switchOff(a, third); };
      AddLog(b, "b");
      AddLog(third, "c");
    };
    Start();
    StepOnce();
    // The contact under way still reaches both its parties.
    EXPECT_EQ(Events(), (Log{"a.collision:B", "b.collision:A"})) << c.name;
  }
}

TEST_F(PhysicsTest, SomePairsNeverMakeContacts) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& a, SceneObject& b)> arrange;
    long contacts;
  };
  const Case cases[] = {
      {"two colliders of one object",
       [](SceneObject& a, SceneObject& b) {
         // With B switched off, the only overlap left is between A's own two colliders, 0.2 apart.
         b.SetActive(false);
         a.AddComponent<engine::SphereCollider>().center = {0.2f, 0, 0};
       },
       0},
      {"ignored layers",
       [](SceneObject& a, SceneObject& b) {
         a.layer = 8;
         b.layer = 9;
         Physics::IgnoreLayerCollision(8, 9);
       },
       0},
      {"ignored layers named the other way round",
       [](SceneObject& a, SceneObject& b) {
         a.layer = 8;
         b.layer = 9;
         Physics::IgnoreLayerCollision(9, 8);
       },
       0},
      {"a layer ignoring another still meets its own",
       [](SceneObject& a, SceneObject& b) {
         // Both are on layer 8, so ignoring the pair 8 and 9 must not keep two objects of layer 8
         // apart.
         a.layer = b.layer = 8;
         Physics::IgnoreLayerCollision(8, 9);
       },
       1},
      {"layers ignored and allowed again",
       [](SceneObject& a, SceneObject& b) {
         a.layer = 8;
         b.layer = 9;
         Physics::IgnoreLayerCollision(8, 9);
         Physics::IgnoreLayerCollision(8, 9, false);
       },
       1},
  };
  for (const Case& c : cases) {
    buildFirst = [](engine::Scene& scene) {
      // Half a unit apart with radii of 0.5, the two overlap from the start, so a count of zero
      // comes from the arrangement alone. Only A has a log, so one contact is one entry.
      AddLog(Place(scene, "A", Sphere(0.5f, {0, 0, 0})), "a");
      Place(scene, "B", Sphere(0.5f, {0.5f, 0, 0}));
    };
    Start();
    c.arrange(Object("A"), Object("B"));
    StepOnce();
    EXPECT_EQ(static_cast<long>(Events().size()), c.contacts) << c.name;
  }
}

TEST_F(PhysicsTest, AFrameRunsTheFixedStepsItsScaledTimeHolds) {
  struct Case {
    const char* name;
    float timeScale;
    std::vector<double> frameTimes;
    std::vector<int> steps;
  };
  const double sixtieth = 1.0 / 60.0;
  // The counts fit a step of 0.02 s. At sixty frames a second the first frame holds 0.0167 s and
  // runs none, the second brings 0.0333 s and runs one, and time left over carries on. After six
  // frames, 0.1 s make five steps. The half second would hold 25 steps but runs 5, and the next
  // frame runs just its own one, so the rest is not made up later.
  const Case cases[] = {
      {"sixty frames a second",
       1.0f,
       {sixtieth, sixtieth, sixtieth, sixtieth, sixtieth, sixtieth},
       {0, 1, 1, 1, 1, 1}},
      {"a long frame is capped and its excess dropped", 1.0f, {0.5, 0.02}, {5, 1}},
      {"paused", 0.0f, {0.1, 0.1}, {0, 0}},
      {"double speed", 2.0f, {0.02, 0.01}, {2, 1}},
  };
  for (const Case& c : cases) {
    Start();
    engine::Time::SetScale(c.timeScale);
    for (std::size_t frame = 0; frame < c.frameTimes.size(); ++frame) {
      Step(1, c.frameTimes[frame]);
      // The step counts are indexed by the frame times, so both lists of a case need the same
      // length.
      EXPECT_EQ(Game().Physics().StepsThisFrame(), c.steps[frame]) << c.name << ", frame " << frame;
    }
  }
}

TEST_F(PhysicsTest, AForceActsForOneStepAndDampingSlowsTheBody) {
  struct Case {
    float mass;
    float damping;
    glm::vec3 force;
  };
  // The second force also pushes upwards, yet the expected velocity has no vertical part: the body
  // is to keep its height of 3.
  const Case cases[] = {{2.0f, 0.0f, {10, 0, -4}}, {0.5f, 3.0f, {10, 5, -4}}};
  const float step = Physics::kFixedStep;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mass " << c.mass << ", damping " << c.damping);
    buildFirst = [&c](engine::Scene& scene) {
      SceneObject& crate = scene.CreateObject("Crate");
      crate.localPosition = {1, 3, 2};
      auto& body = crate.AddComponent<engine::RigidBody>();
      body.mass = c.mass;
      body.linearDamping = c.damping;
    };
    Start();
    SceneObject& crate = Object("Crate");
    auto& body = *crate.GetComponent<engine::RigidBody>();
    body.AddForce(c.force);
    StepOnce();
    // The factor by which damping reduces the velocity in one step. With a step of 0.02 and a
    // damping of 3 it is 1 / 1.06, about 0.943; with no damping it is 1.
    const float slow = 1.0f / (1.0f + step * c.damping);
    // Fixes the order inside a step: the force first adds step / mass times itself, then damping
    // slows the sum, and the body moves with that new velocity, not with the one it had before.
    const glm::vec3 first = glm::vec3(c.force.x, 0, c.force.z) * (step / c.mass) * slow;
    EXPECT_NEAR(glm::distance(body.velocity, first), 0.0f, 1e-6f);
    const glm::vec3 moved = glm::vec3(1, 3, 2) + first * step;
    EXPECT_NEAR(glm::distance(crate.Position(), moved), 0.0f, 1e-6f);

    StepOnce();  // the force is spent; only damping acts
    EXPECT_NEAR(glm::distance(body.velocity, first * slow), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(crate.Position(), moved + first * slow * step), 0.0f, 1e-6f);
  }
}

// Runs to and fro along its own line, as soldiers crossing a battlefield do.
class Runner : public engine::Component {
  ENGINE_COMPONENT(Runner)

 public:
  glm::vec3 velocity{0.0f};
  int frames = 0;
  void OnFrame() override {
    // Turns before moving, in frames 25 and 50. With equal frame times a runner is back, after 51
    // frames, where it stood after the first, so the measured 50 frames go out and return.
    if (++frames % 25 == 0) velocity = -velocity;
    Owner().localPosition += velocity * engine::Time::DeltaTime();
  }
};

// Counts contacts in one shared number instead of logging them, since building log strings would
// itself use the heap. Each of the two parties counts, so a contact adds two.
class Counter : public engine::Component {
  ENGINE_COMPONENT(Counter)

 public:
  static long& Contacts() {
    static long contacts = 0;
    return contacts;
  }
  void OnTriggerContact(engine::Collider&) override { ++Contacts(); }
  void OnCollisionContact(engine::Collision&) override { ++Contacts(); }
};

TEST_F(PhysicsTest, StepsWithTwoThousandMovingCollidersStayOffTheHeap) {
  buildFirst = [](engine::Scene& scene) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-12.0f, 12.0f);
    std::uniform_real_distribution<float> sideways(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
      SceneObject& soldier = scene.CreateObject("Soldier");
      soldier.localPosition = {across(random), 0.0f, across(random)};
      if (i % 2 == 0) {
        auto& capsule = soldier.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
      } else {
        soldier.AddComponent<engine::SphereCollider>().radius = 0.3f;
      }
      soldier.GetComponent<engine::Collider>()->isTrigger = i % 5 == 0;
      // One half runs along +z and the other along -z over the same field, so they pass through
      // each other and new contacts keep starting during the measured frames.
      soldier.AddComponent<Runner>().velocity = {sideways(random), 0.0f, i < 1000 ? 3.0f : -3.0f};
      soldier.AddComponent<Counter>();
    }
  };
  Start();
  StepOnce();  // the first step: buffers sized for the colliders there are
  // The total is static and already holds the first step's contacts; cleared here, it covers only
  // the measured frames.
  Counter::Contacts() = 0;
  long allocations = 0;
  {
    // Lives only around the steps, and its count is read before the block ends, so the heap use of
    // the expectations below is left out.
    AllocationCounter counter;
    Step(50, Physics::kFixedStep);  // there and back, crowding closer than in the first step
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(Counter::Contacts(), 1000) << "the steps found too few contacts to mean anything";
}

}  // namespace
}  // namespace engine_test
