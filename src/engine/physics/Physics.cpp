#include "engine/physics/Physics.h"

#include "engine/Time.h"

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/Prefetch.h"
#include "engine/SceneObject.h"
#include "engine/SortByKey.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PairSet.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Frame times are sums of floats; a frame that is a whole number of steps long must not lose one.
constexpr double kStepTolerance = 1e-6;
// A collider covering more cells than this (a floor, a wall, the drawing surface) is paired by a
// scan over all colliders instead, so that it cannot flood the grid.
constexpr std::int64_t kMaxCellsPerCollider = 64;
// Far from overflow when cell ranges are measured.
constexpr float kCellLimit = static_cast<float>(1 << 28);
// Serials are 32 bits so that a pair fits one 64-bit key; they are packed again long before
// they could run out.
constexpr std::uint32_t kRenumberFrom = 1u << 31;
// The step's buffers are sized by the number of colliders, not by how closely they crowd, so that
// a crowd reaching its thickest does not reach the heap: room for this many colliders at least,
// and for this many cells and pairs per collider.
constexpr std::size_t kReservedColliders = 4096;
constexpr std::size_t kReservedPerCollider = 4;
// Colliders and their objects lie far apart in memory: placing one, the step asks for the
// collider and the object this many places ahead.
constexpr std::size_t kPrefetchAhead = 8;
constexpr std::size_t kPrefetchPairsAhead = 16;

// A collider's own fields and its shape's sizes, which follow them: for the round shapes that
// crowds are made of, the two cache lines that their 16-byte aligned blocks can span.
void PrefetchCollider(const Collider& collider) {
  static_assert(sizeof(CapsuleCollider) <= kCacheLine + 16 &&
                sizeof(SphereCollider) <= kCacheLine + 16);
  PrefetchTwoLines(&collider);
}

// Both corners of a collider's bounds at once: a value less itself is zero just when it is
// finite, and a sum of those is zero just when all of them are.
bool Finite(glm::vec3 low, glm::vec3 high) {
  const glm::vec3 zero = (low - low) + (high - high);
  return (zero.x == 0.0f) & (zero.y == 0.0f) & (zero.z == 0.0f);
}

std::uint64_t PairKey(std::uint32_t earlier, std::uint32_t later) {
  return (std::uint64_t{earlier} << 32) | later;
}

// The key of either order of a pair, without a branch: which of two neighbours in a crowd joined
// first is as good as random.
std::uint64_t EitherWayKey(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t bFirst = 0u - static_cast<std::uint32_t>(b < a);
  const std::uint32_t earlier = a ^ ((a ^ b) & bFirst);
  return PairKey(earlier, a ^ b ^ earlier);
}

int LayerSlot(int layer) {
  return layer >= 0 && layer < Physics::kLayerCount ? layer : Physics::kLayerCount;
}

constexpr int kLayerSlots = Physics::kLayerCount + 1;
constexpr std::uint64_t kAllLayerSlots = (std::uint64_t{1} << kLayerSlots) - 1;

// What the pair test reads of a collider as the current step sees it: two round shapes are tested
// from this alone. Kept within one cache line each.
struct alignas(32) PairTest {
  RoundPart round;
  std::uint32_t serial;
  std::uint32_t owner;  // its object's slot in the handle table: one per live object
  std::uint8_t layerSlot;
  bool isBox;
  bool trigger;
};

// How the broad phase pairs a collider. A small one is round and covers at most two cells each
// way, so that whatever it overlaps of its kind has its lowest cell at most one cell away; a
// medium one (or a box) looks up the small ones over the cells it covers; a large one (a floor, a
// wall) is tested against every collider instead, so that it cannot flood the grid. One out of
// the step has bounds that are not finite, or has not been placed yet.
enum class Placing : std::uint8_t { kSmall, kMedium, kLarge, kOut };

// The rest, read once a pair is found, or for boxes and colliders kept out of the grid. Like the
// pair test, it lies at the collider's place in the registry and is kept from one step to the
// next: a round collider that did not move keeps its cells.
struct PlacedRest {
  std::int32_t x0, z0, x1, z1;  // the cells its bounds cover
  Placing placing = Placing::kOut;
};

// The bounds across the ground, which the pair scan compares first.
struct Ground {
  float minX, minZ, maxX, maxZ;
};

// Four lanes at a time, for the four corners of a collider's ground; the compilers lower them to
// one vector instruction each where the target has those.
using FourFloats = float __attribute__((vector_size(16)));
using FourInts = std::int32_t __attribute__((vector_size(16)));

// The cells of the ground's corners, in the order of its fields, rounded down by truncating and
// stepping back where that rounded up: within the limits, every cell the library's floor gives.
FourInts CellsOf(const Ground& ground, float inverseCell) {
  static_assert(sizeof(Ground) == sizeof(FourFloats));
  FourFloats scaled;
  std::memcpy(&scaled, &ground, sizeof scaled);
  scaled *= inverseCell;
  scaled = scaled < -kCellLimit ? -kCellLimit : scaled;
  scaled = scaled > kCellLimit ? kCellLimit : scaled;
  const FourInts truncated = __builtin_convertvector(scaled, FourInts);
  // A comparison gives the lanes where it holds all ones: minus one.
  return truncated + (scaled < __builtin_convertvector(truncated, FourFloats));
}

bool GroundsMeet(const Ground& a, const Ground& b) {
  return (b.minX <= a.maxX) & (b.maxX >= a.minX) & (b.minZ <= a.maxZ) & (b.maxZ >= a.minZ);
}

