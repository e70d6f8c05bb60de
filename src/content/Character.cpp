#include "content/Character.h"

#include "content/Look.h"
#include "content/PieceColours.h"
#include "content/Props.h"
#include "content/procedural/Meshes.h"
#include "engine/render/MeshRenderer.h"
#include "meta/ProgressKeys.h"
#include "meta/SkinningChara.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstddef>

namespace content {
namespace {

using namespace piece;
using props::Part;

constexpr glm::vec4 kEyes{0.05f, 0.05f, 0.1f, 1.0f};
constexpr int kRoundSegments = 12;

// The materials the pieces share, made once per character.
struct Paints {
  engine::MaterialHandle steel = props::Flat("steel", kSteel);
  engine::MaterialHandle darkSteel = props::Flat("dark steel", kDarkSteel);
  engine::MaterialHandle wood = props::Flat("wood", kWood);
  engine::MaterialHandle gold = props::Flat("gold", look::kGold);
  engine::MaterialHandle purple = props::Flat("wizard purple", kWizardPurple);
  engine::MaterialHandle red = props::Flat("bandana red", kBandanaRed);
  engine::MaterialHandle horn = props::Flat("horn", kHornWhite);
  engine::MaterialHandle plume = props::Flat("plume", kPlumeRed);
  engine::MaterialHandle cape = props::Flat("cape", kCapeTeal);
  engine::MaterialHandle jewel = props::Flat("jewel", kJewel);
};

// One piece's parts, hung on the piece's own object.
using PieceParts = void (*)(engine::SceneObject& piece, const Paints& paints);

void KnightHelm(engine::SceneObject& knight, const Paints& paints) {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  Part(knight, Cylinder(0.245f, 0.26f, kRoundSegments), paints.steel, {0.0f, head + 0.03f, 0.0f});
  Part(knight, Sphere(0.245f, 4, kRoundSegments), paints.steel, {0.0f, head + 0.14f, 0.0f});
  Part(knight, Box({0.3f, 0.035f, 0.05f}), paints.darkSteel, {0.0f, head + 0.02f, 0.23f});
  Part(knight, Box({0.05f, 0.16f, 0.28f}), paints.plume, {0.0f, head + 0.36f, -0.02f});
}

void WizardHat(engine::SceneObject& wizard, const Paints& paints) {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  Part(wizard, Cylinder(0.36f, 0.035f, kRoundSegments), paints.purple, {0.0f, head + 0.14f, 0.0f});
  Part(wizard, Cone(0.22f, 0.48f, kRoundSegments), paints.purple, {0.0f, head + 0.39f, 0.0f},
       {0.0f, 0.0f, -12.0f});
  Part(wizard, Cylinder(0.225f, 0.05f, kRoundSegments), paints.gold, {0.0f, head + 0.18f, 0.0f});
}

void Bandana(engine::SceneObject& bandana, const Paints& paints) {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  Part(bandana, Cylinder(0.232f, 0.09f, kRoundSegments), paints.red, {0.0f, head + 0.07f, 0.0f});
  Part(bandana, Box({0.05f, 0.05f, 0.2f}), paints.red, {0.06f, head + 0.0f, -0.3f},
       {20.0f, 15.0f, 0.0f});
  Part(bandana, Box({0.05f, 0.05f, 0.18f}), paints.red, {-0.06f, head - 0.03f, -0.29f},
       {35.0f, -15.0f, 0.0f});
}

void VikingHelm(engine::SceneObject& viking, const Paints& paints) {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  Part(viking, Sphere(0.235f, 5, kRoundSegments), paints.steel, {0.0f, head + 0.14f, 0.0f});
  Part(viking, Cylinder(0.24f, 0.05f, kRoundSegments), paints.gold, {0.0f, head + 0.1f, 0.0f});
  for (const float side : {-1.0f, 1.0f}) {
    Part(viking, Cone(0.06f, 0.26f, 8), paints.horn, {side * 0.3f, head + 0.2f, 0.0f},
         {-side * 40.0f, 0.0f, 0.0f});
  }
}

void Crown(engine::SceneObject& crown, const Paints& paints) {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  Part(crown, Cylinder(0.2f, 0.1f, kRoundSegments), paints.gold, {0.0f, head + 0.22f, 0.0f});
  constexpr int kPoints = 6;
  for (int i = 0; i < kPoints; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kPoints;
    Part(crown, Cone(0.045f, 0.1f, 6), paints.gold,
         {std::sin(angle) * 0.17f, head + 0.31f, std::cos(angle) * 0.17f});
  }
  Part(crown, Sphere(0.04f, 3, 6), paints.jewel, {0.0f, head + 0.22f, 0.2f});
}

void GoldArmour(engine::SceneObject& armour, const Paints& paints) {
  using namespace procedural;
  const float torso = SoldierTorsoCentreY();
  Part(armour, Box({0.38f, 0.34f, 0.26f}), paints.gold, {0.0f, torso, 0.0f});
  Part(armour, Box({0.2f, 0.16f, 0.03f}), paints.steel, {0.0f, torso + 0.02f, 0.135f});
  for (const float side : {-1.0f, 1.0f}) {
    Part(armour, Sphere(0.09f, 4, 8), paints.gold, {side * 0.21f, torso + 0.14f, 0.0f});
  }
}

void Cape(engine::SceneObject& cape, const Paints& paints) {
  using namespace procedural;
  const float torso = SoldierTorsoCentreY();
  Part(cape, Box({0.4f, 0.55f, 0.03f}), paints.cape, {0.0f, torso - 0.04f, -0.16f},
       {-8.0f, 0.0f, 0.0f});
  Part(cape, Box({0.4f, 0.06f, 0.26f}), paints.cape, {0.0f, torso + 0.17f, -0.02f});
  Part(cape, Sphere(0.04f, 3, 6), paints.gold, {0.0f, torso + 0.15f, 0.13f});
}

// Every weapon is held upright in the right hand.
glm::vec3 Hand() { return procedural::SoldierRightHand() + glm::vec3(-0.02f, 0.0f, 0.06f); }

void Sword(engine::SceneObject& sword, const Paints& paints) {
  using namespace procedural;
  const glm::vec3 hand = Hand();
  Part(sword, Box({0.06f, 0.5f, 0.02f}), paints.steel, hand + glm::vec3(0.0f, 0.33f, 0.0f));
  Part(sword, Box({0.2f, 0.035f, 0.06f}), paints.gold, hand + glm::vec3(0.0f, 0.07f, 0.0f));
  Part(sword, Cylinder(0.025f, 0.12f, 6), paints.wood, hand);
}

void Axe(engine::SceneObject& axe, const Paints& paints) {
  using namespace procedural;
  const glm::vec3 hand = Hand();
  Part(axe, Cylinder(0.028f, 0.62f, 6), paints.wood, hand + glm::vec3(0.0f, 0.18f, 0.0f));
  Part(axe, Box({0.2f, 0.18f, 0.03f}), paints.steel, hand + glm::vec3(-0.1f, 0.4f, 0.0f));
  Part(axe, Box({0.04f, 0.22f, 0.035f}), paints.darkSteel, hand + glm::vec3(-0.2f, 0.4f, 0.0f));
}

void Spear(engine::SceneObject& spear, const Paints& paints) {
  using namespace procedural;
  const glm::vec3 hand = Hand();
  Part(spear, Cylinder(0.022f, 0.95f, 6), paints.wood, hand + glm::vec3(0.0f, 0.3f, 0.0f));
  Part(spear, Cone(0.055f, 0.2f, 6), paints.steel, hand + glm::vec3(0.0f, 0.87f, 0.0f));
  Part(spear, Box({0.1f, 0.03f, 0.03f}), paints.plume, hand + glm::vec3(0.0f, 0.75f, 0.0f));
}

void Hammer(engine::SceneObject& hammer, const Paints& paints) {
  using namespace procedural;
  const glm::vec3 hand = Hand();
  Part(hammer, Cylinder(0.028f, 0.55f, 6), paints.wood, hand + glm::vec3(0.0f, 0.16f, 0.0f));
  Part(hammer, Box({0.28f, 0.15f, 0.15f}), paints.darkSteel, hand + glm::vec3(0.0f, 0.45f, 0.0f));
  Part(hammer, Box({0.05f, 0.17f, 0.17f}), paints.gold, hand + glm::vec3(0.0f, 0.45f, 0.0f));
}

// A slot's pieces in the order the shop numbers them, under the names the shop gives them.
template <std::size_t N>
struct Wardrobe {
  const char* slotName;
  const std::array<const char*, N>& names;
  std::array<PieceParts, N> parts;

