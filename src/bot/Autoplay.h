// The --autoplay bot: it plays the game through the pointer, as a finger would. In each frame's
// input phase it looks at the game (buttons and cards on screen, soldiers and bosses on the
// track) and moves the finger one step: a press, a move or a release. It never calls the game's
// operations, so everything it does reaches the game the way a touch does, and a line it draws
// is refused or cut short by the same rules as a player's. It works on any scene: where there
// is nothing to press or draw on, the finger simply stays up.
//
// What it aims a line at is LineAim's to see, the stroke through it StrokePlan's to plan (a chain
// of drag steps, each one line point), and the card it takes CardChoice's. The expert moves one
// link a frame, lands every point where it planned and picks the depth of its line by the gates
// and walls its soldiers would run through; the novice sweeps the whole chain in about 0.4 s,
// after reacting for about 0.4 s, with its aim off by about a soldier's width, weighs no gate or
// wall, and picks cards at random.
// Its randomness comes from a generator seeded from the game's random source, so a seeded run
// replays the same battle.
#pragma once

#include "bot/BotRandom.h"
#include "bot/BotSkill.h"
#include "bot/LineAim.h"
#include "bot/StrokePlan.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/PointerState.h"
#include "engine/Ref.h"

#include <glm/vec2.hpp>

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
  // Deciding, when the finger is up.
  void Decide();
  bool PressButtonToGoOn();
  bool PickCard();
  void DrawLineIfWorthIt();
  bool PlanWithSpentSoldiers(float z, glm::vec2 aimError, int soldiers, int demand,
                             const engine::Camera& camera, const DrawableObject& surface,
                             int covered);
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
  float SecondsToRun(const GameManager& battle) const;

  // A person's slowness and aim.
  bool ReactedToLineWanted();
  glm::vec2 AimError();

  // The finger.
  void StartStroke();
  void Step(engine::PointerState& pointer);
  bool CardScreenShows() const;

  engine::Engine& engine_;
  double lastLook_ = -1.0e9;                     // real time of the last look
  engine::Ref<engine::SceneObject> goOnButton_;  // on screen at the last look
  engine::Ref<EnemyDraw> director_;
  engine::Ref<DrawableObject> surface_;
  engine::Ref<engine::Camera> camera_;

  LineAim aim_;
  StrokePlan stroke_;

  BotSkill skill_;
  BotRandom random_;
  double lineWantedSince_ = -1.0;  // real time a line became worth drawing, or below 0
  double lineReactionSec_ = 0.0;   // how long this one takes to be seen
  bool lineWanted_ = false;        // at this look
  int strokeFrame_ = 0;            // frames of the stroke so far; the press is frame 0
  float linksPerFrame_ = 1.0f;
  bool stroking_ = false;
  engine::Handle noticed_;  // what the bot is about to press
  double noticedAt_ = 0.0;  // real time it came into sight
};