// A shape's bounds across the ground.
Ground GroundOf(const WorldShape& shape) {
  return {shape.min.x, shape.min.z, shape.max.x, shape.max.z};
}

// The ground of a round shape from its centre and radius: to the bit the bounds that its shape
// was given, which are the same sums. The step finds the grounds of small colliders so instead of
// keeping a copy of them.
Ground GroundOf(const RoundPart& round) {
  return {round.center.x - round.radius, round.center.z - round.radius,
          round.center.x + round.radius, round.center.z + round.radius};
}

// A round shape is placed by its centre and sizes alone, to the bit (GroundOf): when those are
// as its record holds them, so are its cells.
bool SameRound(const RoundPart& kept, const WorldShape& shape) {
  return !shape.isBox && std::memcmp(&kept.center, &shape.center, sizeof kept.center) == 0 &&
         std::memcmp(&kept.radius, &shape.radius, sizeof kept.radius) == 0 &&
         std::memcmp(&kept.halfSpine, &shape.halfSpine, sizeof kept.halfSpine) == 0;
}

bool SameBox(const WorldShape& kept, const WorldShape& shape) {
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  return shape.isBox && same(kept.center, shape.center) && same(kept.min, shape.min) &&
         same(kept.max, shape.max) && same(kept.axes, shape.axes) && same(kept.half, shape.half);
}

// The shape's part of a collider's records; false when the shape is out of the step.
bool Measure(PairTest& test, PlacedRest& r, const WorldShape& shape, float inverseCell) {
  test.round = {shape.center, shape.radius, shape.halfSpine};
  test.isBox = shape.isBox;
  if (!Finite(shape.min, shape.max)) {
    r.placing = Placing::kOut;
    return false;
  }
  const FourInts corners = CellsOf(GroundOf(shape), inverseCell);
  r.x0 = corners[0];
  r.z0 = corners[1];
  r.x1 = corners[2];
  r.z1 = corners[3];
  if (!shape.isBox && r.x1 - r.x0 <= 1 && r.z1 - r.z0 <= 1) {
    r.placing = Placing::kSmall;
  } else if (std::int64_t{r.x1 - r.x0 + 1} * (r.z1 - r.z0 + 1) <= kMaxCellsPerCollider) {
    r.placing = Placing::kMedium;
  } else {
    r.placing = Placing::kLarge;
  }
  return true;
}

// Brings a kept shape up to date; true when its pair test's shape, and so its cells, stayed.
bool ShapeStayed(KeptShape& kept, const PairTest& test, const Collider& collider) {
  if (!test.isBox) return SameRound(test.round, kept.Update(collider));
  // A box keeps its cells only when the whole of its shape stayed.
  const WorldShape before = kept.Shape();
  return SameBox(before, kept.Update(collider));
}

// What a pair test holds of its collider besides the shape.
void WriteParty(PairTest& test, std::uint32_t serial, std::uint32_t owner, int layer,
                bool trigger) {
  test.serial = serial;
  test.owner = owner;
  test.layerSlot = static_cast<std::uint8_t>(LayerSlot(layer));
  test.trigger = trigger;
}

// Writes it; true when it stayed.
bool PartyStayed(PairTest& test, std::uint32_t serial, std::uint32_t owner, int layer,
                 bool trigger) {
  const bool same = test.serial == serial && test.owner == owner &&
                    test.layerSlot == LayerSlot(layer) && test.trigger == trigger;
  WriteParty(test, serial, owner, layer, trigger);
  return same;
}

bool BoundsMeet(const WorldShape& a, const WorldShape& b) {
  return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z &&
         a.min.y <= b.max.y && a.max.y >= b.min.y;
}

// Layers whose rows of the matrix are alike pair alike, with any layer and among themselves. The
// broad phase keeps the small colliders of each such group of layers apart, so that it never
// walks a group against one that it ignores, nor against itself where it ignores itself.
struct LayerGroup {
  std::uint64_t meets;  // the layer slots its layers pair with
  int layer;            // the slot of one of its layers
  std::uint32_t begin;  // where its small colliders lie in the step's order
  std::uint32_t end;
};

// The broad phase cuts the ground into rows one cell deep and keeps each row's small colliders
// in order of their least x, so that what a collider can overlap in its row, and in the rows
// either side, is a run of that order. A collider's cell word holds, from the top, its group, the
// row of its lowest cell, counted from the step's lowest and with a free row either side of a
// group's rows, and its least x, measured in steps of a fraction of a cell from the step's least;
// below those, its index in `placed`. Each field takes only the bits that the step's spread
// needs (`CellLayout`), so that sorting the words passes over few bytes of them.
constexpr int kPlacedBits = 24;
constexpr std::uint64_t kPlacedMask = (std::uint64_t{1} << kPlacedBits) - 1;
// Beyond this many, small colliders are looked up as medium ones are.
constexpr std::size_t kMostInRows = std::size_t{1} << kPlacedBits;
constexpr int kKeyBits = 64 - kPlacedBits;
// Rows further than the bits allow from the step's lowest share one: far deeper than any world,
// and rows run together only make longer runs, never a lost pair.
constexpr int kMostRowBits = 20;
constexpr float kStepsPerCell = 64.0f;
constexpr float kMostSteps = 4294967040.0f;  // the greatest float below 2^32

