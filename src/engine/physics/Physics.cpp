#include "engine/physics/Physics.h"

#include "engine/Time.h"

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/Prefetch.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PairSet.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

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

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::int32_t CellOf(float coordinate, float inverseCell) {
  return static_cast<std::int32_t>(
      std::clamp(std::floor(coordinate * inverseCell), -kCellLimit, kCellLimit));
}

std::uint32_t CellHash(std::int32_t x, std::int32_t z, std::uint32_t mask) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u + static_cast<std::uint32_t>(z);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h & mask;
}

std::uint64_t PairKey(std::uint32_t earlier, std::uint32_t later) {
  return (std::uint64_t{earlier} << 32) | later;
}

int LayerSlot(int layer) {
  return layer >= 0 && layer < Physics::kLayerCount ? layer : Physics::kLayerCount;
}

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

// The rest, read once a pair is found, or for boxes and colliders kept out of the grid.
struct PlacedRest {
  const SceneObject* owner;
  Collider* collider;
  const WorldShape* shape;      // kept by the registry's kept shapes until the next step
  std::int32_t x0, z0, x1, z1;  // the cells its bounds cover
  bool inGrid;
};

// One collider in one cell, with what the pair scan reads kept together: a crowd's colliders of
// one cell are tested against each other without reaching anything else.
struct CellEntry {
  float minX, minZ, maxX, maxZ, minY, maxY;
  std::int32_t cellX, cellZ;
  std::int32_t firstX, firstZ;  // the collider's lowest cell
  std::uint32_t placed;
  PairTest test;
};

struct Pair {
  std::uint64_t key;
  std::uint32_t first;  // the earlier-joined collider
  std::uint32_t second;
};

struct Contact {
  Handle first;
  Handle second;
  glm::vec3 point;
  bool trigger;
};

// Least significant byte first, skipping the bytes that every key shares: a crowd's first step
// finds all its pairs new, and their keys use few of the 64 bits.
void SortByKey(std::vector<Pair>& pairs, std::vector<Pair>& scratch) {
  const std::size_t count = pairs.size();
  if (count < 64) {
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.key < b.key; });
    return;
  }
  if (scratch.size() < count) scratch.resize(count);
  std::uint32_t histograms[8][256] = {};
  for (const Pair& pair : pairs) {
    for (int digit = 0; digit < 8; ++digit) ++histograms[digit][(pair.key >> (8 * digit)) & 0xFF];
  }
  Pair* from = pairs.data();
  Pair* to = scratch.data();
  for (int digit = 0; digit < 8; ++digit) {
    std::uint32_t* offsets = histograms[digit];
    const int shift = 8 * digit;
    if (offsets[(from[0].key >> shift) & 0xFF] == count) continue;
    std::uint32_t sum = 0;
    for (int bucket = 0; bucket < 256; ++bucket) {
      const std::uint32_t size = offsets[bucket];
      offsets[bucket] = sum;
      sum += size;
    }
    for (std::size_t i = 0; i < count; ++i) to[offsets[(from[i].key >> shift) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != pairs.data()) std::copy(from, from + count, pairs.data());
}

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
  std::vector<PairTest> placed;
  std::vector<PlacedRest> rest;                               // at the places of placed
  std::array<std::uint64_t, Physics::kLayerCount + 1> masks;  // the layer masks of this step
  std::vector<std::uint32_t> large;       // indices into placed of colliders kept out of the grid
  std::vector<CellEntry> entries;         // grouped by cell bucket
  std::vector<std::uint32_t> starts;      // bucket b holds entries [starts[b], starts[b + 1])
  std::vector<std::uint32_t> candidates;  // as many as the fullest bucket holds
  std::uint32_t bucketCount = 0;
  std::vector<Pair> pairs;
  std::vector<Pair> fresh;  // the pairs that did not overlap in the last step
  std::vector<Pair> sortScratch;
  PairSet previous;  // the pairs that overlapped in the last step
  PairSet current;
  std::vector<Contact> contacts;
  std::size_t reservedFor = 0;

  void Reserve(std::size_t colliders);
  void Place(const std::vector<Collider*>& colliders, const std::vector<Owner>& owners,
             const std::array<std::uint64_t, Physics::kLayerCount + 1>& layerMasks, float cellSize);
  void FindPairs();
  void Consider(std::uint32_t a, std::uint32_t b);
  void Consider(const PairTest& pa, const PairTest& pb, std::uint32_t a, std::uint32_t b);
  void CollectNew();
};

