#include "bot/StrokePlan.h"

#include "battle/DrawableObject.h"
#include "bot/LineArea.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UILayout.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kScreenMargin = 4.0f;  // pixels the finger keeps from the view's edges
// How far past a chain point the finger goes, in links, so that the drag there is sure to come.
constexpr float kOvershoot = 0.01f;
// Storage made up front so that steady play never reaches the heap; a soldier cap beyond what
// the stroke can hold gives a shorter line.
constexpr std::size_t kMostStrokePoints = 1024;

}  // namespace

StrokePlan::StrokePlan(engine::Engine& engine) : engine_(engine) {
  soldierPoints_.reserve(kMostStrokePoints);
  stroke_.reserve(kMostStrokePoints);
}

void StrokePlan::PressOnly(glm::vec2 pixel) {
  stroke_.clear();
  stroke_.push_back(pixel);
}

// A little past the point, in the way the finger came.
glm::vec2 StrokePlan::Along(float links) const {
  const auto next = std::min(stroke_.size() - 1, static_cast<std::size_t>(std::ceil(links)));
  if (next == 0) return stroke_.front();
  const glm::vec2 from = stroke_[next - 1];
  const glm::vec2 to = stroke_[next];
  return from + (to - from) * (links - static_cast<float>(next - 1) + kOvershoot);
}

// The drawing surface's rule, followed as a finger meets it: the touch point always records a
// soldier, later points every drawingVariator-th one, until the cap; a drag past the cap ends
// the line. A person lifts the finger once the line has crossed the track, so a high cap's line
// ends after `mostLinks` links: planned to the cap, it would take so long to draw that every
// enemy would have passed before it was done.
void StrokePlan::CountSoldierPoints(int cap, int drawingVariator, int mostLinks) {
  soldierPoints_.clear();
  if (cap >= 2) soldierPoints_.push_back(1);
  for (int n = 2; (n - 1) / drawingVariator < cap; ++n) {
    if (static_cast<std::size_t>(n) > kMostStrokePoints || n - 1 > mostLinks) break;
    if (n % drawingVariator == 0 && n / drawingVariator < cap) soldierPoints_.push_back(n);
  }
}

// The columns, left to right, each walked up or down in turn so the finger never doubles back.
// When the press would land where it cannot, the same line is drawn from its other end.
bool StrokePlan::PlanThrough(const std::vector<Column>& columns, float z, glm::vec2 aimError,
                             const engine::Camera& camera, const DrawableObject& surface,
                             int& placed) {
  placed = StrokeThroughColumns(columns, z, aimError, camera, false);
  if (!Fits(camera, surface)) {
    placed = StrokeThroughColumns(columns, z, aimError, camera, true);
    if (!Fits(camera, surface)) return false;
  }
  ExtendWithSpareSoldiers(camera, surface);
  return true;
}

// Soldiers left over go on the way the line was going, as far as the drawing surface goes, so
// that the whole cap takes the field.
void StrokePlan::ExtendWithSpareSoldiers(const engine::Camera& camera,
                                         const DrawableObject& surface) {
  if (stroke_.size() < 2 || soldierPoints_.empty()) return;
  const glm::vec2 direction = glm::normalize(stroke_.back() - stroke_[stroke_.size() - 2]);
  const auto points = static_cast<std::size_t>(soldierPoints_.back());
  while (stroke_.size() < points && stroke_.size() < stroke_.capacity()) {
    const glm::vec2 next = stroke_.back() + direction * DragStep();
    if (!OnSurface(next, camera, surface)) return;
    stroke_.push_back(next);
  }
}

// Soldiers sent at one column stand kColumnStep apart up the track; between them, and between
// columns, the chain goes to the next slot as straight as its links allow, and a soldier that
// falls on the way before the slot is reached is spent on the way. Counts the slots it reached.
int StrokePlan::StrokeThroughColumns(const std::vector<Column>& columns, float z,
                                     glm::vec2 aimError, const engine::Camera& camera,
                                     bool fromRight) {
  stroke_.clear();
  std::size_t soldier = 0;
  int placed = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& column = columns[fromRight ? columns.size() - 1 - i : i];
    for (int j = 0; j < column.slots; ++j) {
      const int step = i % 2 == 0 ? j : column.slots - 1 - j;
      const glm::vec3 slot{column.x + aimError.x, 0.0f,
                           z + aimError.y + kColumnStep * static_cast<float>(step)};
      if (!LandSoldier(Pixel(camera, slot), soldier)) return placed;
      ++placed;
    }
  }
  return placed;
}