// Where the fields of the step's cell words lie. When a world is spread so wide that they do not
// fit, x is measured in coarser steps; rounded down like the fine ones, a collider's word never
// passes what it bounds, and a run only grows.
struct CellLayout {
  int coarsen = 0;  // the low bits of a fine step count that are dropped
  int rowShift = kPlacedBits;
  int groupShift = kPlacedBits;
  std::int64_t lastRow = 0;
  std::uint64_t stepLimit = 0;  // the greatest least x a word can hold

  std::uint64_t NextRow() const { return std::uint64_t{1} << rowShift; }
  // The group and row of a word, without its x and index.
  std::uint64_t RowOf(std::uint64_t word) const { return word & ~(NextRow() - 1); }
  std::uint64_t StepsIn(std::uint64_t word) const {
    return (word & (NextRow() - 1)) >> kPlacedBits;
  }
  std::int64_t KeptRow(std::int64_t row) const { return std::clamp<std::int64_t>(row, 0, lastRow); }
  // Of a row already kept in range and of steps within the limit; with no index.
  std::uint64_t WordOf(std::size_t group, std::int64_t row, std::uint64_t steps) const {
    return (std::uint64_t{group} << groupShift) |
           (static_cast<std::uint64_t>(row + 1) << rowShift) | (steps << kPlacedBits);
  }
  std::uint64_t KeptSteps(std::int64_t steps) const {
    return static_cast<std::uint64_t>(
        std::clamp<std::int64_t>(steps, 0, static_cast<std::int64_t>(stepLimit)));
  }
};

// For a step whose rows run `rowSpan` beyond the lowest, whose greatest x is `mostSteps` fine
// steps and with `groups` groups.
CellLayout LayoutFor(std::int64_t rowSpan, std::uint32_t mostSteps, std::size_t groups) {
  CellLayout layout;
  const auto bitsOf = [](std::uint64_t value) { return static_cast<int>(std::bit_width(value)); };
  // A group's rows are counted from one, and the one after its last must still fit.
  const int rowBits = std::min(
      kMostRowBits, bitsOf(static_cast<std::uint64_t>(std::max<std::int64_t>(rowSpan, 0)) + 2));
  // At least one, so that the group's shift stays inside the word.
  const int groupBits = std::max(1, bitsOf(groups > 0 ? groups - 1 : 0));
  const int stepBits = bitsOf(mostSteps);
  layout.coarsen = std::max(0, stepBits + rowBits + groupBits - kKeyBits);
  layout.rowShift = kPlacedBits + stepBits - layout.coarsen;
  layout.groupShift = layout.rowShift + rowBits;
  layout.lastRow = (std::int64_t{1} << rowBits) - 3;
  layout.stepLimit = (std::uint64_t{1} << (stepBits - layout.coarsen)) - 1;
  return layout;
}

struct Pair {
  std::uint64_t key;
  std::uint32_t first;  // indices into placed, in either order until the pair is known to be new
  std::uint32_t second;
};

struct Contact {
  Handle first;
  Handle second;
  glm::vec3 point;
  bool trigger;
};

Collider* LiveCollider(Handle handle) {
  auto* collider = static_cast<Collider*>(Object::Resolve(handle));
  return collider != nullptr && collider->IsLive() ? collider : nullptr;
}

// Indexing afresh each time: a handler may add components to its own object.
void TellTrigger(SceneObject& party, Collider& other) {
  for (std::size_t i = 0; i < party.ComponentCount(); ++i) {
    Component& component = party.ComponentAt(i);
    if (component.IsLive()) component.OnTriggerContact(other);
  }
}

void TellCollision(SceneObject& party, Collision& collision) {
  for (std::size_t i = 0; i < party.ComponentCount(); ++i) {
    Component& component = party.ComponentAt(i);
    if (component.IsLive()) component.OnCollisionContact(collision);
  }
}

}  // namespace

// Every buffer only grows, so that steps in steady play never reach the heap.
struct PhysicsWorld::StepState {
  std::vector<KeptShape> kept;  // at the places of their colliders in the registry
  const std::vector<Collider*>* registry = nullptr;  // the colliders of the last Place
  // At the places of their colliders in the registry, kept from step to step.
  std::vector<PairTest> placed;
  std::vector<PlacedRest> rest;
  float placedInverseCell = 0.0f;  // the cells of the records were measured so
  bool registryChanged = false;    // since the last Place
  std::array<std::uint64_t, Physics::kLayerCount + 1> masks{};  // the layer masks of this step
  std::array<LayerGroup, kLayerSlots> groups;
  std::array<std::uint8_t, kLayerSlots> groupOf;  // by layer slot
  std::size_t groupCount = 0;
  std::vector<std::uint32_t> medium;  // indices into placed, by the least x of their bounds
  std::vector<std::uint32_t> large;   // indices into placed
  // The small colliders in the order of their lowest cells, with what the pair scan reads of
  // them at the same places, so that the neighbours it compares lie together.
  std::vector<std::uint64_t> cells;  // their cell words
  // Between Place and SortCells, the indices into placed of the small colliders, in order;
  // then the sort's own.
  std::vector<std::uint64_t> cellScratch;
  std::vector<PairTest> cellTests;
  std::int32_t lowestRow = 0;
  std::int32_t highestRow = 0;
  float leastX = 0.0f;
  float mostX = 0.0f;
  float stepsPerUnit = 0.0f;
  CellLayout layout;
  std::uint32_t widest = 0;  // the greatest width of a small collider, in the words' steps
  std::vector<Pair> pairs;   // the first pairCount of them found in this step
  std::size_t pairCount = 0;
  std::vector<Pair> fresh;  // the pairs that did not overlap in the last step
  std::vector<Pair> sortScratch;
  PairSet previous;  // the pairs that overlapped in the last step
  PairSet current;
  std::vector<Contact> contacts;
  std::size_t reservedFor = 0;

