#include "content/Character.h"

#include "content/Look.h"
#include "content/PieceColours.h"
#include "content/Props.h"
#include "content/procedural/Meshes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PlacementMatrix.h"
#include "meta/ProgressKeys.h"
#include "meta/SkinningChara.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstddef>
#include <map>
#include <vector>

namespace content {
namespace {

using namespace piece;
constexpr glm::vec4 kEyes{0.05f, 0.05f, 0.1f, 1.0f};
constexpr float kEyeRadius = 0.035f;
constexpr float kEyeApart = 0.08f;  // from the middle of the face
constexpr float kEyeForward = 0.195f;
// For the larger round parts; small ones such as horns, hafts and jewels pass 6 or 8 to save
// triangles.
constexpr int kRoundSegments = 12;

// A colour a piece is painted in, and the name of its material on the shop's preview.
struct Paint {
  const char* name;
  glm::vec4 colour;
};

constexpr Paint kSteelPaint{"steel", kSteel};
constexpr Paint kDarkSteelPaint{"dark steel", kDarkSteel};
constexpr Paint kWoodPaint{"wood", kWood};
constexpr Paint kGoldPaint{"gold", look::kGold};
constexpr Paint kPurplePaint{"wizard purple", kWizardPurple};
constexpr Paint kRedPaint{"bandana red", kBandanaRed};
constexpr Paint kHornPaint{"horn", kHornWhite};
constexpr Paint kPlumePaint{"plume", kPlumeRed};
constexpr Paint kCapePaint{"cape", kCapeTeal};
constexpr Paint kJewelPaint{"jewel", kJewel};

// A shape of a piece, in its paint, placed on the figure and turned by `degrees` as props::Part
// turns it.
struct PiecePart {
  engine::MeshHandle mesh;
  const Paint* paint;
  glm::vec3 position;
  glm::vec3 degrees{0.0f};
};

// One piece's parts.
using PieceParts = std::vector<PiecePart> (*)();

std::vector<PiecePart> KnightHelm() {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  return {{Cylinder(0.245f, 0.26f, kRoundSegments), &kSteelPaint, {0.0f, head + 0.03f, 0.0f}},
          {Sphere(0.245f, 4, kRoundSegments), &kSteelPaint, {0.0f, head + 0.14f, 0.0f}},
          {Box({0.3f, 0.035f, 0.05f}), &kDarkSteelPaint, {0.0f, head + 0.02f, 0.23f}},
          {Box({0.05f, 0.16f, 0.28f}), &kPlumePaint, {0.0f, head + 0.36f, -0.02f}}};
}

std::vector<PiecePart> WizardHat() {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  return {{Cylinder(0.36f, 0.035f, kRoundSegments), &kPurplePaint, {0.0f, head + 0.14f, 0.0f}},
          {Cone(0.22f, 0.48f, kRoundSegments),
           &kPurplePaint,
           {0.0f, head + 0.39f, 0.0f},
           {0.0f, 0.0f, -12.0f}},
          {Cylinder(0.225f, 0.05f, kRoundSegments), &kGoldPaint, {0.0f, head + 0.18f, 0.0f}}};
}

std::vector<PiecePart> Bandana() {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  return {
      {Cylinder(0.232f, 0.09f, kRoundSegments), &kRedPaint, {0.0f, head + 0.07f, 0.0f}},
      {Box({0.05f, 0.05f, 0.2f}), &kRedPaint, {0.06f, head + 0.0f, -0.3f}, {20.0f, 15.0f, 0.0f}},
      {Box({0.05f, 0.05f, 0.18f}),
       &kRedPaint,
       {-0.06f, head - 0.03f, -0.29f},
       {35.0f, -15.0f, 0.0f}}};
}

std::vector<PiecePart> VikingHelm() {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  std::vector<PiecePart> parts = {
      {Sphere(0.235f, 5, kRoundSegments), &kSteelPaint, {0.0f, head + 0.14f, 0.0f}},
      {Cylinder(0.24f, 0.05f, kRoundSegments), &kGoldPaint, {0.0f, head + 0.1f, 0.0f}}};
  for (const float side : {-1.0f, 1.0f}) {
    parts.push_back({Cone(0.06f, 0.26f, 8),
                     &kHornPaint,
                     {side * 0.3f, head + 0.2f, 0.0f},
                     {-side * 40.0f, 0.0f, 0.0f}});
  }
  return parts;
}

std::vector<PiecePart> Crown() {
  using namespace procedural;
  const float head = SoldierHeadCentreY();
  std::vector<PiecePart> parts = {
      {Cylinder(0.2f, 0.1f, kRoundSegments), &kGoldPaint, {0.0f, head + 0.22f, 0.0f}}};
  constexpr int kPoints = 6;
  for (int i = 0; i < kPoints; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kPoints;
    parts.push_back({Cone(0.045f, 0.1f, 6),
                     &kGoldPaint,
                     {std::sin(angle) * 0.17f, head + 0.31f, std::cos(angle) * 0.17f}});
  }
  parts.push_back({Sphere(0.04f, 3, 6), &kJewelPaint, {0.0f, head + 0.22f, 0.2f}});
  return parts;
}

std::vector<PiecePart> GoldArmour() {
  using namespace procedural;
  const float torso = SoldierTorsoCentreY();
  std::vector<PiecePart> parts = {
      {Box({0.38f, 0.34f, 0.26f}), &kGoldPaint, {0.0f, torso, 0.0f}},
      {Box({0.2f, 0.16f, 0.03f}), &kSteelPaint, {0.0f, torso + 0.02f, 0.135f}}};
  for (const float side : {-1.0f, 1.0f}) {
    parts.push_back({Sphere(0.09f, 4, 8), &kGoldPaint, {side * 0.21f, torso + 0.14f, 0.0f}});
  }
  return parts;
}

std::vector<PiecePart> Cape() {
  using namespace procedural;
  const float torso = SoldierTorsoCentreY();
  return {
      {Box({0.4f, 0.55f, 0.03f}), &kCapePaint, {0.0f, torso - 0.04f, -0.16f}, {-8.0f, 0.0f, 0.0f}},
      {Box({0.4f, 0.06f, 0.26f}), &kCapePaint, {0.0f, torso + 0.17f, -0.02f}},
      {Sphere(0.04f, 3, 6), &kGoldPaint, {0.0f, torso + 0.15f, 0.13f}}};
}

// Every weapon is held upright in the right hand.
glm::vec3 Hand() { return procedural::SoldierRightHand() + glm::vec3(-0.02f, 0.0f, 0.06f); }

std::vector<PiecePart> Sword() {
  using namespace procedural;
  const glm::vec3 hand = Hand();
  return {{Box({0.06f, 0.5f, 0.02f}), &kSteelPaint, hand + glm::vec3(0.0f, 0.33f, 0.0f)},
          {Box({0.2f, 0.035f, 0.06f}), &kGoldPaint, hand + glm::vec3(0.0f, 0.07f, 0.0f)},
          {Cylinder(0.025f, 0.12f, 6), &kWoodPaint, hand}};
}

std::vector<PiecePart> Axe() {
  using namespace procedural;
  const glm::vec3 hand = Hand();
  return {{Cylinder(0.028f, 0.62f, 6), &kWoodPaint, hand + glm::vec3(0.0f, 0.18f, 0.0f)},
          {Box({0.2f, 0.18f, 0.03f}), &kSteelPaint, hand + glm::vec3(-0.1f, 0.4f, 0.0f)},
          {Box({0.04f, 0.22f, 0.035f}), &kDarkSteelPaint, hand + glm::vec3(-0.2f, 0.4f, 0.0f)}};
}

std::vector<PiecePart> Spear() {
  using namespace procedural;
  const glm::vec3 hand = Hand();
  return {{Cylinder(0.022f, 0.95f, 6), &kWoodPaint, hand + glm::vec3(0.0f, 0.3f, 0.0f)},
          {Cone(0.055f, 0.2f, 6), &kSteelPaint, hand + glm::vec3(0.0f, 0.87f, 0.0f)},
          {Box({0.1f, 0.03f, 0.03f}), &kPlumePaint, hand + glm::vec3(0.0f, 0.75f, 0.0f)}};
}

std::vector<PiecePart> Hammer() {
  using namespace procedural;
  const glm::vec3 hand = Hand();
  return {{Cylinder(0.028f, 0.55f, 6), &kWoodPaint, hand + glm::vec3(0.0f, 0.16f, 0.0f)},
          {Box({0.28f, 0.15f, 0.15f}), &kDarkSteelPaint, hand + glm::vec3(0.0f, 0.45f, 0.0f)},
          {Box({0.05f, 0.17f, 0.17f}), &kGoldPaint, hand + glm::vec3(0.0f, 0.45f, 0.0f)}};
}

// The preview's materials, one for each paint it uses, made once per character.
class Paints {
 public:
  const engine::MaterialHandle& For(const Paint& paint) {
    engine::MaterialHandle& material = materials_[&paint];
    if (!material) material = props::Flat(paint.name, paint.colour);
    return material;
  }