  static bool Has(int index) { return index >= 0 && index < static_cast<int>(N); }

  // Piece `index` (which the slot has), hidden, as the next child of `slot`.
  engine::SceneObject& Add(engine::SceneObject& slot, int index, const Paints& paints) const {
    const auto at = static_cast<std::size_t>(index);
    engine::SceneObject& piece = slot.AddChild(names[at]);
    piece.SetActive(false);
    parts[at](piece, paints);
    return piece;
  }
};

const Wardrobe<kHeadPieces> kHeads{
    "Head", kHeadPieceNames, {KnightHelm, WizardHat, Bandana, VikingHelm, Crown}};
const Wardrobe<kBodyPieces> kBodies{"Body", kBodyPieceNames, {GoldArmour, Cape}};
const Wardrobe<kWeaponPieces> kWeapons{"Weapon", kWeaponPieceNames, {Sword, Axe, Spear, Hammer}};

// Every piece of the wardrobe in a slot of its own, all hidden.
template <std::size_t N>
engine::SceneObject& EveryPiece(engine::SceneObject& figure, const Wardrobe<N>& wardrobe,
                                const Paints& paints) {
  engine::SceneObject& slot = figure.AddChild(wardrobe.slotName);
  for (int i = 0; i < static_cast<int>(N); ++i) wardrobe.Add(slot, i, paints);
  return slot;
}

// The worn piece of the wardrobe, shown, in a slot of its own; no slot when none is worn.
template <std::size_t N>
void WornPiece(engine::SceneObject& figure, const Wardrobe<N>& wardrobe, int index,
               const Paints& paints) {
  if (!Wardrobe<N>::Has(index)) return;
  wardrobe.Add(figure.AddChild(wardrobe.slotName), index, paints).SetActive(true);
}

// What every character has: the head and limbs, the eyes and its own body, which it returns.
engine::SceneObject& Figure(engine::SceneObject& figure, glm::vec4 colour) {
  auto* renderer = figure.GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) renderer = &figure.AddComponent<engine::MeshRenderer>();
  if (!renderer->material) renderer->material = props::Flat("character", colour);
  renderer->mesh = procedural::SoldierLimbs();