  void Reserve(std::size_t colliders);
  // Whether anything the pairs depend on changed since the last Place.
  bool Place(const std::vector<Collider*>& colliders, const std::vector<Owner>& owners,
             const std::array<std::uint64_t, Physics::kLayerCount + 1>& layerMasks, float cellSize);
  std::uint32_t StepsOf(float x) const;
  std::uint32_t StepsInWords(float x) const { return StepsOf(x) >> layout.coarsen; }
  std::uint32_t PlacedAt(std::size_t k) const {
    return static_cast<std::uint32_t>(cells[k] & kPlacedMask);
  }
  const WorldShape& ShapeAt(std::uint32_t index) const { return kept[index].Shape(); }
  const Collider& ColliderAt(std::uint32_t index) const { return *(*registry)[index]; }
  // Adds a record for a collider that joins the registry at its end; the records of one that
  // leaves take its place, as the registry does.
  void Join();
  void Leave(std::size_t index);
  void GroupLayers();
  bool GroupsMeet(std::size_t g, std::size_t h) const {
    return ((groups[g].meets >> groups[h].layer) & 1u) != 0;
  }
  void SortCells();
  std::uint64_t Back(std::uint64_t least) const { return least > widest ? least - widest : 0; }
  // The greatest word of its row that a small collider reaches, less the row.
  std::uint64_t ReachWord(std::size_t k) const {
    return (std::uint64_t{StepsInWords(GroundOf(cellTests[k].round).maxX)} << kPlacedBits) |
           kPlacedMask;
  }
  void MakeRoom(std::size_t runs, const LayerGroup& group);
  void FindPairs();
  void MeetWithin(const LayerGroup& group);
  void MeetAcross(const LayerGroup& walked, const LayerGroup& other, std::uint64_t shift);
  void MeetRun(std::size_t a, std::size_t from, std::uint64_t last);
  void Keep(std::uint32_t a, std::uint32_t b, std::uint32_t serialA, std::uint32_t serialB);
  void MeetSmallOnes(std::uint32_t medium);
  void MeetMediumOnes();
  void MeetLargeOnes();
  void Consider(std::uint32_t a, std::uint32_t b);
  void Consider(const PairTest& pa, const PairTest& pb, std::uint32_t a, std::uint32_t b);
  void CollectNew();
};

void PhysicsWorld::StepState::Reserve(std::size_t colliders) {
  if (colliders <= reservedFor) return;
  reservedFor = std::max(kReservedColliders, 2 * colliders);
  const std::size_t many = kReservedPerCollider * reservedFor;
  kept.reserve(reservedFor);
  placed.reserve(reservedFor);
  rest.reserve(reservedFor);
  medium.reserve(reservedFor);
  large.reserve(reservedFor);
  cells.reserve(reservedFor);
  cellScratch.reserve(reservedFor);
  cellTests.reserve(reservedFor);
  pairs.reserve(many);
  fresh.reserve(many);
  sortScratch.reserve(many);
  previous.Reserve(many);
  current.Reserve(many);
  contacts.reserve(reservedFor);
}

void PhysicsWorld::StepState::Join() {
  kept.emplace_back();
  placed.emplace_back();
  rest.emplace_back();
  registryChanged = true;
}

void PhysicsWorld::StepState::Leave(std::size_t index) {
  kept[index] = kept.back();
  kept.pop_back();
  placed[index] = placed.back();
  placed.pop_back();
  rest[index] = rest.back();
  rest.pop_back();
  registryChanged = true;
}

bool PhysicsWorld::StepState::Place(
    const std::vector<Collider*>& colliders, const std::vector<Owner>& owners,
    const std::array<std::uint64_t, Physics::kLayerCount + 1>& layerMasks, float cellSize) {
  const float inverseCell = 1.0f / cellSize;
  const bool cellsChanged = inverseCell != placedInverseCell;
  bool changed = registryChanged || masks != layerMasks;
  placedInverseCell = inverseCell;
  registryChanged = false;
  cellScratch.clear();
  medium.clear();
  large.clear();
  masks = layerMasks;
  registry = &colliders;
  lowestRow = std::numeric_limits<std::int32_t>::max();
  highestRow = std::numeric_limits<std::int32_t>::min();
  leastX = std::numeric_limits<float>::infinity();
  mostX = -std::numeric_limits<float>::infinity();
  const std::size_t count = colliders.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) {
      PrefetchCollider(*colliders[i + kPrefetchAhead]);
      owners[i + kPrefetchAhead].object->PrefetchPlacement();
    }
    const auto index = static_cast<std::uint32_t>(i);
    const Collider& collider = *colliders[i];
    PairTest& test = placed[index];
    PlacedRest& r = rest[index];
    const std::uint32_t serial = collider.serial_;
    const int layer = owners[i].object->layer;
    bool same = false;
    if (changed) {
      // Once one collider changed, the step starts again, and the rest are only written.
      kept[index].Update(collider);
      WriteParty(test, serial, owners[i].slot, layer, collider.isTrigger);
    } else {
      // Both write what they compare.
      const bool partyStayed = PartyStayed(test, serial, owners[i].slot, layer, collider.isTrigger);
      const bool shapeStayed = ShapeStayed(kept[index], test, collider);
      same = partyStayed && shapeStayed && !cellsChanged && r.placing != Placing::kOut;
      changed = !same;
    }
    const WorldShape& shape = kept[index].Shape();
    if (!same && !Measure(test, r, shape, inverseCell)) continue;
    switch (r.placing) {
      case Placing::kSmall:
        if (index < kMostInRows) {
          cellScratch.push_back(index);
          lowestRow = std::min(lowestRow, r.z0);
          highestRow = std::max(highestRow, r.z0);
          leastX = std::min(leastX, shape.min.x);
          mostX = std::max(mostX, shape.max.x);
          break;
        }
        [[fallthrough]];
      case Placing::kMedium:
        medium.push_back(index);
        break;
      case Placing::kLarge:
        large.push_back(index);
        break;
      case Placing::kOut:
        break;
    }
  }
  return changed;
}

