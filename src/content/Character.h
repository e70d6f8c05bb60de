// A character figure that wears the shop's skins: its head and limbs, its own body
// ("OriginalBody"), and the slots "Head", "Body" and "Weapon" holding pieces on sale as children.
// The shop's preview carries every piece, in the order the shop numbers them, and SkinningChara
// shows the worn or tried ones; a soldier carries only what it wears, dressed once as its
// template is built, since a crowd of thousands would otherwise copy the whole wardrobe.
#pragma once

#include "engine/SceneObject.h"
#include "meta/SkinningChara.h"

#include <glm/vec4.hpp>

#include <array>

namespace content {

inline constexpr int kHeadPieces = 5;
inline constexpr int kBodyPieces = 2;  // 0 replaces the own body, 1 is worn over it
inline constexpr int kWeaponPieces = 4;

// What the shop calls each piece, by slot and child index.
inline constexpr std::array<const char*, kHeadPieces> kHeadPieceNames = {
    "Knight Helm", "Wizard Hat", "Bandana", "Viking Helm", "Crown"};
inline constexpr std::array<const char*, kBodyPieces> kBodyPieceNames = {"Gold Armour", "Cape"};
inline constexpr std::array<const char*, kWeaponPieces> kWeaponPieceNames = {"Sword", "Axe",
                                                                             "Spear", "Hammer"};

// The pieces worn in each slot, as the shop numbers them (any other number: none).
struct Outfit {
  int head = -1;
  int body = -1;
  int weapon = -1;
};

// The outfit the progress keeps.
Outfit WornOutfit();

// Makes `figure` the shop's preview: its mesh (a renderer is added when it has none) becomes the
// head and limbs, painted `colour` unless it has a material already, and the torso in the same
// paint, the slots and every piece are added as children, all pieces hidden.
SkinningChara& Character(engine::SceneObject& figure, glm::vec4 colour);
// Makes `figure` a character as `Character` does, wearing `outfit` for good: only the worn pieces
// are added, shown, each in its slot (a slot with nothing worn is left out), and the own body is
// hidden under the body piece that replaces it. It has no SkinningChara.
void DressedCharacter(engine::SceneObject& figure, glm::vec4 colour, const Outfit& outfit);

}  // namespace content
