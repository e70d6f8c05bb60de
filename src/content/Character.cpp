#include "content/Character.h"

#include "content/Look.h"
#include "content/PieceColours.h"
#include "content/Props.h"
#include "content/procedural/Meshes.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <string>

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

engine::SceneObject& Piece(engine::SceneObject& slot, const char* name) {
  engine::SceneObject& piece = slot.AddChild(name);
  piece.SetActive(false);
  return piece;
}

void Heads(engine::SceneObject& slot, const Paints& paints) {
  using namespace procedural;
  const float head = SoldierHeadCentreY();

  engine::SceneObject& knight = Piece(slot, kHeadPieceNames[0]);
  Part(knight, Cylinder(0.245f, 0.26f, kRoundSegments), paints.steel, {0.0f, head + 0.03f, 0.0f});
  Part(knight, Sphere(0.245f, 4, kRoundSegments), paints.steel, {0.0f, head + 0.14f, 0.0f});
  Part(knight, Box({0.3f, 0.035f, 0.05f}), paints.darkSteel, {0.0f, head + 0.02f, 0.23f});
  Part(knight, Box({0.05f, 0.16f, 0.28f}), paints.plume, {0.0f, head + 0.36f, -0.02f});

  engine::SceneObject& wizard = Piece(slot, kHeadPieceNames[1]);
  Part(wizard, Cylinder(0.36f, 0.035f, kRoundSegments), paints.purple, {0.0f, head + 0.14f, 0.0f});
  Part(wizard, Cone(0.22f, 0.48f, kRoundSegments), paints.purple, {0.0f, head + 0.39f, 0.0f},
       {0.0f, 0.0f, -12.0f});
  Part(wizard, Cylinder(0.225f, 0.05f, kRoundSegments), paints.gold, {0.0f, head + 0.18f, 0.0f});

  engine::SceneObject& bandana = Piece(slot, kHeadPieceNames[2]);
  Part(bandana, Cylinder(0.232f, 0.09f, kRoundSegments), paints.red, {0.0f, head + 0.07f, 0.0f});
  Part(bandana, Box({0.05f, 0.05f, 0.2f}), paints.red, {0.06f, head + 0.0f, -0.3f},
       {20.0f, 15.0f, 0.0f});
  Part(bandana, Box({0.05f, 0.05f, 0.18f}), paints.red, {-0.06f, head - 0.03f, -0.29f},
       {35.0f, -15.0f, 0.0f});

  engine::SceneObject& viking = Piece(slot, kHeadPieceNames[3]);
  Part(viking, Sphere(0.235f, 5, kRoundSegments), paints.steel, {0.0f, head + 0.14f, 0.0f});
  Part(viking, Cylinder(0.24f, 0.05f, kRoundSegments), paints.gold, {0.0f, head + 0.1f, 0.0f});
  for (const float side : {-1.0f, 1.0f}) {
    Part(viking, Cone(0.06f, 0.26f, 8), paints.horn, {side * 0.3f, head + 0.2f, 0.0f},
         {-side * 40.0f, 0.0f, 0.0f});
  }

  engine::SceneObject& crown = Piece(slot, kHeadPieceNames[4]);
  Part(crown, Cylinder(0.2f, 0.1f, kRoundSegments), paints.gold, {0.0f, head + 0.22f, 0.0f});
  constexpr int kPoints = 6;
  for (int i = 0; i < kPoints; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kPoints;
    Part(crown, Cone(0.045f, 0.1f, 6), paints.gold,
         {std::sin(angle) * 0.17f, head + 0.31f, std::cos(angle) * 0.17f});
  }
  Part(crown, Sphere(0.04f, 3, 6), paints.jewel, {0.0f, head + 0.22f, 0.2f});
}