std::uint32_t PhysicsWorld::StepState::StepsOf(float x) const {
  // Clamped at zero first, truncating is rounding down.
  return static_cast<std::uint32_t>(std::clamp((x - leastX) * stepsPerUnit, 0.0f, kMostSteps));
}

void PhysicsWorld::StepState::SortCells() {
  stepsPerUnit = kStepsPerCell * placedInverseCell;
  widest = 0;
  GroupLayers();
  layout = LayoutFor(std::int64_t{highestRow} - lowestRow, StepsOf(mostX), groupCount);
  std::array<std::uint32_t, kLayerSlots> sizes{};
  cells.resize(cellScratch.size());
  std::uint64_t* made = cells.data();
  for (const std::uint64_t small : cellScratch) {
    const auto index = static_cast<std::uint32_t>(small);
    const Ground ground = GroundOf(placed[index].round);
    const std::uint32_t least = StepsInWords(ground.minX);
    const std::size_t group = groupOf[placed[index].layerSlot];
    const std::int64_t row = layout.KeptRow(std::int64_t{rest[index].z0} - lowestRow);
    *made++ = layout.WordOf(group, row, least) | index;
    widest = std::max(widest, StepsInWords(ground.maxX) - least);
    ++sizes[group];
  }
  std::uint32_t begin = 0;
  for (std::size_t group = 0; group < groupCount; ++group) {
    groups[group].begin = begin;
    begin += sizes[group];
    groups[group].end = begin;
  }
  // The words were made in the order of their indices, which is the order of their low bits.
  SortByKey(
      cells, cellScratch, [](std::uint64_t word) { return word; }, kPlacedBits);
  const std::size_t count = cells.size();
  cellTests.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (k + kPrefetchAhead < count) engine::Prefetch(&placed[PlacedAt(k + kPrefetchAhead)]);
    cellTests[k] = placed[PlacedAt(k)];
  }
}

// The matrix of the step has few rows: comparing each with those before costs nothing beside the
// colliders.
void PhysicsWorld::StepState::GroupLayers() {
  groupCount = 0;
  for (int slot = 0; slot < kLayerSlots; ++slot) {
    const std::uint64_t meets = masks[slot] & kAllLayerSlots;
    std::size_t group = 0;
    while (group < groupCount && groups[group].meets != meets) ++group;
    if (group == groupCount) groups[groupCount++] = {meets, slot, 0, 0};
    groupOf[slot] = static_cast<std::uint8_t>(group);
  }
}

void PhysicsWorld::StepState::Consider(std::uint32_t a, std::uint32_t b) {
  Consider(placed[a], placed[b], a, b);
}

void PhysicsWorld::StepState::Consider(const PairTest& pa, const PairTest& pb, std::uint32_t a,
                                       std::uint32_t b) {
  if (pa.owner == pb.owner || ((masks[pa.layerSlot] >> pb.layerSlot) & 1u) == 0) return;
  if (pa.isBox || pb.isBox) {
    const WorldShape& sa = ShapeAt(a);
    const WorldShape& sb = ShapeAt(b);
    if (!BoundsMeet(sa, sb) || !Overlap(sa, sb)) return;
  } else if (!RoundsOverlap(pa.round, pb.round)) {
    return;
  }
  Keep(a, b, pa.serial, pb.serial);
}

void PhysicsWorld::StepState::Keep(std::uint32_t a, std::uint32_t b, std::uint32_t serialA,
                                   std::uint32_t serialB) {
  if (pairCount == pairs.size()) pairs.resize(2 * pairs.size() + 64);
  pairs[pairCount++] = {EitherWayKey(serialA, serialB), a, b};
}

void PhysicsWorld::StepState::MakeRoom(std::size_t runs, const LayerGroup& group) {
  const std::size_t room = pairCount + runs * (group.end - group.begin);
  if (pairs.size() < room) pairs.resize(room);
}

