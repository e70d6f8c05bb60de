// Icons, panels and card backgrounds drawn in code with anti-aliased edges, so the UI needs no
// image files. Colours are straight (not premultiplied) RGBA in 0..1.
#pragma once

#include "engine/Sprite.h"

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace content::procedural {

struct Border {
  float width = 1.0f;  // pixels, drawn inside the shape's edge
  glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

inline const glm::vec4 kIconWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const glm::vec4 kIconRed{0.89f, 0.16f, 0.16f, 1.0f};

// Fills the whole sprite; the radius is limited to half the shorter side.
engine::SpriteHandle RoundedRect(int width, int height, float radius, glm::vec4 fill,
                                 std::optional<Border> border = std::nullopt);
engine::SpriteHandle Circle(int diameter, glm::vec4 color);
// A circle's outline `thickness` pixels wide, touching the sprite's edges.
engine::SpriteHandle Ring(int diameter, float thickness, glm::vec4 color);
// A star with one point straight up.
engine::SpriteHandle Star(int size, glm::vec4 color, int points = 5);
// A disc of `color` whose alpha fades smoothly from half its radius to nothing at the rim: a soft
// shadow or glow.
engine::SpriteHandle SoftDisc(int diameter, glm::vec4 color);
// How much of a soft disc's colour covers a point `fromCentre` of the way out to its rim: full for
// the inner half, then falling smoothly to nothing, with no visible edge.
float SoftDiscCover(float fromCentre);
// `color` along one edge, fading smoothly to nothing at the opposite one: a glow along a side of
// the screen. `edge` points to it: {-1, 0} left, {1, 0} right, {0, 1} top, {0, -1} bottom.
// A rounded box of `color` whose edge blurs over `blur` pixels each side of it, inset so that it
// fades to nothing at the sprite's edges: the drop shadow of a panel.
engine::SpriteHandle SoftRoundedRect(int width, int height, float radius, float blur,
                                     glm::vec4 color);
engine::SpriteHandle EdgeFade(int width, int height, glm::ivec2 edge, glm::vec4 color);
engine::SpriteHandle VerticalGradient(int width, int height, glm::vec4 top, glm::vec4 bottom);

// A card's face: rounded, shaded from `top` to `bottom`, with a border and a thin light rim
// inside it.
engine::SpriteHandle CardFace(int width, int height, float radius, glm::vec4 top, glm::vec4 bottom,
                              Border border);
engine::SpriteHandle Heart(int size, glm::vec4 color = kIconRed);
// A boot seen from the side, toe to the right, with a dark outline.
engine::SpriteHandle Boot(int size, glm::vec4 color);
// Two triangles meeting at a waist, with a dark outline: "time runs short".
engine::SpriteHandle Hourglass(int size, glm::vec4 color);

// Where the tip of the hand's pointing finger is, as a fraction of the sprite from its top left,
// so the tutorial can put the fingertip on the line being drawn.
inline constexpr glm::vec2 kHandFingertip{0.4f, 0.1f};
// A white hand with a dark outline seen from the back, index finger pointing up from the fist.
engine::SpriteHandle Hand(int size);
// Pointing up, with a dark outline so it reads on any ground.
engine::SpriteHandle Arrow(int size, glm::vec4 color = kIconWhite);
engine::SpriteHandle Coin(int size);
engine::SpriteHandle Gem(int size);
engine::SpriteHandle Cross(int size, glm::vec4 color = kIconRed);
// A ring struck through from top left to bottom right: "this way is closed".
engine::SpriteHandle Prohibited(int size, glm::vec4 color = kIconRed);
// Two upright bars side by side: "pause".
engine::SpriteHandle PauseBars(int size, glm::vec4 color = kIconWhite);
// A cog with eight teeth round a hole: "settings".
engine::SpriteHandle Gear(int size, glm::vec4 color = kIconWhite);
// A speaker facing right, with sound waves while `sounding`.
engine::SpriteHandle Speaker(int size, glm::vec4 color = kIconWhite, bool sounding = true);

// One flat shape of a picture, in design units from the picture's top left (0..1 across).
struct PictureShape {
  enum class Kind {
    Box,      // points: centre, half size; `rounding` rounds the corners
    Circle,   // points: centre; `radius`
    Polygon,  // points: the corners, either winding
    Stroke,   // points: from, to; `radius` is half the stroke's width, the ends are round
  };
  Kind kind = Kind::Box;
  glm::vec4 color{1.0f};
  std::vector<glm::vec2> points;
  float radius = 0.0f;
  float rounding = 0.0f;
};

// A picture made of flat shapes, later ones over earlier ones, with a dark outline round them
// all, so that it reads on any tile. `name` names the sprite.
engine::SpriteHandle Picture(int size, std::span<const PictureShape> shapes, std::string name);

}  // namespace content::procedural
