// A character figure that wears the shop's skins: its head and limbs, its own body
// ("OriginalBody"), and the slots "Head", "Body" and "Weapon" holding pieces on sale as children.
// The shop's preview carries every piece, in the order the shop numbers them, and SkinningChara
// shows the worn or tried ones; a soldier wears only what it is dressed in as its template is
// built, merged into its figure's mesh, since a crowd of thousands would otherwise copy objects
// for every part.
#pragma once

#include "content/procedural/Meshes.h"
#include "engine/SceneObject.h"
#include "meta/SkinningChara.h"

#include <glm/vec4.hpp>

#include <array>
#include <vector>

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
// The look of a character wearing `outfit` for good, as the parts of one mesh: its head and
// limbs painted `colour` and striding, its own body unless the worn body piece replaces it, its
// eyes, and the worn pieces in their paints, each placed where `Character` places it. A crowd
// draws it in one instanced call, where the preview's objects would cost a draw each.
std::vector<procedural::MeshPart> DressedFigureParts(glm::vec4 colour, const Outfit& outfit);

}  // namespace content