 private:
  std::map<const Paint*, engine::MaterialHandle> materials_;
};

// A slot's pieces in the order the shop numbers them, under the names the shop gives them.
template <std::size_t N>
struct Wardrobe {
  const char* slotName;
  const std::array<const char*, N>& names;
  std::array<PieceParts, N> parts;

  static bool Has(int index) { return index >= 0 && index < static_cast<int>(N); }

  // Piece `index` (which the slot has), hidden, as the next child of `slot`.
  void Add(engine::SceneObject& slot, int index, Paints& paints) const {
    const auto at = static_cast<std::size_t>(index);
    engine::SceneObject& piece = slot.AddChild(names[at]);
    piece.SetActive(false);
    for (const PiecePart& part : parts[at]()) {
      props::Part(piece, part.mesh, paints.For(*part.paint), part.position, part.degrees);
    }
  }

  // Piece `index`'s parts, when the slot has it, as parts of one mesh placed where Add places
  // them. Each is lit flat from its triangles' last corners, as the figure is, so that the whole
  // mesh is drawn faceted.
  void AddMerged(int index, std::vector<procedural::MeshPart>& merged) const {
    if (!Has(index)) return;
    for (const PiecePart& part : parts[static_cast<std::size_t>(index)]()) {
      merged.push_back(
          {.mesh = procedural::FlatShadedOnLastCorners(*part.mesh, part.mesh->name),
           .transform = engine::PlacementMatrix(
               part.position, engine::RotationFromEulerDegrees(part.degrees), glm::vec3(1.0f)),
           .color = part.paint->colour});
    }
  }
};

const Wardrobe<kHeadPieces> kHeads{
    "Head", kHeadPieceNames, {KnightHelm, WizardHat, Bandana, VikingHelm, Crown}};
const Wardrobe<kBodyPieces> kBodies{"Body", kBodyPieceNames, {GoldArmour, Cape}};
const Wardrobe<kWeaponPieces> kWeapons{"Weapon", kWeaponPieceNames, {Sword, Axe, Spear, Hammer}};

// Every piece of the wardrobe in a slot of its own, all hidden.
template <std::size_t N>
engine::SceneObject& EveryPiece(engine::SceneObject& figure, const Wardrobe<N>& wardrobe,
                                Paints& paints) {
  engine::SceneObject& slot = figure.AddChild(wardrobe.slotName);
  for (int i = 0; i < static_cast<int>(N); ++i) wardrobe.Add(slot, i, paints);
  return slot;
}

glm::vec3 EyeAt(float side) {
  return {side * kEyeApart, procedural::SoldierHeadCentreY(), kEyeForward};
}

// What every character has: the head and limbs, the eyes and its own body, which it returns.
engine::SceneObject& Figure(engine::SceneObject& figure, glm::vec4 colour) {
  auto* renderer = figure.GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) renderer = &figure.AddComponent<engine::MeshRenderer>();
  if (!renderer->material) renderer->material = props::Flat("character", colour);
  renderer->mesh = procedural::SoldierLimbs();

