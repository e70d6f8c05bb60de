// The card screen: shows the three dealt abilities as cards (background, icon, stars,
// description), makes them clickable or not, and turns a surprise card over to reveal what it
// became. It only presents; the enemy director deals and applies the cards.
#pragma once

#include "cards/AbilitiesList.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/UIRect.h"

#include <functional>
#include <vector>

class ReplaceTemplates : public engine::Component {
  ENGINE_COMPONENT(ReplaceTemplates)
 public:
  // Where a card's parts are among its children.
  static constexpr std::size_t kBackground = 0;
  static constexpr std::size_t kIconHolder = 1;  // its first child stays; icons go after it
  static constexpr std::size_t kStars = 4;
  static constexpr std::size_t kNegativeStars = 5;  // for types that begin with "-"
  static constexpr std::size_t kDescription = 6;
  static constexpr std::size_t kDescriptionRoom = 128;  // characters, past the longest in the file

  std::vector<AbilityHandle> selectedAbilities;         // entry i is shown on card i
  std::vector<AbilityOptionHandle> selectedOptions;     // parallel to selectedAbilities
  std::vector<engine::Ref<engine::SceneObject>> cards;  // named "0", "1", "2" after their place
  engine::Ref<engine::SceneObject> content;             // shown once cards have been dealt
  std::vector<engine::Ref<engine::SceneObject>> icons;  // the icons of the last update
  ENGINE_FIELDS(selectedAbilities, selectedOptions, cards, content, icons)

  // Room for the lists of a deal and for the longest description. The director asks for it as
  // the battle starts: the screen itself may first open long after, in the middle of play.
  void MakeRoom();
  // Rebuilds every card from the dealt lists. A reveal (isASurprise) keeps every card unclickable
  // and gives only card nb a new icon.
  void UpdateCards(bool isASurprise, int nb);
  // Turns card nb edge-on, shows its new ability and turns it back: two real seconds.
  void UpdateSurpriseCard(int nb);
  // A reveal switches every card's trigger off; otherwise every card becomes clickable.
  void activateTrigger(bool isASurprise);

  engine::Routine RotateAndContinue(engine::Ref<engine::UIRect> obj, float targetRotation,
                                    float duration, std::function<void()> callback);
  // Turns obj about its vertical axis to targetRotation degrees, linearly in real time, so it
  // moves while the battle is frozen.
  engine::Routine RotateObject(engine::Ref<engine::UIRect> obj, float targetRotation,
                               float duration);

 private:
  void ShowCard(engine::SceneObject& card, std::size_t i, bool withIcon);
  void ShowIcon(engine::SceneObject& holder, const Ability& ability);
  static void ShowStars(engine::SceneObject& card, const Ability& ability, int stars);
};
