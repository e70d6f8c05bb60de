#include "meta/SkinningChara.h"
#include "meta/ProgressKeys.h"

#include <cstddef>

namespace {

constexpr int kBodyPieces = 2;

int ChildCount(const engine::SceneObject& slot) { return static_cast<int>(slot.ChildCount()); }

void HideAll(engine::SceneObject& slot) {
  for (std::size_t i = 0; i < slot.ChildCount(); ++i) slot.Child(i)->SetActive(false);
}

// Shows piece `index` alone, when the slot has it.
void ShowOnly(engine::SceneObject& slot, int index) {
  HideAll(slot);
  if (index >= 0 && index < ChildCount(slot))
    slot.Child(static_cast<std::size_t>(index))->SetActive(true);
}

// Equip for a slot with any number of pieces. An index past the last piece is not stored, so the
// next showing puts the stored piece back.
void Equip(engine::SceneObject& slot, int curs, const progress::NumberKey& key) {
  ShowOnly(slot, curs);
  if (curs >= ChildCount(slot)) return;
  key.Write(curs);
}

}  // namespace

void SkinningChara::OnEnabled() { UpdateCharacter(); }
void SkinningChara::OnFirstFrame() { UpdateCharacter(); }
void SkinningChara::OnDisabled() { UpdateCharacter(); }

void SkinningChara::UpdateCharacter() {
  cleanChara();
  putHead();
  putBody();
  putWeapon();
}

void SkinningChara::cleanChara() {
  if (Head) HideAll(*Head);
  if (Body) {
    for (int i = 0; i < kBodyPieces; ++i) {
      if (engine::SceneObject* piece = Body->Child(static_cast<std::size_t>(i))) {
        piece->SetActive(false);
      }
    }
  }
  if (Weapon) HideAll(*Weapon);
}

void SkinningChara::putHead() {
  if (Head) ShowOnly(*Head, progress::kWornHead.Read());
}

void SkinningChara::putWeapon() {
  if (Weapon) ShowOnly(*Weapon, progress::kWornWeapon.Read());
}

void SkinningChara::putBody() { ShowBody(progress::kWornBody.Read()); }

void SkinningChara::ShowBody(int piece) {
  bool replaced = false;
  if (Body) {
    for (int i = 0; i < kBodyPieces; ++i) {
      if (engine::SceneObject* child = Body->Child(static_cast<std::size_t>(i))) {
        child->SetActive(i == piece);
        replaced = replaced || (i == piece && i == kReplacingBodyPiece);
      }
    }
  }
  // The own body follows the piece worn now, not the pieces worn before: a piece worn over it
  // after the replacing one must not leave the character without a body.
  if (OriginalBody) OriginalBody->SetActive(!replaced);
}

void SkinningChara::changeHead(int curs) {
  if (Head) Equip(*Head, curs, progress::kWornHead);
}

void SkinningChara::changeWeapon(int curs) {
  if (Weapon) Equip(*Weapon, curs, progress::kWornWeapon);
}

void SkinningChara::changeBody(int curs) {
  if (!Body) return;
  ShowBody(curs);
  if (curs < ChildCount(*Body)) progress::kWornBody.Write(curs);
}

void SkinningChara::changeFakeHead(int i) {
  if (!isSkinShopPage || !Head || i < 0 || i >= ChildCount(*Head)) return;
  ShowOnly(*Head, i);
}

void SkinningChara::changeFakeWeapon(int i) {
  if (!isSkinShopPage || !Weapon || i < 0 || i >= ChildCount(*Weapon)) return;
  ShowOnly(*Weapon, i);
}

void SkinningChara::changeFakeBody(int i) {
  if (isSkinShopPage) ShowBody(i);
}