void PhysicsWorld::StepState::Reserve(std::size_t colliders) {
  if (colliders <= reservedFor) return;
  reservedFor = std::max(kReservedColliders, 2 * colliders);
  const std::size_t many = kReservedPerCollider * reservedFor;
  placed.reserve(reservedFor);
  rest.reserve(reservedFor);
  large.reserve(64);
  entries.reserve(many);
  candidates.reserve(reservedFor);
  starts.reserve(4 * many + 1);  // buckets: a power of two, at least twice the entries
  pairs.reserve(many);
  fresh.reserve(many);
  sortScratch.reserve(many);
  previous.Reserve(many);
  current.Reserve(many);
  contacts.reserve(reservedFor);
}

void PhysicsWorld::StepState::Place(
    const std::vector<Collider*>& colliders, const std::vector<Owner>& owners,
    const std::array<std::uint64_t, Physics::kLayerCount + 1>& layerMasks, float cellSize) {
  placed.clear();
  rest.clear();
  large.clear();
  masks = layerMasks;
  const float inverseCell = 1.0f / cellSize;
  std::size_t entryCount = 0;
  const std::size_t count = colliders.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) {
      PrefetchCollider(*colliders[i + kPrefetchAhead]);
      owners[i + kPrefetchAhead].object->PrefetchPlacement();
    }
    Collider* collider = colliders[i];
    const WorldShape& shape = kept[i].Update(*collider);
    if (!Finite(shape.min) || !Finite(shape.max)) continue;
    PlacedRest r;
    r.owner = owners[i].object;
    r.collider = collider;
    r.shape = &shape;
    r.x0 = CellOf(shape.min.x, inverseCell);
    r.x1 = CellOf(shape.max.x, inverseCell);
    r.z0 = CellOf(shape.min.z, inverseCell);
    r.z1 = CellOf(shape.max.z, inverseCell);
    const std::int64_t cells = std::int64_t{r.x1 - r.x0 + 1} * (r.z1 - r.z0 + 1);
    r.inGrid = cells <= kMaxCellsPerCollider;
    if (r.inGrid) {
      entryCount += static_cast<std::size_t>(cells);
    } else {
      large.push_back(static_cast<std::uint32_t>(placed.size()));
    }
    placed.push_back({{shape.center, shape.radius, shape.halfSpine},
                      collider->serial_,
                      owners[i].slot,
                      static_cast<std::uint8_t>(LayerSlot(r.owner->layer)),
                      shape.isBox,
                      collider->isTrigger});
    rest.push_back(r);
  }

  // A counting sort of the entries into a table of at least twice as many buckets as entries;
  // different cells may share a bucket, and the pair scan tells them apart.
  bucketCount = 64;
  while (bucketCount < 2 * entryCount) bucketCount *= 2;
  const std::uint32_t mask = bucketCount - 1;
  if (starts.size() < bucketCount + 1) starts.resize(bucketCount + 1);
  std::fill(starts.begin(), starts.begin() + bucketCount + 1, 0u);
  if (entries.size() < entryCount) entries.resize(entryCount);
  for (const PlacedRest& p : rest) {
    if (!p.inGrid) continue;
    for (std::int32_t z = p.z0; z <= p.z1; ++z) {
      for (std::int32_t x = p.x0; x <= p.x1; ++x) ++starts[CellHash(x, z, mask)];
    }
  }
  std::uint32_t sum = 0;
  std::uint32_t fullest = 0;
  for (std::uint32_t bucket = 0; bucket < bucketCount; ++bucket) {
    fullest = std::max(fullest, starts[bucket]);
    sum += starts[bucket];
    starts[bucket] = sum;  // for now, where the bucket ends
  }
  starts[bucketCount] = sum;
  if (candidates.size() < fullest) candidates.resize(fullest);
  for (std::uint32_t index = 0; index < rest.size(); ++index) {
    const PlacedRest& p = rest[index];
    if (!p.inGrid) continue;
    const WorldShape& shape = *p.shape;
    CellEntry entry{shape.min.x, shape.min.z, shape.max.x, shape.max.z, shape.min.y, shape.max.y,
                    0,           0,           p.x0,        p.z0,        index,       placed[index]};
    for (entry.cellZ = p.z0; entry.cellZ <= p.z1; ++entry.cellZ) {
      for (entry.cellX = p.x0; entry.cellX <= p.x1; ++entry.cellX) {
        entries[--starts[CellHash(entry.cellX, entry.cellZ, mask)]] = entry;
      }
    }
  }
}

void PhysicsWorld::StepState::Consider(std::uint32_t a, std::uint32_t b) {
  Consider(placed[a], placed[b], a, b);
}

void PhysicsWorld::StepState::Consider(const PairTest& pa, const PairTest& pb, std::uint32_t a,
                                       std::uint32_t b) {
  if (pa.owner == pb.owner || ((masks[pa.layerSlot] >> pb.layerSlot) & 1u) == 0) return;
  if (pa.isBox || pb.isBox) {
    if (!Overlap(*rest[a].shape, *rest[b].shape)) return;
  } else if (!RoundsOverlap(pa.round, pb.round)) {
    return;
  }
  if (pa.serial < pb.serial) {
    pairs.push_back({PairKey(pa.serial, pb.serial), a, b});
  } else {
    pairs.push_back({PairKey(pb.serial, pa.serial), b, a});
  }
}

