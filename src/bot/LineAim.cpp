#include "bot/LineAim.h"

#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "battle/SoldierTags.h"
#include "bot/LineArea.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "track/MultiplicatorGate.h"
#include "track/ShakeOnCollision.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kOutOfReachX = 6.5f;  // an enemy farther out is off the track
// Targets nearer to each other in x than this share a column.
constexpr float kSameColumn = 0.3f;
// The line is drawn this far in front of where its targets will be once its soldiers run.
constexpr float kLeadMargin = 1.5f;
constexpr float kFallbackRadius = 0.3f;  // a soldier's, when it has no collider to read

// Storage made up front so that steady play never reaches the heap.
constexpr std::size_t kMostTargets = 512;
constexpr std::size_t kMostBosses = 16;
constexpr std::size_t kMostHazards = 64;
constexpr std::size_t kMostSoldiers = 512;

float RadiusOf(const engine::SceneObject& object) {
  const auto* collider = object.GetComponent<engine::CapsuleCollider>();
  return collider != nullptr ? collider->WorldSegment().radius : kFallbackRadius;
}

}  // namespace

float SoldierReach(const GameManager* battle) {
  const auto* pool = battle != nullptr ? battle->PlayerPool() : nullptr;
  if (pool == nullptr || pool->objectPool.empty() || !pool->objectPool.front()) {
    return kFallbackRadius;
  }
  return RadiusOf(*pool->objectPool.front());
}

LineAim::LineAim() {
  bosses_.reserve(kMostBosses);
  hazards_.reserve(kMostHazards);
  targets_.reserve(kMostTargets);
  soldiers_.reserve(kMostSoldiers);
  columns_.reserve(kMostTargets);
}

void LineAim::ForgetTrack() {
  bosses_.clear();
  hazards_.clear();
}

void LineAim::See(engine::SceneObject& object, bool weighsHazards) {
  if (object.tag == tags::kBoss && bosses_.size() < bosses_.capacity()) bosses_.push_back(object);
  if (weighsHazards) SeeHazard(object);
}

void LineAim::SeeHazard(const engine::SceneObject& object) {
  const auto* gate = object.GetComponent<MultiplicatorGate>();
  const auto* wall = object.GetComponent<ShakeOnCollision>();
  const bool liveGate = gate != nullptr && gate->IsLive() && object.ActiveInScene();
  const bool takes =
      (liveGate && (gate->isDeadGate || gate->multiplicator < 0)) ||
      (wall != nullptr && wall->IsLive() && wall->life > 0 && object.ActiveInScene());
  const bool gives = liveGate && gate->isPos && !gate->isDeadGate && gate->multiplicator > 1;
  const auto* box = object.GetComponent<engine::BoxCollider>();
  if (!(takes || gives) || box == nullptr || hazards_.size() == hazards_.capacity()) return;
  const glm::vec3 at = object.Position();
  hazards_.push_back({at.x, at.z, box->size.x * 0.5f, gives});
}

void LineAim::SeeTargets(const GameManager& battle) {
  targets_.clear();
  const float soldierReach = SoldierReach(&battle);
  const auto see = [this, soldierReach](const engine::SceneObject& object, int demand) {
    const auto* enemy = object.GetComponent<Enemy>();
    if (enemy == nullptr || !enemy->IsLive() || targets_.size() == targets_.capacity()) return;
    const glm::vec3 at = object.Position();
    Target target{at.x, at.z, soldierReach + RadiusOf(object), enemy->speed, demand, 0};
    if (std::abs(target.x) > kOutOfReachX) return;
    if (target.z - LeadFor(target) < line_area::kLowestZ) return;
    targets_.push_back(target);
  };
  if (const auto* pool = battle.EnemyPool()) {
    for (const auto& soldier : pool->objectPool) {
      if (soldier && soldier->ActiveInScene()) see(*soldier, 1);
    }
  }
  for (const auto& object : bosses_) {
    // A boss out of life stays on the track until the schedule next looks at it.
    const auto* boss = object ? object->GetComponent<Enemy>() : nullptr;
    if (boss != nullptr && object->ActiveInScene() && boss->life > 0) see(*object, boss->life);
  }
  std::sort(targets_.begin(), targets_.end(),
            [](const Target& a, const Target& b) { return a.z < b.z; });
}