// Chains on to `target` with the links of the next soldiers until one of them stands on it;
// false when the line's soldiers run out first.
bool StrokePlan::LandSoldier(glm::vec2 target, std::size_t& soldier) {
  if (stroke_.empty()) {
    stroke_.push_back(target);
    ++soldier;
    return true;
  }
  while (soldier < soldierPoints_.size()) {
    const int links = soldierPoints_[soldier] - soldierPoints_[soldier - 1];
    const bool reached =
        glm::length(target - stroke_.back()) <= DragStep() * static_cast<float>(links) + kOvershoot;
    ChainTo(target, links);
    ++soldier;
    if (reached) return true;
  }
  return false;
}

// `links` drag steps that end on `target` when it is near enough, else as near it as they get.
// Nearer than that, the chain bends out sideways as a tent of two straight runs meeting at its
// apex, which stands where the runs' lengths meet.
void StrokePlan::ChainTo(glm::vec2 target, int links) {
  const float step = DragStep();
  const glm::vec2 gap = target - stroke_.back();
  const float distance = glm::length(gap);
  const glm::vec2 along = distance > 1.0e-4f ? gap / distance : glm::vec2(1.0f, 0.0f);
  if (links <= 1 || distance >= step * static_cast<float>(links)) {
    StraightChain(along, links);
    return;
  }
  const int first = links / 2;
  const int second = links - first;
  const float r1 = step * static_cast<float>(first);
  const float r2 = step * static_cast<float>(second);
  if (r2 - r1 > distance) {
    // An odd number of links over less than one: one sideways first leaves an even number.
    StraightChain({-along.y, along.x}, 1);
    ChainTo(target, links - 1);
    return;
  }
  const float a = (r1 * r1 - r2 * r2 + distance * distance) / (2.0f * distance);
  const float h = std::sqrt(std::max(r1 * r1 - a * a, 0.0f));
  const glm::vec2 apex = stroke_.back() + along * a + glm::vec2(-along.y, along.x) * h;
  StraightChain(glm::normalize(apex - stroke_.back()), first);
  StraightChain(glm::normalize(target - stroke_.back()), second);
}

void StrokePlan::StraightChain(glm::vec2 direction, int links) {
  const float step = DragStep();
  for (int n = 0; n < links && stroke_.size() < stroke_.capacity(); ++n) {
    stroke_.push_back(stroke_.back() + direction * step);
  }
}

// A line straight across the track from `halfWidth` left of its middle, as long as a full line's
// links make it, and no longer than it takes to reach the track's far edge.
void StrokePlan::PlanAcross(float z, float halfWidth, const engine::Camera& camera) {
  stroke_.clear();
  const glm::vec2 from = Pixel(camera, {-halfWidth, 0.0f, z});
  const glm::vec2 to = Pixel(camera, {halfWidth, 0.0f, z});
  stroke_.push_back(from);
  const int full = soldierPoints_.empty() ? 1 : std::max(soldierPoints_.back() - 1, 1);
  StraightChain(glm::normalize(to - from), std::min(full, LinksBetween(-halfWidth, z, camera)));
}

// The drag steps of a line straight across the track at `z`, from `x` to the track's right edge.
int StrokePlan::LinksBetween(float x, float z, const engine::Camera& camera) const {
  const float across =
      glm::length(Pixel(camera, {line_area::kHalfWidth, 0.0f, z}) - Pixel(camera, {x, 0.0f, z}));
  return std::max(static_cast<int>(across / DragStep()), 1);
}

float StrokePlan::DragStep() const {
  return engine::PointerEvents::kDragStep * engine_.GetViewport().size.y;
}

glm::vec2 StrokePlan::Pixel(const engine::Camera& camera, glm::vec3 world) const {
  return glm::vec2(camera.WorldToScreenPoint(world, engine_.GetViewport().size));
}

bool StrokePlan::OnSurface(glm::vec2 pixel, const engine::Camera& camera,
                           const DrawableObject& surface) const {
  const engine::Viewport& viewport = engine_.GetViewport();
  if (pixel.x < kScreenMargin || pixel.y < kScreenMargin ||
      pixel.x > viewport.size.x - kScreenMargin || pixel.y > viewport.size.y - kScreenMargin) {
    return false;
  }
  engine::RaycastHit hit;
  return engine::Physics::Raycast(camera.ScreenPointToRay(pixel, viewport.size), hit) &&
         &hit.collider->Owner() == &surface.Owner();
}

// Every point must be on screen and over the drawing surface, which is what gives it a line
// point, and the press must land on the surface itself, not on a label or panel over it.
bool StrokePlan::Fits(const engine::Camera& camera, const DrawableObject& surface) const {
  if (stroke_.empty()) return false;
  for (const glm::vec2& pixel : stroke_) {
    if (!OnSurface(pixel, camera, surface)) return false;
  }
  const engine::Viewport& viewport = engine_.GetViewport();
  const glm::vec2 canvasPoint = viewport.ToCanvas(stroke_.front());
  for (const engine::UIElement& element : engine_.Layout().Elements()) {
    if (element.Contains(canvasPoint)) return false;
  }
  return true;
}
