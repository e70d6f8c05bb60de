// A battle's card pause, which the enemy director holds between its waves: it deals three ability
// cards, freezes the battle, applies the card the player picks and lets the battle resume. The
// director owns the pause's flag and screen objects as its authored fields; the pause works on
// them through the references it is given, and runs its routines on the director.
#pragma once

#include "cards/AbilitiesList.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerEventTrigger.h"

#include <vector>

class ReplaceTemplates;

class CardPause {
 public:
  // What of the director the pause reads and changes.
  struct Director {
    engine::Component& routines;                 // the pause's routines belong to it
    engine::Ref<engine::SceneObject>& screen;    // the card screen, with its presenter
    engine::Ref<engine::SceneObject>& controls;  // the drawing controls, hidden while paused
    bool& waiting;                               // the card screen is open
    float& wavePause;  // scaled seconds between waves, which a card may shorten
  };

  explicit CardPause(Director director) : director_(director) {}
  CardPause(const CardPause&) = delete;
  CardPause& operator=(const CardPause&) = delete;

  // Room for the deals, made as the battle starts rather than at its first card pause.
  void MakeRoom();

  // Dealing. One of the ability's options ranked minStars to maxStars, at random; none when it
  // has none.
  AbilityOptionHandle SelectOptionWithStarsBetween(const AbilityHandle& ability, int minStars,
                                                   int maxStars);
  // Opens the card screen, deals three cards, freezes the battle and ends two game seconds after
  // the battle has resumed.
  engine::Routine RogueCards();
  // A surprise card turns into another ability (a bad one included) at card nb.
  void GetARandomCard(int nb);

  // Choice. A click on a card: pressed and released on it.
  void NoWaitNeeded(const engine::PointerEvent& eventData);
  void checkClickedCard(int nb);
  // The cards not picked play their authored animation.
  void ReduceCardsNotUsed(int nb);
  // Ends the pause: cards back in their first pose, icons gone, time running, controls back.
  void backToGame();

 private:
  ReplaceTemplates* Presenter() const;
  // The end of every card pause, with or without a pick: time runs, the screen goes, the
  // drawing controls come back.
  void ResumeBattle();
  engine::Routine WaitBeforeGame();
  engine::Routine WaitAndCheckAgain(int nb);

  Director director_;
  std::vector<AbilityHandle> candidates_;     // reused by every deal
  std::vector<AbilityOptionHandle> inRange_;  // reused by every option pick
};
