#include "content/CardScreen.h"

#include "cards/ReplaceTemplates.h"
#include "content/Look.h"
#include "content/NewcomerHints.h"
#include "content/Ui.h"
#include "content/procedural/Sounds.h"
#include "content/procedural/Sprites.h"
#include "enemy/EnemyDraw.h"
#include "engine/Resources.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/PointerEventTrigger.h"

#include <memory>
#include <string>

namespace content {
namespace {

constexpr int kCardScreenSortOrder = 5;  // over the battle's own UI
constexpr int kCardCount = 3;
constexpr float kCardColumns[kCardCount] = {0.185f, 0.5f, 0.815f};
constexpr float kCardRow = 0.5f;
const glm::vec2 kCardSize{320.0f, 520.0f};
// Where a newcomer's hand points: a point of the screen on the middle card's lower edge.
constexpr glm::vec3 kMiddleCardAim{0.5f, 0.38f, 0.0f};
// The face has the card's own proportions, 256:416 being the same as 320:520, so stretching it by
// 1.25 keeps its round corners round. Change the two sizes together.
constexpr int kFaceWidth = 256;
constexpr int kFaceHeight = 416;
constexpr float kFaceCorner = 30.0f;
constexpr float kFaceBorder = 7.0f;

// Translucent, like the gloss, so that the card's background shows through.
const glm::vec4 kPlate{0.0f, 0.0f, 0.0f, 0.32f};
const glm::vec4 kGloss{1.0f, 1.0f, 1.0f, 0.12f};
const glm::vec4 kGlow{1.0f, 1.0f, 0.9f, 0.28f};
const glm::vec4 kBadStar{1.0f, 0.3f, 0.25f, 1.0f};
constexpr int kStarMarks = 5;
constexpr float kStarSize = 48.0f;
// Less the star's size, this leaves 4 units between neighbours.
constexpr float kStarSpacing = 52.0f;
constexpr float kDescriptionSize = 36.0f;

// A card that was not picked sinks, shrinks and greys out, in real time since the battle is
// frozen while it plays.
constexpr float kNotPickedSec = 0.35f;
// At the end of the clip a card of 320 by 520 measures about 275 by 447.
constexpr float kNotPickedScale = 0.86f;
const glm::vec2 kNotPickedDrop{0.0f, -70.0f};
const glm::vec4 kNotPickedTint{0.45f, 0.45f, 0.5f, 1.0f};

const char* const kBackgroundFolder = "cards/backgrounds/";
const char* const kIconFolder = "cards/icons/";

struct CardLook {
  const char* name;  // the resource name the catalogue uses
  glm::vec4 top;
  glm::vec4 bottom;
  glm::vec4 border;
};

// Backgrounds and icons don't pair up by name: `bad` has no icon called that, while the icons
// `bad-gate` and `faster-waves` have no background of their own name.
const CardLook kCardLooks[] = {
    {"gate", {0.3f, 0.6f, 1.0f, 1.0f}, {0.08f, 0.22f, 0.68f, 1.0f}, look::kGold},
    {"arrow", {0.25f, 0.8f, 0.8f, 1.0f}, {0.04f, 0.33f, 0.42f, 1.0f}, look::kGold},
    {"boot", {0.5f, 0.88f, 0.32f, 1.0f}, {0.14f, 0.45f, 0.1f, 1.0f}, look::kGold},
    {"coin", {1.0f, 0.82f, 0.3f, 1.0f}, {0.78f, 0.44f, 0.04f, 1.0f}, {1.0f, 0.97f, 0.8f, 1.0f}},
    {"life", {1.0f, 0.5f, 0.6f, 1.0f}, {0.66f, 0.1f, 0.22f, 1.0f}, look::kGold},
    {"surprise", {0.72f, 0.45f, 1.0f, 1.0f}, {0.3f, 0.1f, 0.56f, 1.0f}, look::kGold},
    {"bad", {0.5f, 0.1f, 0.13f, 1.0f}, {0.12f, 0.02f, 0.05f, 1.0f}, {0.95f, 0.3f, 0.25f, 1.0f}},
};

void CardBackgrounds() {
  for (const CardLook& card : kCardLooks) {
    // Folder and name are both char pointers, which + can't join, so the folder becomes a
    // std::string first.
    engine::GetResources().AddSprite(
        std::string(kBackgroundFolder) + card.name,
        procedural::CardFace(kFaceWidth, kFaceHeight, kFaceCorner, card.top, card.bottom,
                             procedural::Border{kFaceBorder, card.border}));
  }
}

// An icon fills its holder; its pictures sit inside it.
engine::SceneObject& IconTemplate(engine::Scene& scene, const std::string& name) {
  // The icon is registered while still empty; callers then add the pictures to the object returned
  // here.
  engine::SceneObject& icon = scene.CreateTemplate("Icon " + name);
  ui::Fill(icon);
  engine::GetResources().AddTemplate(kIconFolder + name, icon);
  return icon;
}

void Picture(engine::SceneObject& icon, const char* name, engine::SpriteHandle sprite,
             ui::Place place) {
  ui::Panel(icon, name, place, std::move(sprite));
}

// The portal's fill is its border colour at 0.45 alpha. The 96 by 128 sprite is shown at 150 by
// 200, also 3:4, so the border stays equally thick on all sides. The caller adds the sign.
engine::SceneObject& GateIcon(engine::Scene& scene, const std::string& name, glm::vec4 colour) {
  engine::SceneObject& icon = IconTemplate(scene, name);
  const glm::vec4 portal{colour.x, colour.y, colour.z, 0.45f};
  Picture(icon, "Portal",
          procedural::RoundedRect(96, 128, 18.0f, portal, procedural::Border{10.0f, colour}),
          {{0.5f, 0.5f}, {150.0f, 200.0f}});
  return icon;
}

// Pictures are sized to stay inside the 220 by 220 holder that Card makes; the tallest, a gate's
// portal, is 200 high.
void IconTemplates(engine::Scene& scene) {
  ui::Label(GateIcon(scene, "gate", look::kPlayerBlue), "Sign", "+",
            {{0.5f, 0.5f}, {150.0f, 150.0f}}, 110.0f);
  Picture(GateIcon(scene, "bad-gate", look::kEnemyRed), "Sign",
          procedural::Cross(96, procedural::kIconWhite), {{0.5f, 0.5f}, {110.0f, 110.0f}});

  engine::SceneObject& shuriken = IconTemplate(scene, "arrow");
  Picture(shuriken, "Blade", procedural::Star(128, {0.82f, 0.86f, 0.9f, 1.0f}, 4),
          {{0.5f, 0.5f}, {190.0f, 190.0f}});
  // The hole is an opaque dark disc on the blade, not a gap, so the card's background doesn't show
  // there.
  Picture(shuriken, "Hole", procedural::Circle(32, {0.15f, 0.18f, 0.22f, 1.0f}),
          {{0.5f, 0.5f}, {40.0f, 40.0f}});

  // The boot sits 12 right of centre to make room for the arrow. In a holder 220 wide the arrow's
  // centre is at 0.16 * 220 = 35, so it spans about 5 to 65, while the boot spans 32 to 212.
  engine::SceneObject& boot = IconTemplate(scene, "boot");
  Picture(boot, "Boot", procedural::Boot(128, {0.75f, 0.42f, 0.18f, 1.0f}),
          {{0.5f, 0.5f}, {180.0f, 180.0f}, {12.0f, 0.0f}});
  Picture(boot, "Speed", procedural::Arrow(64), {{0.16f, 0.5f}, {60.0f, 60.0f}});

  engine::SceneObject& coins = IconTemplate(scene, "coin");
  // One sprite serves all three coins; the front one is just drawn larger and lower.
  const engine::SpriteHandle coin = procedural::Coin(96);
  Picture(coins, "Back", coin, {{0.5f, 0.5f}, {120.0f, 120.0f}, {-40.0f, 28.0f}});
  Picture(coins, "Middle", coin, {{0.5f, 0.5f}, {120.0f, 120.0f}, {40.0f, 28.0f}});
  Picture(coins, "Front", coin, {{0.5f, 0.5f}, {130.0f, 130.0f}, {0.0f, -24.0f}});

  engine::SceneObject& life = IconTemplate(scene, "life");
  Picture(life, "Heart", procedural::Heart(128), {{0.5f, 0.5f}, {190.0f, 190.0f}});
  ui::Label(life, "Plus", "+1", {{0.5f, 0.52f}, {150.0f, 90.0f}}, 64.0f);

  engine::SceneObject& surprise = IconTemplate(scene, "surprise");
  Picture(surprise, "Disc", procedural::Circle(128, {0.35f, 0.12f, 0.6f, 1.0f}),
          {{0.5f, 0.5f}, {180.0f, 180.0f}});
  ui::Label(surprise, "Mark", "?", {{0.5f, 0.5f}, {180.0f, 180.0f}}, 150.0f, look::kGold);

  engine::SceneObject& waves = IconTemplate(scene, "faster-waves");
  Picture(waves, "Hourglass", procedural::Hourglass(128, {1.0f, 0.62f, 0.25f, 1.0f}),
          {{0.5f, 0.5f}, {180.0f, 180.0f}});
}

// An empty track path means the object that carries the player, here the card. `Background` must
// match the child name given in Card, or the tint finds no target. Scale and position start at the
// card's resting values, 1 and no offset, so the card doesn't jump when the clip begins.
engine::AnimationClipHandle NotPickedClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "card not picked";
  clip->duration = kNotPickedSec;
  clip->Track("", engine::AnimatedProperty::LocalScale)
      .Key(0.0f, glm::vec3(1.0f))
      .Key(kNotPickedSec, glm::vec3(kNotPickedScale, kNotPickedScale, 1.0f));
  clip->Track("", engine::AnimatedProperty::RectPosition)
      .Key(0.0f, glm::vec2(0.0f))
      .Key(kNotPickedSec, kNotPickedDrop);
  clip->Track("Background", engine::AnimatedProperty::Color)
      .Key(0.0f, glm::vec4(1.0f))
      .Key(kNotPickedSec, kNotPickedTint);
  return clip;
}

// Makes all five stars at once, switched off, so that a rating is shown by activating some of
// them. Both rows of a card use this same spot, so stars lit in both would cover each other.
void StarRow(engine::SceneObject& card, const char* name, const engine::SpriteHandle& star) {
  engine::SceneObject& row = card.AddChild(name);
  ui::Rect(row, {{0.5f, 0.37f}, {kStarSpacing * kStarMarks, kStarSize}});
  for (int mark = 0; mark < kStarMarks; ++mark) {
    // Centres the row on its middle star: with five marks, mark 0 gets (0 - 2) * 52 = -104, mark 2
    // gets 0 and mark 4 gets 104.
    const float offset = (static_cast<float>(mark) - (kStarMarks - 1) * 0.5f) * kStarSpacing;
    ui::Panel(row, "Star" + std::to_string(mark + 1),
              {{0.5f, 0.5f}, glm::vec2(kStarSize), {offset, 0.0f}}, star)
        .Owner()
        .SetActive(false);
  }
}

// What the three cards share, made once.
struct CardParts {
  engine::SpriteHandle glow = procedural::Circle(128, kGlow);
  engine::SpriteHandle plate = procedural::RoundedRect(128, 64, 18.0f, kPlate);
  engine::SpriteHandle gloss = procedural::RoundedRect(128, 48, 20.0f, kGloss);
  engine::SpriteHandle star = procedural::Star(64, look::kGold);
  engine::SpriteHandle badStar = procedural::Star(64, kBadStar);
  engine::AnimationClipHandle notPicked = NotPickedClip();
  engine::SoundClipHandle pick = procedural::Chime(1320.0f, 0.35f);
};

// Child order matters: the card screen finds each part by its place.
engine::SceneObject& Card(engine::SceneObject& row, int place, EnemyDraw& director,
                          const CardParts& parts) {
  engine::SceneObject& card = row.AddChild(std::to_string(place));
  ui::Rect(card, {{kCardColumns[place], kCardRow}, kCardSize});

  ui::Panel(card, "Background", {{0.5f, 0.5f}, kCardSize}, nullptr);
  engine::SceneObject& holder = card.AddChild("IconHolder");
  ui::Rect(holder, {{0.5f, 0.67f}, {220.0f, 220.0f}});
  ui::Panel(holder, "Glow", {{0.5f, 0.5f}, {220.0f, 220.0f}}, parts.glow);
  ui::Panel(card, "Plate", {{0.5f, 0.17f}, {284.0f, 150.0f}}, parts.plate);
  ui::Panel(card, "Gloss", {{0.5f, 0.86f}, {284.0f, 110.0f}}, parts.gloss);
  StarRow(card, "Stars", parts.star);
  StarRow(card, "BadStars", parts.badStar);
  engine::TextLabel& description =
      ui::Label(card, "Description", "", {{0.5f, 0.17f}, {270.0f, 140.0f}}, kDescriptionSize);
  description.wrap = true;

  // A click, not a press: a stroke held from the track when the cards come up, or a finger that
  // slides off a card, picks nothing.
  auto& trigger = card.AddComponent<engine::PointerEventTrigger>();
  trigger.onClick.push_back(engine::Bind<const engine::PointerEvent&>(
      director, &EnemyDraw::NoWaitNeeded, "EnemyDraw.NoWaitNeeded"));
  auto& animation = card.AddComponent<engine::AnimationPlayer>();
  animation.clip = parts.notPicked;
  animation.useRealTime = true;
  animation.SetEnabled(false);
  card.AddComponent<engine::SoundSource>().clip = parts.pick;
  return card;
}

}  // namespace