// Two small colliders of a run are tested from what the run holds of them, without a branch:
// most of a crowd's neighbours miss each other, unpredictably. Every neighbour's pair is written,
// and counted only if the two overlap; the caller leaves room for a whole run. Which of the two
// joined first is settled for the new pairs alone.
void PhysicsWorld::StepState::MeetRun(std::size_t a, std::size_t from, std::uint64_t last) {
  const PairTest& pa = cellTests[a];
  const Ground ground = GroundOf(pa.round);
  const std::uint32_t placedA = PlacedAt(a);
  Pair* out = pairs.data() + pairCount;
  std::size_t met = 0;
  const std::size_t count = cells.size();
  for (std::size_t b = from; b < count && cells[b] <= last; ++b) {
    const PairTest& pb = cellTests[b];
    const std::uint32_t placedB = PlacedAt(b);
    const bool near = GroundsMeet(ground, GroundOf(pb.round));
    const bool touch = RoundsMeet(pa.round, pb.round);
    const bool meet = near & touch & (pa.owner != pb.owner);
    out[met] = {EitherWayKey(pa.serial, pb.serial), placedA, placedB};
    met += meet ? 1u : 0u;
  }
  pairCount += met;
}

void PhysicsWorld::StepState::FindPairs() {
  pairCount = 0;
  for (std::size_t g = 0; g < groupCount; ++g) {
    if (groups[g].begin == groups[g].end) continue;
    if (GroupsMeet(g, g)) MeetWithin(groups[g]);
    for (std::size_t h = g + 1; h < groupCount; ++h) {
      if (groups[h].begin == groups[h].end || !GroupsMeet(g, h)) continue;
      MeetAcross(groups[g], groups[h], std::uint64_t{h - g} << layout.groupShift);
    }
  }
  for (const std::uint32_t index : medium) MeetSmallOnes(index);
  MeetMediumOnes();
  MeetLargeOnes();
}

// The walk meets each small collider with the later ones of its row that begin before it ends,
// and with those of the next row that reach it: the least x of an overlapping one there is no
// further back than the widest small collider, so the run of the next row that starts there only
// moves forward as the walk goes.
void PhysicsWorld::StepState::MeetWithin(const LayerGroup& group) {
  std::size_t next = group.begin;
  for (std::size_t a = group.begin; a < group.end; ++a) {
    MakeRoom(2, group);
    const std::uint64_t row = layout.RowOf(cells[a]);
    const std::uint64_t reach = ReachWord(a);
    MeetRun(a, a + 1, row | reach);
    const std::uint64_t nextRow = row + layout.NextRow();
    const std::uint64_t nextFirst = nextRow + (Back(layout.StepsIn(cells[a])) << kPlacedBits);
    while (next < group.end && cells[next] < nextFirst) ++next;
    MeetRun(a, next, nextRow | reach);
  }
}

// The walk meets each small collider of one group with those of the other group whose lowest
// cells lie in the row below its own, in its own or in the row above and that reach it, from a
// run of each of those rows that only moves forward as the walk goes. `shift` takes a key of the
// walked group's rows to the same row of the other's. Rows of the walked group that no row of the
// other lies next to are passed over, so that two groups that hardly touch cost little more
// than a look along their keys.
void PhysicsWorld::StepState::MeetAcross(const LayerGroup& walked, const LayerGroup& other,
                                         std::uint64_t shift) {
  std::size_t from[3] = {other.begin, other.begin, other.begin};
  for (std::size_t a = walked.begin; a < walked.end;) {
    const std::uint64_t nextRow = layout.NextRow();
    const std::uint64_t below = layout.RowOf(cells[a]) + shift - nextRow;
    while (from[0] < other.end && cells[from[0]] < below) ++from[0];
    if (from[0] == other.end) return;
    const std::uint64_t nearest = layout.RowOf(cells[from[0]]);
    if (nearest > below + 2 * nextRow) {
      const std::uint64_t nextNear = nearest - nextRow - shift;
      while (a < walked.end && cells[a] < nextNear) ++a;
      continue;
    }
    MakeRoom(3, other);
    const std::uint64_t back = Back(layout.StepsIn(cells[a])) << kPlacedBits;
    const std::uint64_t reach = ReachWord(a);
    for (std::size_t side = 0; side < 3; ++side) {
      const std::uint64_t row = below + side * nextRow;
      while (from[side] < other.end && cells[from[side]] < row + back) ++from[side];
      MeetRun(a, from[side], row | reach);
    }
    ++a;
  }
}

// In each group that its layer meets, row by row over the rows the medium collider covers and the
// one before, where the lowest cells of the small ones it can overlap lie.
void PhysicsWorld::StepState::MeetSmallOnes(std::uint32_t index) {
  const PlacedRest& r = rest[index];
  const Ground ground = GroundOf(ShapeAt(index));
  const std::int64_t first = std::int64_t{StepsInWords(ground.minX)} - widest;
  const std::int64_t last = StepsInWords(ground.maxX);
  const std::int64_t firstRow = layout.KeptRow(std::int64_t{r.z0} - 1 - lowestRow);
  const std::int64_t lastRow = layout.KeptRow(std::int64_t{r.z1} - lowestRow);
  const std::uint64_t meets = masks[placed[index].layerSlot];
  for (std::size_t g = 0; g < groupCount; ++g) {
    if (((meets >> groups[g].layer) & 1u) == 0) continue;
    const auto end = cells.begin() + groups[g].end;
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
      const std::uint64_t lastWord = layout.WordOf(g, row, layout.KeptSteps(last)) | kPlacedMask;
      auto cell = std::lower_bound(cells.begin() + groups[g].begin, end,
                                   layout.WordOf(g, row, layout.KeptSteps(first)));
      for (; cell != end && *cell <= lastWord; ++cell) {
        const auto k = static_cast<std::size_t>(cell - cells.begin());
        if (GroundsMeet(ground, GroundOf(cellTests[k].round))) Consider(index, PlacedAt(k));
      }
    }
  }
}

