// The --autoplay bot: it plays the game through the pointer, as a finger would. In each frame's
// input phase it looks at the game (buttons and cards on screen, soldiers and bosses on the
// track) and moves the finger one step: a press, a move or a release. It never calls the game's
// operations, so everything it does reaches the game the way a touch does, and a line it draws
// is refused or cut short by the same rules as a player's. It works on any scene: where there
// is nothing to press or draw on, the finger simply stays up.
//
// The game takes one line point each time the finger has travelled one drag step of the view's
// height, so a stroke is planned in view pixels as a chain of links exactly one drag step long,
// and a soldier stands on every link that records one. The expert moves one link a frame, lands
// every point where it planned and picks the depth of its line by the gates and walls its
// soldiers would run through; the novice sweeps the whole chain in about 0.4 s, after reacting
// for about 0.4 s, with its aim off by about a soldier's width, weighs no gate or wall, and picks
// cards at random.
// Its randomness comes from a generator seeded from the game's random source, so a seeded run
// replays the same battle.
#pragma once

#include "bot/BotSkill.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/PointerState.h"
#include "engine/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <random>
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
  explicit Autoplay(engine::Engine& engine, BotSkill skill = BotSkill::expert);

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
  // A gate or a wall on the track: a soldier running into its width is copied by a good gate,
  // and lost to a bad one or a wall.
  struct Hazard {
    float x, z;
    float halfWidth;
    bool good;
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
  void SeeHazard(const engine::SceneObject& object);
  int LineScore(float z, float soldierReach, const GameManager& battle) const;
  float SoldierReach(const GameManager& battle) const;

  // Planning a line: the line points that carry soldiers, who they are sent at, and the chain of
  // drag steps through them, in pixels.
  void CountSoldierPoints(int cap, int drawingVariator, int mostLinks);
  void ShareSoldiers(int soldiers);
  void ShapeColumns();
  bool PlanWithSpentSoldiers(float z, glm::vec2 aimError, int soldiers, int demand,
                             const engine::Camera& camera, const DrawableObject& surface,
                             int covered);
  bool PlanLineAt(float z, glm::vec2 aimError, const engine::Camera& camera,
                  const DrawableObject& surface, int& placed);
  int StrokeThroughColumns(float z, glm::vec2 aimError, const engine::Camera& camera,
                           bool fromRight);
  bool LandSoldier(glm::vec2 target, std::size_t& soldier);
  void ChainTo(glm::vec2 target, int links);
  void StraightChain(glm::vec2 direction, int links);
  void PlanAcross(float z, float halfWidth, const engine::Camera& camera);
  int LinksBetween(float x, float z, const engine::Camera& camera) const;
  void ExtendWithSpareSoldiers(const engine::Camera& camera, const DrawableObject& surface);
  bool StrokeFits(const engine::Camera& camera, const DrawableObject& surface);
  bool OnSurface(glm::vec2 pixel, const engine::Camera& camera,
                 const DrawableObject& surface) const;
  float LeadFor(const Target& target, const GameManager& battle) const;
  float DragStep() const;
  glm::vec2 Pixel(const engine::Camera& camera, glm::vec3 world) const;

  // A person's slowness and aim.
  bool ReactedToLineWanted();
  glm::vec2 AimError();
  float Uniform(float min, float max);

  // The finger.
  void StartStroke();
  void Step(engine::PointerState& pointer);
  glm::vec2 AlongStroke(float links) const;
  bool CardScreenShows() const;

  engine::Engine& engine_;
  double lastLook_ = -1.0e9;                     // real time of the last look
  engine::Ref<engine::SceneObject> goOnButton_;  // on screen at the last look
  std::vector<engine::Ref<engine::SceneObject>> bosses_;
  engine::Ref<EnemyDraw> director_;
  engine::Ref<DrawableObject> surface_;
  engine::Ref<engine::Camera> camera_;

  std::vector<Target> targets_;
  std::vector<Hazard> hazards_;  // the expert's only: a novice does not weigh them
  std::vector<Soldier> soldiers_;
  std::vector<Column> columns_;
  std::vector<int> soldierPoints_;  // 1-based line points that record a soldier
  std::vector<glm::vec2> stroke_;   // the press and one point per drag step, in view pixels

  BotSkill skill_;
  std::mt19937 random_;
  double lineWantedSince_ = -1.0;  // real time a line became worth drawing, or below 0
  double lineReactionSec_ = 0.0;   // how long this one takes to be seen
  bool lineWanted_ = false;        // at this look
  int strokeFrame_ = 0;            // frames of the stroke so far; the press is frame 0
  float linksPerFrame_ = 1.0f;
  bool stroking_ = false;
  engine::Handle noticed_;  // what the bot is about to press
  double noticedAt_ = 0.0;  // real time it came into sight
};