void LineAim::SeeSoldiers(const GameManager& battle) {
  soldiers_.clear();
  const auto* pool = battle.PlayerPool();
  if (pool == nullptr) return;
  for (const auto& soldier : pool->objectPool) {
    if (!soldier || !soldier->ActiveInScene() || soldiers_.size() == soldiers_.capacity()) continue;
    const glm::vec3 at = soldier->Position();
    soldiers_.push_back({at.x, at.z, false});
  }
}

float LineAim::NearestTargetZ() const {
  float nearest = targets_.empty() ? 0.0f : targets_.front().z;
  for (const Target& target : targets_) nearest = std::min(nearest, target.z);
  return nearest;
}

int LineAim::Demand() const {
  int demand = 0;
  for (const Target& target : targets_) demand += target.demand;
  return demand;
}

// Soldiers run straight up the track and enemies straight down it, so a soldier meets the
// targets ahead of it in its own lane; each soldier is counted once, nearest targets first.
int LineAim::TargetsCovered() {
  int covered = 0;
  for (const Target& target : targets_) {
    int needed = target.demand;
    for (Soldier& soldier : soldiers_) {
      if (needed == 0) break;
      if (soldier.counted || soldier.z >= target.z ||
          std::abs(soldier.x - target.x) >= target.reach) {
        continue;
      }
      soldier.counted = true;
      --needed;
      ++covered;
    }
  }
  return covered;
}

// Where the target will be when the line's soldiers start running, and a margin in front of it.
float LineAim::LeadFor(const Target& target) const {
  return target.speed * secondsToRun_ + kLeadMargin;
}

// Nearest targets first, each gets what it takes until the line's soldiers run out; soldiers
// left over go round the chosen targets again, nearest first.
void LineAim::ShareSoldiers(int soldiers) {
  std::sort(targets_.begin(), targets_.end(),
            [](const Target& a, const Target& b) { return a.z < b.z; });
  int left = soldiers;
  std::size_t chosen = 0;
  for (Target& target : targets_) {
    target.slots = std::min(target.demand, left);
    left -= target.slots;
    if (target.slots > 0) ++chosen;
  }
  for (std::size_t i = 0; left > 0 && chosen > 0; i = (i + 1) % chosen, --left) {
    ++targets_[i].slots;
  }
}

float LineAim::HighestLineMeetingAll() const {
  float z = line_area::kHighestZ;
  for (const Target& target : targets_) {
    if (target.slots > 0) z = std::min(z, target.z - LeadFor(target));
  }
  return z;
}

// Targets side by side in x become columns from left to right; targets almost in one lane share
// a column at their mean x.
void LineAim::ShapeColumns() {
  std::sort(targets_.begin(), targets_.end(),
            [](const Target& a, const Target& b) { return a.x < b.x; });
  columns_.clear();
  float laneStart = 0.0f;
  float weightedX = 0.0f;
  for (const Target& target : targets_) {
    if (target.slots == 0) continue;
    if (columns_.empty() || target.x - laneStart >= kSameColumn) {
      columns_.push_back({target.x, 0});
      laneStart = target.x;
      weightedX = 0.0f;
    }
    Column& column = columns_.back();
    weightedX += target.x * static_cast<float>(target.slots);
    column.slots += target.slots;
    column.x = std::clamp(weightedX / static_cast<float>(column.slots), -line_area::kHalfWidth,
                          line_area::kHalfWidth);
  }
}

int LineAim::TallestColumn() const {
  int tallest = 1;
  for (const Column& column : columns_) tallest = std::max(tallest, column.slots);
  return tallest;
}

// For each target, what its soldiers meet on the way from a line at `z`: a good gate counts
// for it; a bad gate or a wall, or a line too far up to meet it in time, far more against it.
int LineAim::LineScore(float z, float soldierReach) const {
  constexpr int kGood = 1;
  constexpr int kBad = -10;
  int score = 0;
  for (const Target& target : targets_) {
    if (target.slots > 0 && target.z - LeadFor(target) < z) score += kBad * target.slots;
  }
  for (const Hazard& hazard : hazards_) {
    if (hazard.z <= z) continue;
    for (const Target& target : targets_) {
      if (target.slots > 0 && hazard.z < target.z &&
          std::abs(target.x - hazard.x) < hazard.halfWidth + soldierReach) {
        score += hazard.good ? kGood * target.slots : kBad * target.slots;
      }
    }
  }
  return score;
}