  // Eyes give the figure a front, so a turned character reads at a glance.
  const engine::MaterialHandle eyePaint = props::Flat("eyes", kEyes);
  const engine::MeshHandle eye = procedural::Sphere(0.035f, 3, 6);
  for (const float side : {-1.0f, 1.0f}) {
    props::Prop(figure, "Eye", eye, eyePaint,
                {side * 0.08f, procedural::SoldierHeadCentreY(), 0.195f});
  }
  return props::Prop(figure, "OriginalBody", procedural::SoldierTorso(), renderer->material, {})
      .Owner();
}

}  // namespace

Outfit WornOutfit() {
  return {.head = progress::kWornHead.Read(),
          .body = progress::kWornBody.Read(),
          .weapon = progress::kWornWeapon.Read()};
}

SkinningChara& Character(engine::SceneObject& figure, glm::vec4 colour) {
  engine::SceneObject& ownBody = Figure(figure, colour);
  auto& chara = figure.AddComponent<SkinningChara>();
  chara.OriginalBody = ownBody;
  const Paints paints;
  chara.Head = EveryPiece(figure, kHeads, paints);
  chara.Body = EveryPiece(figure, kBodies, paints);
  chara.Weapon = EveryPiece(figure, kWeapons, paints);
  return chara;
}

void DressedCharacter(engine::SceneObject& figure, glm::vec4 colour, const Outfit& outfit) {
  engine::SceneObject& ownBody = Figure(figure, colour);
  const Paints paints;
  WornPiece(figure, kHeads, outfit.head, paints);
  WornPiece(figure, kBodies, outfit.body, paints);
  WornPiece(figure, kWeapons, outfit.weapon, paints);
  ownBody.SetActive(outfit.body != SkinningChara::kReplacingBodyPiece);
}

}  // namespace content