void Bodies(engine::SceneObject& slot, const Paints& paints) {
  using namespace procedural;
  const float torso = SoldierTorsoCentreY();

  engine::SceneObject& armour = Piece(slot, kBodyPieceNames[0]);
  Part(armour, Box({0.38f, 0.34f, 0.26f}), paints.gold, {0.0f, torso, 0.0f});
  Part(armour, Box({0.2f, 0.16f, 0.03f}), paints.steel, {0.0f, torso + 0.02f, 0.135f});
  for (const float side : {-1.0f, 1.0f}) {
    Part(armour, Sphere(0.09f, 4, 8), paints.gold, {side * 0.21f, torso + 0.14f, 0.0f});
  }

  engine::SceneObject& cape = Piece(slot, kBodyPieceNames[1]);
  Part(cape, Box({0.4f, 0.55f, 0.03f}), paints.cape, {0.0f, torso - 0.04f, -0.16f},
       {-8.0f, 0.0f, 0.0f});
  Part(cape, Box({0.4f, 0.06f, 0.26f}), paints.cape, {0.0f, torso + 0.17f, -0.02f});
  Part(cape, Sphere(0.04f, 3, 6), paints.gold, {0.0f, torso + 0.15f, 0.13f});
}

void Weapons(engine::SceneObject& slot, const Paints& paints) {
  using namespace procedural;
  // Every weapon is held upright in the right hand.
  const glm::vec3 hand = SoldierRightHand() + glm::vec3(-0.02f, 0.0f, 0.06f);

  engine::SceneObject& sword = Piece(slot, kWeaponPieceNames[0]);
  Part(sword, Box({0.06f, 0.5f, 0.02f}), paints.steel, hand + glm::vec3(0.0f, 0.33f, 0.0f));
  Part(sword, Box({0.2f, 0.035f, 0.06f}), paints.gold, hand + glm::vec3(0.0f, 0.07f, 0.0f));
  Part(sword, Cylinder(0.025f, 0.12f, 6), paints.wood, hand);

  engine::SceneObject& axe = Piece(slot, kWeaponPieceNames[1]);
  Part(axe, Cylinder(0.028f, 0.62f, 6), paints.wood, hand + glm::vec3(0.0f, 0.18f, 0.0f));
  Part(axe, Box({0.2f, 0.18f, 0.03f}), paints.steel, hand + glm::vec3(-0.1f, 0.4f, 0.0f));
  Part(axe, Box({0.04f, 0.22f, 0.035f}), paints.darkSteel, hand + glm::vec3(-0.2f, 0.4f, 0.0f));

  engine::SceneObject& spear = Piece(slot, kWeaponPieceNames[2]);
  Part(spear, Cylinder(0.022f, 0.95f, 6), paints.wood, hand + glm::vec3(0.0f, 0.3f, 0.0f));
  Part(spear, Cone(0.055f, 0.2f, 6), paints.steel, hand + glm::vec3(0.0f, 0.87f, 0.0f));
  Part(spear, Box({0.1f, 0.03f, 0.03f}), paints.plume, hand + glm::vec3(0.0f, 0.75f, 0.0f));

  engine::SceneObject& hammer = Piece(slot, kWeaponPieceNames[3]);
  Part(hammer, Cylinder(0.028f, 0.55f, 6), paints.wood, hand + glm::vec3(0.0f, 0.16f, 0.0f));
  Part(hammer, Box({0.28f, 0.15f, 0.15f}), paints.darkSteel, hand + glm::vec3(0.0f, 0.45f, 0.0f));
  Part(hammer, Box({0.05f, 0.17f, 0.17f}), paints.gold, hand + glm::vec3(0.0f, 0.45f, 0.0f));
}

}  // namespace

SkinningChara& Character(engine::SceneObject& figure, glm::vec4 colour) {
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

  auto& chara = figure.AddComponent<SkinningChara>();
  chara.OriginalBody =
      props::Prop(figure, "OriginalBody", procedural::SoldierTorso(), renderer->material, {})
          .Owner();
  const Paints paints;
  engine::SceneObject& head = figure.AddChild("Head");
  Heads(head, paints);
  engine::SceneObject& body = figure.AddChild("Body");
  Bodies(body, paints);
  engine::SceneObject& weapon = figure.AddChild("Weapon");
  Weapons(weapon, paints);
  chara.Head = head;
  chara.Body = body;
  chara.Weapon = weapon;
  return chara;
}

}  // namespace content
