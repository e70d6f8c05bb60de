// The stroke the bot's finger draws, planned in view pixels. The game takes one line point each
// time the finger has travelled one drag step of the view's height, so a stroke is a chain of
// links exactly one drag step long from the press, and a soldier stands on every link that
// records one. A stroke is planned through the columns of its targets, or straight across the
// track; a button's press is a stroke of its press alone.
#pragma once

#include "bot/LineAim.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

class DrawableObject;

namespace engine {
class Camera;
class Engine;
}  // namespace engine

class StrokePlan {
 public:
  // Soldiers sent at one target stand in a column along the track, about this far apart (one
  // soldier's share of drag steps).
  static constexpr float kColumnStep = 0.6f;

  // Plans for the view of the game that `engine` runs; the engine must outlive it.
  explicit StrokePlan(engine::Engine& engine);

  // The press and one point per drag step, in view pixels.
  const std::vector<glm::vec2>& Points() const { return stroke_; }
  // 1-based line points that record a soldier.
  const std::vector<int>& SoldierPoints() const { return soldierPoints_; }
  // Where the finger stands `links` drag steps along the stroke.
  glm::vec2 Along(float links) const;

  void PressOnly(glm::vec2 pixel);
  void CountSoldierPoints(int cap, int drawingVariator, int mostLinks);
  // A line through `columns` at `z`; false when it does not fit. Counts the slots the chain
  // reaches in `placed`.
  bool PlanThrough(const std::vector<Column>& columns, float z, glm::vec2 aimError,
                   const engine::Camera& camera, const DrawableObject& surface, int& placed);
  void PlanAcross(float z, float halfWidth, const engine::Camera& camera);
  // Whether the planned stroke can be drawn as planned; the layout has been built for this frame.
  bool Fits(const engine::Camera& camera, const DrawableObject& surface) const;
  int LinksBetween(float x, float z, const engine::Camera& camera) const;

 private:
  int StrokeThroughColumns(const std::vector<Column>& columns, float z, glm::vec2 aimError,
                           const engine::Camera& camera, bool fromRight);
  bool LandSoldier(glm::vec2 target, std::size_t& soldier);
  void ChainTo(glm::vec2 target, int links);
  void StraightChain(glm::vec2 direction, int links);
  void ExtendWithSpareSoldiers(const engine::Camera& camera, const DrawableObject& surface);
  bool OnSurface(glm::vec2 pixel, const engine::Camera& camera,
                 const DrawableObject& surface) const;
  float DragStep() const;
  glm::vec2 Pixel(const engine::Camera& camera, glm::vec3 world) const;

  engine::Engine& engine_;
  std::vector<int> soldierPoints_;
  std::vector<glm::vec2> stroke_;
};