// Sweeping along x: each meets the later ones that begin before it ends.
void PhysicsWorld::StepState::MeetMediumOnes() {
  std::sort(medium.begin(), medium.end(), [this](std::uint32_t a, std::uint32_t b) {
    return ShapeAt(a).min.x < ShapeAt(b).min.x;
  });
  for (std::size_t i = 0; i < medium.size(); ++i) {
    const Ground ground = GroundOf(ShapeAt(medium[i]));
    for (std::size_t j = i + 1; j < medium.size() && ShapeAt(medium[j]).min.x <= ground.maxX; ++j) {
      if (GroundsMeet(ground, GroundOf(ShapeAt(medium[j])))) Consider(medium[i], medium[j]);
    }
  }
}

void PhysicsWorld::StepState::MeetLargeOnes() {
  for (const std::uint32_t big : large) {
    const WorldShape& shape = ShapeAt(big);
    const std::uint64_t meets = masks[placed[big].layerSlot];
    for (std::uint32_t other = 0; other < rest.size(); ++other) {
      // Two large colliders meet once, when the scan reaches the later of them.
      const Placing placing = rest[other].placing;
      if (other == big || placing == Placing::kOut || (placing == Placing::kLarge && other > big)) {
        continue;
      }
      if (((meets >> placed[other].layerSlot) & 1u) == 0) continue;
      if (!BoundsMeet(shape, ShapeAt(other))) continue;
      Consider(big, other);
    }
  }
}

void PhysicsWorld::StepState::CollectNew() {
  current.Reset(pairCount);
  fresh.clear();
  // A pair's slots lie anywhere in the two tables: the walk asks for them a few pairs ahead.
  const std::size_t count = pairCount;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchPairsAhead < count) {
      previous.Prefetch(pairs[i + kPrefetchPairsAhead].key);
      current.Prefetch(pairs[i + kPrefetchPairsAhead].key);
    }
    const Pair& pair = pairs[i];
    current.Insert(pair.key);
    if (!previous.Contains(pair.key)) fresh.push_back(pair);
  }
  std::swap(previous, current);
  SortByKey(
      fresh, sortScratch, [](const Pair& pair) { return pair.key; }, 0);
  for (Pair& pair : fresh) {
    if (placed[pair.first].serial > placed[pair.second].serial) std::swap(pair.first, pair.second);
    Contact contact{ColliderAt(pair.first).GetHandle(), ColliderAt(pair.second).GetHandle(),
                    glm::vec3(0.0f), placed[pair.first].trigger || placed[pair.second].trigger};
    Overlap(ShapeAt(pair.first), ShapeAt(pair.second), &contact.point);
    contacts.push_back(contact);
  }
}

bool Physics::queriesHitTriggers = false;

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  return Engine::Current().Physics().Raycast(ray, hit, maxDistance, queriesHitTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  Engine::Current().Physics().IgnoreLayerCollision(a, b, ignore);
}

void Physics::IgnoreLayerInQueries(int layer, bool ignore) {
  Engine::Current().Physics().IgnoreLayerInQueries(layer, ignore);
}

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<StepState>()) {
  colliders_.reserve(kReservedColliders);
  owners_.reserve(kReservedColliders);
  // Before any step: the first step of a scene comes after its load.
  state_->Reserve(1);
  layerMasks_.fill(~std::uint64_t{0});
  queriedLayers_ = kAllLayerSlots & ~(std::uint64_t{1} << kIgnoreRaycastLayer);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
  if (collider.registryIndex_ >= 0) return;
  collider.registryIndex_ = static_cast<std::int32_t>(colliders_.size());
  collider.serial_ = nextSerial_++;
  colliders_.push_back(&collider);
  owners_.push_back({&collider.Owner(), collider.Owner().GetHandle().index});
  state_->Join();
}

void PhysicsWorld::Remove(Collider& collider) {
  const std::int32_t index = collider.registryIndex_;
  ENGINE_ASSERT(index < 0 || (static_cast<std::size_t>(index) < colliders_.size() &&
                              colliders_[index] == &collider),
                "a registered collider is at its own place in the registry");
  if (index < 0 || static_cast<std::size_t>(index) >= colliders_.size() ||
      colliders_[index] != &collider) {
    return;
  }
  colliders_[index] = colliders_.back();
  colliders_[index]->registryIndex_ = index;
  colliders_.pop_back();
  owners_[index] = owners_.back();
  owners_.pop_back();
  state_->Leave(static_cast<std::size_t>(index));
  collider.registryIndex_ = -1;
}

void PhysicsWorld::Add(RigidBody& body) {
  if (body.registryIndex_ >= 0) return;
  body.registryIndex_ = static_cast<std::int32_t>(bodies_.size());
  bodies_.push_back(&body);
}

void PhysicsWorld::Remove(RigidBody& body) {
  const std::int32_t index = body.registryIndex_;
  if (index < 0 || static_cast<std::size_t>(index) >= bodies_.size() || bodies_[index] != &body) {
    return;
  }
  bodies_[index] = bodies_.back();
  bodies_[index]->registryIndex_ = index;
  bodies_.pop_back();
  body.registryIndex_ = -1;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (LayerSlot(a) == Physics::kLayerCount || LayerSlot(b) == Physics::kLayerCount) return;
  const std::uint64_t bitA = std::uint64_t{1} << a;
  const std::uint64_t bitB = std::uint64_t{1} << b;
  if (ignore) {
    layerMasks_[a] &= ~bitB;
    layerMasks_[b] &= ~bitA;
  } else {
    layerMasks_[a] |= bitB;
    layerMasks_[b] |= bitA;
  }
}