void PhysicsWorld::StepState::FindPairs() {
  pairs.clear();
  std::uint32_t* meeting = candidates.data();
  for (std::uint32_t bucket = 0; bucket < bucketCount; ++bucket) {
    const std::uint32_t end = starts[bucket + 1];
    for (std::uint32_t i = starts[bucket]; i + 1 < end; ++i) {
      const CellEntry& a = entries[i];
      // Most neighbours in a cell miss each other, unpredictably: the test across the ground
      // writes every neighbour and keeps those that pass, so that it needs no branch. The rest of
      // the bounds, and whether the bucket's entry is of the same cell, which both nearly always
      // pass, are asked only of those.
      std::uint32_t count = 0;
      for (std::uint32_t j = i + 1; j < end; ++j) {
        const CellEntry& b = entries[j];
        const bool meet =
            (b.minX <= a.maxX) & (b.maxX >= a.minX) & (b.minZ <= a.maxZ) & (b.maxZ >= a.minZ);
        meeting[count] = j;
        count += meet ? 1u : 0u;
      }
      for (std::uint32_t k = 0; k < count; ++k) {
        const CellEntry& b = entries[meeting[k]];
        if (b.minY > a.maxY || b.maxY < a.minY || b.cellX != a.cellX || b.cellZ != a.cellZ) {
          continue;
        }
        // Two colliders that share several cells meet in each; only the lowest of those counts.
        if (std::max(a.firstX, b.firstX) != a.cellX || std::max(a.firstZ, b.firstZ) != a.cellZ) {
          continue;
        }
        Consider(a.test, b.test, a.placed, b.placed);
      }
    }
  }
  for (std::size_t k = 0; k < large.size(); ++k) {
    const std::uint32_t big = large[k];
    const WorldShape& shape = *rest[big].shape;
    for (std::uint32_t other = 0; other < rest.size(); ++other) {
      // Two large colliders meet once, when the scan reaches the later of them.
      if (other == big || (!rest[other].inGrid && other > big)) continue;
      const WorldShape& near = *rest[other].shape;
      if (near.min.x > shape.max.x || near.max.x < shape.min.x || near.min.z > shape.max.z ||
          near.max.z < shape.min.z || near.min.y > shape.max.y || near.max.y < shape.min.y) {
        continue;
      }
      Consider(big, other);
    }
  }
}

void PhysicsWorld::StepState::CollectNew() {
  current.Reset(pairs.size());
  fresh.clear();
  // A pair's slots lie anywhere in the two tables: the walk asks for them a few pairs ahead.
  const std::size_t count = pairs.size();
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
  SortByKey(fresh, sortScratch);
  for (const Pair& pair : fresh) {
    const PlacedRest& first = rest[pair.first];
    const PlacedRest& second = rest[pair.second];
    Contact contact{first.collider->GetHandle(), second.collider->GetHandle(), glm::vec3(0.0f),
                    placed[pair.first].trigger || placed[pair.second].trigger};
    Overlap(*first.shape, *second.shape, &contact.point);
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

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<StepState>()) {
  colliders_.reserve(kReservedColliders);
  owners_.reserve(kReservedColliders);
  state_->kept.reserve(kReservedColliders);
  // Before any step: the first step of a scene comes after its load.
  state_->Reserve(1);
  layerMasks_.fill(~std::uint64_t{0});
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
  if (collider.registryIndex_ >= 0) return;
  collider.registryIndex_ = static_cast<std::int32_t>(colliders_.size());
  collider.serial_ = nextSerial_++;
  colliders_.push_back(&collider);
  owners_.push_back({&collider.Owner(), collider.Owner().GetHandle().index});
  state_->kept.emplace_back();
}

void PhysicsWorld::Remove(Collider& collider) {
  const std::int32_t index = collider.registryIndex_;
  ENGINE_ASSERT(index < 0 || (static_cast<std::size_t>(index) < colliders_.size() &&
                              colliders_[index] == &collider));
  if (index < 0 || static_cast<std::size_t>(index) >= colliders_.size() ||
      colliders_[index] != &collider) {
    return;
  }
  colliders_[index] = colliders_.back();
  colliders_[index]->registryIndex_ = index;
  colliders_.pop_back();
  owners_[index] = owners_.back();
  owners_.pop_back();
  state_->kept[index] = state_->kept.back();
  state_->kept.pop_back();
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
  state_->Place(colliders_, owners_, layerMasks_, cellSize_);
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
    if (collider->Owner().layer == kIgnoreRaycastLayer) continue;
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