  // Eyes give the figure a front, so a turned character reads at a glance.
  const engine::MaterialHandle eyePaint = props::Flat("eyes", kEyes);
  const engine::MeshHandle eye = procedural::Sphere(kEyeRadius, 3, 6);
  for (const float side : {-1.0f, 1.0f}) props::Prop(figure, "Eye", eye, eyePaint, EyeAt(side));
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
  Paints paints;
  chara.Head = EveryPiece(figure, kHeads, paints);
  chara.Body = EveryPiece(figure, kBodies, paints);
  chara.Weapon = EveryPiece(figure, kWeapons, paints);
  return chara;
}

std::vector<procedural::MeshPart> DressedFigureParts(glm::vec4 colour, const Outfit& outfit) {
  std::vector<procedural::MeshPart> parts = {{.mesh = procedural::SoldierLimbs(), .color = colour}};
  if (outfit.body != SkinningChara::kReplacingBodyPiece) {
    parts.push_back({.mesh = procedural::SoldierTorso(), .color = colour});
  }
  // An octahedron: at a pixel or two across, as round as the sphere the preview wears.
  const engine::MeshHandle eye =
      procedural::FlatShadedOnLastCorners(*procedural::Sphere(kEyeRadius, 2, 4), "eye");
  for (const float side : {-1.0f, 1.0f}) {
    parts.push_back(
        {.mesh = eye, .transform = glm::translate(glm::mat4(1.0f), EyeAt(side)), .color = kEyes});
  }
  kHeads.AddMerged(outfit.head, parts);
  kBodies.AddMerged(outfit.body, parts);
  kWeapons.AddMerged(outfit.weapon, parts);
  return parts;
}

}  // namespace content
