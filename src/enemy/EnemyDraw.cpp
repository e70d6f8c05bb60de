#include "enemy/EnemyDraw.h"

#include "battle/GameManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "meta/ProgressKeys.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::size_t kReservedDistances = 256;
constexpr std::size_t kReservedWaves = 64;
// A trace has a point per unit of its route; routes run across the enemy half.
constexpr std::size_t kReservedTracePoints = 256;
}  // namespace

void EnemyDraw::OnFirstFrame() {
  _line = Owner().GetComponent<engine::PolylineRenderer>();
  if (_line) {
    _line->SetPointCount(0);
    _line->points.reserve(kReservedTracePoints);
  }
  randUsed.clear();
  randUsed.reserve(kReservedWaves);
  distances_.reserve(kReservedDistances);
  cards_.MakeRoom();
  const bool tutorial = progress::kLevel.Read() == 1;
  scheduledWaves_ = tutorial ? maxWaves / 2 : maxWaves;
  StartRoutine(tutorial ? drawTuto() : draw());
}

// Scans the history backwards, so each route is ranked by the index of its latest use, and the
// lowest wins. With history 2, 0, 1, 2 the latest uses are 1, 2 and 3 for routes 0, 1 and 2, so
// route 0 is chosen.
int EnemyDraw::LeastRecentlyUsedPath(int count) const {
  int oldest = 0;
  std::size_t oldestUse = randUsed.size();
  for (int path = 0; path < count; ++path) {
    const auto lastUse = std::find(randUsed.rbegin(), randUsed.rend(), path);
    const std::size_t use =
        lastUse == randUsed.rend() ? 0 : static_cast<std::size_t>(randUsed.rend() - lastUse - 1);
    if (use < oldestUse) {
      oldestUse = use;
      oldest = path;
    }
  }
  return oldest;
}

void EnemyDraw::SetPath() {
  GameManager* battle = GameManager::instance.Get();
  const int count = battle ? static_cast<int>(battle->paths.size()) : 0;
  if (count == 0) {
    _creator = nullptr;
    if (!reportedNoPaths_) {
      engine::Log(engine::LogLevel::Warning, "level ", progress::kLevel.Read(),
                  " has no enemy routes; its waves bring no enemies");
      reportedNoPaths_ = true;
    }
    return;
  }
  const auto used = [this](int path) {
    return std::find(randUsed.begin(), randUsed.end(), path) != randUsed.end();
  };
  bool allUsed = true;
  for (int path = 0; path < count && allUsed; ++path) allUsed = used(path);
  int chosen;
  if (allUsed) {
    // Reusing routes keeps a long battle going instead of drawing for a free one for ever.
    chosen = LeastRecentlyUsedPath(count);
  } else {
    do {
      chosen = engine::Random::Range(0, count);
    } while (used(chosen));
  }
  randUsed.push_back(chosen);
  _creator = battle->paths[static_cast<std::size_t>(chosen)];
}

void EnemyDraw::EnemyDistances(float length, int enemies, std::vector<float>& distances) {
  distances.clear();
  // A short route gets one enemy per whole unit, possibly fewer than asked: length 3.5 with 5
  // enemies gives 0, 1, 2, 3.
  if (length <= static_cast<float>(enemies)) {
    for (int j = 0; length > static_cast<float>(j); ++j) distances.push_back(static_cast<float>(j));
    return;
  }
  if (enemies < 1) return;
  const float step = length / static_cast<float>(enemies);
  for (int j = 0; j < enemies; ++j) {
    // Whole units, the halves going to the even one: 2.5 gives 2, 7.5 gives 8.
    distances.push_back(std::nearbyint(step * static_cast<float>(j)));
  }
}

engine::Routine EnemyDraw::DrawLine() {
  SetPath();
  GameManager* battle = GameManager::instance.Get();
  if (!_creator || battle == nullptr) co_return;

  const float traced = _creator->Length();
  for (int i = 0; traced > static_cast<float>(i); ++i) {
    if (_line) _line->AddPoint(_creator->PointAt(static_cast<float>(i)));
    co_await engine::WaitSeconds{drawWaitSec};
  }

  const int enemies = progress::kLevel.Read() + battle->baseRef;
  if (!_creator) co_return;
  EnemyDistances(_creator->Length(), enemies, distances_);
  for (float distance : distances_) battle->SetEnemyPos(_creator->PointAt(distance));
  battle->SetEnemy();
}
