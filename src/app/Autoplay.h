// The --autoplay bot: it plays the game through the pointer, as a finger would. In each frame's
// input phase it looks at the game (buttons and cards on screen, soldiers and bosses on the
// track) and moves the finger one step: a press, a move or a release. It never calls the game's
// operations, so everything it does reaches the game the way a touch does, and a line it draws
// is refused or cut short by the same rules as a player's. It works on any scene: where there
// is nothing to press or draw on, the finger simply stays up.
#pragma once

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/PointerState.h"
#include "engine/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

class DrawableObject;
class EnemyDraw;
class GameManager;

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class Autoplay {
 public:
  // The bot plays the game that `engine` runs; the engine must outlive it.
  explicit Autoplay(engine::Engine& engine);

  // The input phase of one frame: forgets the last frame's edges, then moves the finger on.
  void Drive(engine::PointerState& pointer);

 private:
  // An enemy or a boss that a line should meet.
  struct Target {
    float x, z;
    float reach;  // a soldier passing nearer than this in x meets it
    float speed;  // world units per second towards the player
    int demand;   // soldiers it takes: 1, or a boss's life
    int slots;    // soldiers the line being planned sends at it
  };
  struct Soldier {
    float x, z;
    bool counted;  // already counted against a target
  };
  // Soldiers of the planned line that share one x, stacked along the track.
  struct Column {
    float x;
    int slots;
  };

  // Deciding, when the finger is up.
  void Decide();
  bool PressButtonToGoOn();
  bool PickCard();
  void DrawLineIfWorthIt();
  // Whether `thing` has been in sight for a person's reaction time; the bot looks at one thing
  // at a time.
  bool Noticed(const engine::Object& thing);
  // Presses the middle of `thing` once it has been noticed.
  void PressWhenNoticed(const engine::SceneObject& thing);
  // The centre of a UI element in view pixels, if it is laid out, faces the view and is on screen.
  bool CentreOnScreen(const engine::SceneObject& object, glm::vec2& pixel);

  // What the bot sees.
  void Look();
  bool AwaitsFirstTouch(const EnemyDraw* director) const;
  void SeeTargets(const GameManager& battle);
  void SeeSoldiers(const GameManager& battle);
  int TargetsCovered();
  float SoldierReach(const GameManager& battle) const;

  // Planning a line: the line points that carry soldiers, who they are sent at, and the path
  // through them, in pixels.
  void CountSoldierPoints(int cap, int drawingVariator);
  void ShareSoldiers(int soldiers);
  void ShapeColumns();
  bool PlanLineAt(float z, const engine::Camera& camera, const DrawableObject& surface);
  void StrokeThroughSlots();
  void PlanAcross(float z, float halfWidth);
  bool StrokeFits(const engine::Camera& camera, const DrawableObject& surface);
  float LeadFor(const Target& target, const GameManager& battle) const;

  // The finger.
  void StartStroke();
  void Step(engine::PointerState& pointer);

  engine::Engine& engine_;
  double lastLook_ = -1.0e9;                     // real time of the last look
  engine::Ref<engine::SceneObject> goOnButton_;  // on screen at the last look
  std::vector<engine::Ref<engine::SceneObject>> bosses_;
  engine::Ref<EnemyDraw> director_;
  engine::Ref<DrawableObject> surface_;
  engine::Ref<engine::Camera> camera_;

  std::vector<Target> targets_;
  std::vector<Soldier> soldiers_;
  std::vector<Column> columns_;
  std::vector<int> soldierPoints_;      // 1-based line points that record a soldier
  std::vector<glm::vec3> slots_;        // where each soldier of the planned line stands
  std::vector<glm::vec3> worldStroke_;  // every line point of the planned line
  std::vector<glm::vec2> stroke_;       // the finger's path in view pixels: press, moves, release

  std::size_t nextPoint_ = 0;  // the step of stroke_ the finger takes next
  bool stroking_ = false;
  engine::Handle noticed_;  // what the bot is about to press
  double noticedAt_ = 0.0;  // real time it came into sight
};
