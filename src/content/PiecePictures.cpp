#include "content/PiecePictures.h"

#include "content/Look.h"
#include "content/PieceColours.h"
#include "content/procedural/Sprites.h"

#include <string>
#include <vector>

namespace content {
namespace {

using procedural::PictureShape;
using Kind = PictureShape::Kind;
using namespace piece;

// Shapes in design units, 0..1 across the picture from its top left.
PictureShape Box(glm::vec4 colour, glm::vec2 centre, glm::vec2 halfSize, float rounding = 0.0f) {
  // The second point is a half size, not a corner: centre y 0.57 with half height 0.29 spans 0.28
  // to 0.86.
  return {Kind::Box, colour, {centre, halfSize}, 0.0f, rounding};
}
PictureShape Circle(glm::vec4 colour, glm::vec2 centre, float radius) {
  return {Kind::Circle, colour, {centre}, radius, 0.0f};
}
PictureShape Polygon(glm::vec4 colour, std::vector<glm::vec2> corners) {
  return {Kind::Polygon, colour, std::move(corners), 0.0f, 0.0f};
}
PictureShape Stroke(glm::vec4 colour, glm::vec2 from, glm::vec2 to, float halfWidth) {
  return {Kind::Stroke, colour, {from, to}, halfWidth, 0.0f};
}

engine::SpriteHandle Draw(int size, const char* name, const std::vector<PictureShape>& shapes) {
  return procedural::Picture(size, shapes, std::string("piece ") + name);
}

}  // namespace

// An entry's place in the list is the piece's number and must match its index in kHeadPieceNames;
// a new piece needs its name and its picture at the same place.
std::vector<engine::SpriteHandle> HeadPictures(int size) {
  const glm::vec4 gold = look::kGold;
  // Parts overlap on purpose so that no gap shows between them. The first piece's plume reaches
  // down to 0.2 + 0.13 = 0.33, while the helmet painted over it starts at 0.57 - 0.29 = 0.28. The
  // fourth piece's horns mirror each other about x = 0.5 (0.08 and 0.92 at the tips), and the
  // circle painted after them hides their roots.
  return {
      Draw(size, kHeadPieceNames[0],
           {Box(kPlumeRed, {0.5f, 0.2f}, {0.06f, 0.13f}, 0.04f),
            Box(kSteel, {0.5f, 0.57f}, {0.27f, 0.29f}, 0.13f),
            Box(kDarkSteel, {0.5f, 0.52f}, {0.2f, 0.035f})}),
      Draw(size, kHeadPieceNames[1],
           {Polygon(kWizardPurple, {{0.55f, 0.08f}, {0.76f, 0.74f}, {0.26f, 0.74f}}),
            Box(gold, {0.5f, 0.68f}, {0.25f, 0.04f}),
            Box(kWizardPurple, {0.5f, 0.78f}, {0.38f, 0.05f}, 0.04f)}),
      Draw(size, kHeadPieceNames[2],
           {Polygon(kBandanaRed, {{0.7f, 0.5f}, {0.9f, 0.72f}, {0.78f, 0.78f}}),
            Polygon(kBandanaRed, {{0.7f, 0.5f}, {0.82f, 0.82f}, {0.68f, 0.84f}}),
            Box(kBandanaRed, {0.47f, 0.47f}, {0.3f, 0.12f}, 0.06f),
            Circle(kBandanaRed, {0.74f, 0.5f}, 0.07f)}),
      Draw(size, kHeadPieceNames[3],
           {Polygon(kHornWhite, {{0.26f, 0.55f}, {0.08f, 0.2f}, {0.18f, 0.24f}, {0.34f, 0.48f}}),
            Polygon(kHornWhite, {{0.74f, 0.55f}, {0.92f, 0.2f}, {0.82f, 0.24f}, {0.66f, 0.48f}}),
            Circle(kSteel, {0.5f, 0.6f}, 0.26f), Box(gold, {0.5f, 0.7f}, {0.28f, 0.05f})}),
      Draw(size, kHeadPieceNames[4],
           {Polygon(gold, {{0.18f, 0.72f},
                           {0.18f, 0.32f},
                           {0.34f, 0.5f},
                           {0.5f, 0.26f},
                           {0.66f, 0.5f},
                           {0.82f, 0.32f},
                           {0.82f, 0.72f}}),
            Circle(kJewel, {0.5f, 0.6f}, 0.07f)}),
  };
}

std::vector<engine::SpriteHandle> BodyPictures(int size) {
  const glm::vec4 gold = look::kGold;
  return {
      Draw(size, kBodyPieceNames[0],
           {Circle(gold, {0.24f, 0.32f}, 0.12f), Circle(gold, {0.76f, 0.32f}, 0.12f),
            Box(gold, {0.5f, 0.52f}, {0.26f, 0.3f}, 0.06f),
            Box(kSteel, {0.5f, 0.46f}, {0.13f, 0.1f}, 0.03f)}),
      Draw(size, kBodyPieceNames[1],
           {Polygon(kCapeTeal, {{0.34f, 0.18f}, {0.66f, 0.18f}, {0.82f, 0.86f}, {0.18f, 0.86f}}),
            Box(kCapeTeal, {0.5f, 0.2f}, {0.22f, 0.05f}, 0.03f),
            Circle(gold, {0.5f, 0.22f}, 0.06f)}),
  };
}

// The first weapon's parts run into each other down the picture: the blade ends at 0.62 and the
// guard starts at 0.615, the guard ends at 0.685 and the grip starts at 0.68. Moving one part
// means moving its neighbours too.
std::vector<engine::SpriteHandle> WeaponPictures(int size) {
  const glm::vec4 gold = look::kGold;
  return {
      Draw(
          size, kWeaponPieceNames[0],
          {Polygon(kSteel,
                   {{0.5f, 0.06f}, {0.57f, 0.17f}, {0.57f, 0.62f}, {0.43f, 0.62f}, {0.43f, 0.17f}}),
           Box(gold, {0.5f, 0.65f}, {0.18f, 0.035f}, 0.02f),
           Box(kWood, {0.5f, 0.77f}, {0.04f, 0.09f}), Circle(gold, {0.5f, 0.89f}, 0.05f)}),
      Draw(size, kWeaponPieceNames[1],
           {Stroke(kWood, {0.5f, 0.12f}, {0.5f, 0.9f}, 0.04f),
            Polygon(kSteel, {{0.5f, 0.16f}, {0.8f, 0.08f}, {0.84f, 0.44f}, {0.5f, 0.36f}}),
            Box(kDarkSteel, {0.8f, 0.26f}, {0.04f, 0.17f})}),
      Draw(size, kWeaponPieceNames[2],
           {Stroke(kWood, {0.5f, 0.24f}, {0.5f, 0.93f}, 0.035f),
            Polygon(kSteel, {{0.5f, 0.05f}, {0.59f, 0.27f}, {0.41f, 0.27f}}),
            Box(kPlumeRed, {0.5f, 0.32f}, {0.07f, 0.035f})}),
      Draw(size, kWeaponPieceNames[3],
           {Stroke(kWood, {0.5f, 0.3f}, {0.5f, 0.9f}, 0.04f),
            Box(kDarkSteel, {0.5f, 0.24f}, {0.26f, 0.12f}, 0.03f),
            Box(gold, {0.5f, 0.24f}, {0.04f, 0.13f})}),
  };
}

}  // namespace content