void PhysicsWorld::IgnoreLayerInQueries(int layer, bool ignore) {
  if (LayerSlot(layer) == Physics::kLayerCount || layer == kIgnoreRaycastLayer) return;
  const std::uint64_t bit = std::uint64_t{1} << layer;
  queriedLayers_ = ignore ? queriedLayers_ & ~bit : queriedLayers_ | bit;
}

void PhysicsWorld::SetCellSize(float size) {
  if (std::isfinite(size) && size > 0.0f) cellSize_ = size;
}

void PhysicsWorld::Advance(float scaledFrameTime, float timeScale) {
  stepsThisFrame_ = 0;
  if (timeScale <= 0.0f) return;
  accumulator_ += scaledFrameTime;
  while (accumulator_ + kStepTolerance >= Physics::kFixedStep) {
    if (stepsThisFrame_ == Physics::kMaxStepsPerFrame) {
      accumulator_ = 0.0;
      break;
    }
    accumulator_ = std::max(0.0, accumulator_ - Physics::kFixedStep);
    Step(Physics::kFixedStep);
    ++stepsThisFrame_;
    DeliverContacts();
    // A handler that stops game time (the game is over) stops the steps left in this frame too.
    if (Time::Scale() <= 0.0f) {
      accumulator_ = 0.0;
      break;
    }
  }
}

void PhysicsWorld::MoveBodies(float stepTime) {
  for (RigidBody* body : bodies_) {
    if (body->mass > 0.0f) {
      body->velocity += glm::vec3(body->force_.x, 0.0f, body->force_.z) * (stepTime / body->mass);
    }
    body->velocity *= 1.0f / (1.0f + stepTime * std::max(0.0f, body->linearDamping));
    if (body->velocity.x != 0.0f || body->velocity.z != 0.0f) {
      SceneObject& object = body->Owner();
      glm::vec3 position = object.Position();
      position.x += body->velocity.x * stepTime;
      position.z += body->velocity.z * stepTime;
      object.SetPosition(position);
    }
    body->force_ = glm::vec3(0.0f);
  }
}

void PhysicsWorld::Renumber() {
  std::vector<Collider*> order(colliders_);
  std::sort(order.begin(), order.end(),
            [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  std::vector<std::uint32_t> old(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    old[i] = order[i]->serial_;
    order[i]->serial_ = static_cast<std::uint32_t>(i + 1);
  }
  nextSerial_ = static_cast<std::uint32_t>(order.size() + 1);
  const auto renumbered = [&old](std::uint32_t serial) -> std::uint32_t {
    const auto found = std::lower_bound(old.begin(), old.end(), serial);
    return found != old.end() && *found == serial
               ? static_cast<std::uint32_t>(found - old.begin() + 1)
               : 0;
  };
  // The new serials keep the order of the old ones, so each pair keeps its earlier collider.
  PairSet& previous = state_->previous;
  std::vector<std::uint64_t> keys;
  keys.reserve(previous.Count());
  previous.ForEach([&](std::uint64_t key) {
    const std::uint32_t earlier = renumbered(static_cast<std::uint32_t>(key >> 32));
    const std::uint32_t later = renumbered(static_cast<std::uint32_t>(key));
    if (earlier != 0 && later != 0) keys.push_back(PairKey(earlier, later));
  });
  previous.Reset(keys.size());
  for (const std::uint64_t key : keys) previous.Insert(key);
}

void PhysicsWorld::Step(float stepTime) {
  MoveBodies(stepTime);
  if (nextSerial_ >= kRenumberFrom) Renumber();
  state_->Reserve(colliders_.size());
  // Where nothing changed, the last step's pairs are this step's, and none of them is new.
  if (!state_->Place(colliders_, owners_, layerMasks_, cellSize_)) return;
  state_->SortCells();
  state_->FindPairs();
  state_->CollectNew();
}

void PhysicsWorld::DeliverContacts() {
  if (delivering_) return;
  delivering_ = true;
  std::vector<Contact>& contacts = state_->contacts;
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const Contact contact = contacts[i];
    Collider* first = LiveCollider(contact.first);
    Collider* second = LiveCollider(contact.second);
    if (first == nullptr || second == nullptr) continue;
    // Destruction waits for the end of the frame, so both colliders outlast their handlers.
    if (contact.trigger) {
      TellTrigger(first->Owner(), *second);
      TellTrigger(second->Owner(), *first);
    } else {
      Collision forFirst{*first, *second, contact.point};
      TellCollision(first->Owner(), forFirst);
      Collision forSecond{*second, *first, contact.point};
      TellCollision(second->Owner(), forSecond);
    }
  }
  contacts.clear();
  delivering_ = false;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                           bool hitTriggers) const {
  bool found = false;
  float nearest = maxDistance;
  for (Collider* collider : colliders_) {
    if (((queriedLayers_ >> LayerSlot(collider->Owner().layer)) & 1u) == 0) continue;
    if (collider->isTrigger && !hitTriggers) continue;
    const std::optional<float> distance = collider->Intersect(ray);
    if (!distance || *distance > nearest) continue;
    nearest = *distance;
    hit = {collider, ray.origin + ray.direction * *distance, *distance};
    found = true;
  }
  return found;
}

}  // namespace engine
