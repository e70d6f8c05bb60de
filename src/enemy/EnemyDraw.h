// The enemy director: for every wave it picks one of the level's routes, traces it on the ground
// as a growing line (one point per unit of its length), then turns it into the wave's enemy
// positions and hands them to the battle's spawning. Between waves it holds the card pauses: it
// deals three ability cards, freezes the battle and applies the card the player picks; its card
// operations are the card pause's, which it owns.
#pragma once

#include "cards/AbilitiesList.h"
#include "cards/CardPause.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RoutePath.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/TextLabel.h"

#include <vector>

class EnemyDraw : public engine::Component {
  ENGINE_COMPONENT(EnemyDraw)
 public:
  engine::Ref<engine::RoutePath> _creator;      // the route of the wave being drawn
  engine::Ref<engine::PolylineRenderer> _line;  // this object's own line
  float drawWaitSec = 0.0f;                     // scaled seconds after each traced point
  int wave = 0;
  std::vector<int> randUsed;  // routes used so far, in order
  engine::Ref<engine::SceneObject> AbilitiesScreen;
  engine::Ref<engine::SceneObject> EndScreen;
  engine::Ref<engine::SceneObject> UISlider;
  engine::Ref<engine::TextLabel> textWaves;
  int maxWaves = 10;
  float drawFrequency = 0.0f;  // scaled seconds between a wave's trace and the next wave
  bool haveToWait = false;     // the card screen is open
  engine::Ref<engine::SceneObject> smokeBoss;
  engine::Ref<engine::SceneObject> smokeHalfBoss;
  engine::Ref<engine::SceneObject> toUnlock;
  engine::Ref<engine::SceneObject> toLockA;
  engine::Ref<engine::SceneObject> toLockB;
  ENGINE_FIELDS(_creator, _line, drawWaitSec, wave, randUsed, AbilitiesScreen, EndScreen, UISlider,
                textWaves, maxWaves, drawFrequency, haveToWait, smokeBoss, smokeHalfBoss, toUnlock,
                toLockA, toLockB)

  void OnFirstFrame() override;
  // How many waves the schedule of this battle has, bosses included (the first level's is half
  // as long); 0 until the schedule has started.
  int ScheduledWaves() const { return scheduledWaves_; }

  // Chooses the next wave's route: one not used yet in this battle, at random; once every route
  // has served, the one that has waited longest.
  void SetPath();
  // Traces the chosen route and hands the wave's positions over; ends before the enemies appear.
  engine::Routine DrawLine();

  // Where the enemies of a route of length `length` stand: at these distances along it.
  static void EnemyDistances(float length, int enemies, std::vector<float>& distances);

  // The card pause's operations (cards/CardPause.h). A press on a card is bound to each card's
  // pointer trigger as NoWaitNeeded.
  AbilityOptionHandle SelectOptionWithStarsBetween(const AbilityHandle& ability, int minStars,
                                                   int maxStars) {
    return cards_.SelectOptionWithStarsBetween(ability, minStars, maxStars);
  }
  engine::Routine RogueCards() { return cards_.RogueCards(); }
  void GetARandomCard(int nb) { cards_.GetARandomCard(nb); }
  void NoWaitNeeded(const engine::PointerEvent& eventData) { cards_.NoWaitNeeded(eventData); }
  void checkClickedCard(int nb) { cards_.checkClickedCard(nb); }
  void ReduceCardsNotUsed(int nb) { cards_.ReduceCardsNotUsed(nb); }
  void backToGame() { cards_.backToGame(); }

 private:
  // The wave schedule: the whole battle, and the first level's shorter one that waits for the
  // player's first touch and ends with the half-way boss.
  engine::Routine draw();
  engine::Routine drawTuto();
  engine::Routine WaitForMove();
  engine::Routine FirstWaves();
  engine::Routine HalfBoss();
  engine::Routine NextWaves();
  engine::Routine FinalBoss();
  // Opens a wave or a boss: counts it, shows its number and plays the wave sound.
  void WaveIncrease();
  // A won battle: gems, the reward and the win screen, unless the battle was lost first.
  void CheckEndScreen();
  // Presentation of the final boss going down: slow motion and a jolt of the view.
  void ShowFinalBossFall();
  engine::Routine LineWavesUpTo(int lastWave);
  engine::Routine Boss(bool isFinalBoss, float size, engine::Ref<engine::SceneObject> smoke);
  int LeastRecentlyUsedPath(int count) const;

  std::vector<float> distances_;  // reused by every wave
  bool reportedNoPaths_ = false;
  int scheduledWaves_ = 0;
  CardPause cards_{{*this, AbilitiesScreen, UISlider, haveToWait, drawFrequency}};
};
