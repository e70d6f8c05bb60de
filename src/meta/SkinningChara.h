// Dresses a character model in the player's skins. Each slot (head, body, weapon) holds its pieces
// as children, all present from the start and shown by their active flag; a piece is known by its
// child index, the number the shop sells and the store keeps (-1: none). Body piece 0 replaces
// the character's own body, body piece 1 is worn over it. Only the shop's preview character takes
// previews, which last while it stays enabled.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class SkinningChara : public engine::Component {
  ENGINE_COMPONENT(SkinningChara)
 public:
  // The body piece that is worn in place of the character's own body, which it hides.
  static constexpr int kReplacingBodyPiece = 0;

  engine::Ref<engine::SceneObject> Head;          // each child is one head piece
  engine::Ref<engine::SceneObject> Body;          // children 0 and 1 are the body pieces
  engine::Ref<engine::SceneObject> Weapon;        // each child is one weapon
  engine::Ref<engine::SceneObject> OriginalBody;  // the character's own body
  bool isSkinShopPage = false;                    // accepts previews
  ENGINE_FIELDS(Head, Body, Weapon, OriginalBody, isSkinShopPage)

  // Equip: show the piece and store it; a negative index takes the slot's piece off.
  void changeHead(int curs);
  void changeWeapon(int curs);
  void changeBody(int curs);
  // Preview on the shop's character: show the piece, store nothing.
  void changeFakeHead(int i);
  void changeFakeWeapon(int i);
  void changeFakeBody(int i);

  // Shows the stored pieces and nothing else.
  void UpdateCharacter();

  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  void cleanChara();
  void putHead();
  void putBody();
  void putWeapon();
  // Shows body piece `piece` (when the slot has it) and the own body unless piece 0 replaces it.
  void ShowBody(int piece);
};
