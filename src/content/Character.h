// A character figure that wears the shop's skins: its head and limbs, its own body
// ("OriginalBody"), and the slots "Head", "Body" and "Weapon" holding every piece on sale as
// children, in the order the shop numbers them. SkinningChara on the figure shows the worn ones.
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

// Dresses `figure`: its mesh (a renderer is added when it has none) becomes the head and limbs,
// painted `colour` unless it has a material already, and the torso in the same paint, the slots
// and their pieces are added as children, all pieces hidden.
SkinningChara& Character(engine::SceneObject& figure, glm::vec4 colour);

}  // namespace content