void CardScreen(engine::Scene& scene, EnemyDraw& director) {
  CardBackgrounds();
  IconTemplates(scene);

  engine::SceneObject& canvas = ui::Canvas(scene, "CardCanvas", kCardScreenSortOrder);
  // It takes every press, so the battle behind cannot be drawn on.
  engine::Image& screen = ui::Dim(canvas, "AbilitiesScreen", look::kCardScreenDim);
  ui::Label(screen.Owner(), "Title", "PICK A CARD", {{0.5f, 0.8f}, {1000.0f, 140.0f}},
            look::kTitleSize * 0.8f, look::kGold);
  ui::Label(screen.Owner(), "Hint", "Its power lasts the whole battle",
            {{0.5f, 0.74f}, {1000.0f, 60.0f}}, look::kSmallLabelSize);

  engine::SceneObject& content = screen.Owner().AddChild("Content");
  ui::Fill(content);
  content.SetActive(false);

  auto& presenter = screen.Owner().AddComponent<ReplaceTemplates>();
  presenter.content = content;
  const CardParts parts;
  for (int place = 0; place < kCardCount; ++place) {
    presenter.cards.push_back(Card(content, place, director, parts));
  }
  TeachOnce(*presenter.cards[1], Hint::CardPause, kMiddleCardAim);
  screen.Owner().SetActive(false);
  director.AbilitiesScreen = screen.Owner();
}

}  // namespace content
