// What the bot's next line is aimed at: the enemies and bosses it should meet, the soldiers still
// on the track that will meet some of them first, and, for the expert, the gates and walls its
// soldiers would run through. It shares the line's soldiers among the targets and stands them in
// columns, one for each lane of targets.
#pragma once

#include "engine/Ref.h"

#include <vector>

class GameManager;

namespace engine {
class SceneObject;
}  // namespace engine

// Soldiers of the planned line that share one x, stacked along the track.
struct Column {
  float x;
  int slots;
};

// A soldier's reach across its lane, from its collider (a guess when there is no battle).
float SoldierReach(const GameManager* battle);

class LineAim {
 public:
  LineAim();

  // A look at the scene sees the bosses and the hazards afresh: `ForgetTrack`, then `See` for
  // each object. Gates and walls are kept only when `weighsHazards`.
  void ForgetTrack();
  void See(engine::SceneObject& object, bool weighsHazards);

  // Scaled seconds from now until the planned line's soldiers run: the targets walk on meanwhile.
  void SetSecondsToRun(float seconds) { secondsToRun_ = seconds; }
  // Enemies too near the player's end for a line in front of them are left out: no soldier can
  // reach them any more.
  void SeeTargets(const GameManager& battle);
  void SeeSoldiers(const GameManager& battle);

  bool HasTargets() const { return !targets_.empty(); }
  float NearestTargetZ() const;
  // Soldiers it takes to meet every target.
  int Demand() const;
  // How many of the targets' demand the soldiers on the track will meet.
  int TargetsCovered();

  void ShareSoldiers(int soldiers);
  // The highest line from which every target given soldiers is met in time.
  float HighestLineMeetingAll() const;
  void ShapeColumns();
  const std::vector<Column>& Columns() const { return columns_; }
  int TallestColumn() const;
  // How good a line at `z` is for the targets given soldiers; higher is better.
  int LineScore(float z, float soldierReach) const;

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

  void SeeHazard(const engine::SceneObject& object);
  float LeadFor(const Target& target) const;

  std::vector<engine::Ref<engine::SceneObject>> bosses_;
  std::vector<Target> targets_;
  std::vector<Hazard> hazards_;
  std::vector<Soldier> soldiers_;
  std::vector<Column> columns_;
  float secondsToRun_ = 0.0f;
};
