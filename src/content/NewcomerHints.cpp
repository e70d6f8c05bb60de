#include "content/NewcomerHints.h"

#include "battle/HintDirector.h"
#include "battle/HintSource.h"
#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sprites.h"
#include "engine/Engine.h"
#include "engine/anim/AnimationPlayer.h"

#include <array>
#include <memory>

namespace content {
namespace {

// Over the cards and the end screens, under the pause pop-up, which must still open over a hint.
constexpr int kHintSortOrder = 8;
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.05f, 0.25f};
const glm::vec2 kCaptionSize{1000.0f, 230.0f};
constexpr float kLineSize = 56.0f;
const glm::vec2 kLineBox{940.0f, 150.0f};
constexpr float kGoOnSize = 38.0f;
const glm::vec4 kGoOnColour{0.8f, 0.85f, 1.0f, 1.0f};
const glm::vec2 kHandSize{200.0f, 200.0f};
// The hand taps at the thing: it shrinks a little towards its fingertip and back, in real time,
// since the battle under it is slowed or stopped.
constexpr float kTapSec = 0.8f;
constexpr float kTapScale = 0.88f;

// What each new thing does, in the order of Hint; short enough for a phone.
constexpr std::array<const char*, kHintCount> kLines = {
    "Blue gates copy your soldiers",      "Red gates take soldiers away",
    "Walls take hits, then break",        "Crates cost a soldier per push",
    "A pipe carries soldiers ahead",      "Soldiers throw stars at enemies",
    "Tap a card to take its power",       "The boss takes many hits",
    "An enemy got past: draw in its way",
};

engine::AnimationClipHandle Tap() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "hint hand tap";
  clip->duration = kTapSec;
  clip->loop = true;
  clip->Track("", engine::AnimatedProperty::LocalScale)
      .Key(0.0f, glm::vec3(1.0f))
      .Key(kTapSec * 0.5f, glm::vec3(kTapScale, kTapScale, 1.0f))
      .Key(kTapSec, glm::vec3(1.0f));
  return clip;
}

engine::UIRect& Hand(engine::SceneObject& overlay) {
  engine::SceneObject& hand =
      ui::Panel(overlay, "HintHand", {{0.5f, 0.5f}, kHandSize}, procedural::Hand(128)).Owner();
  auto& rect = *hand.GetComponent<engine::UIRect>();
  rect.pivot = {procedural::kHandFingertip.x, 1.0f - procedural::kHandFingertip.y};
  auto& tap = hand.AddComponent<engine::AnimationPlayer>();
  tap.clip = Tap();
  tap.useRealTime = true;
  return rect;
}

}  // namespace

bool HintsShown() { return engine::Engine::Current().ShowsHints(); }

void TeachOnce(engine::SceneObject& thing, Hint hint, glm::vec3 aim) {
  if (!HintsShown()) return;
  auto& source = thing.AddComponent<HintSource>();
  source.hint = hint;
  source.aim = aim;
}

void NewcomerHints(engine::Scene& scene, engine::SceneObject* cardScreen,
                   const std::vector<engine::SceneObject*>& waitWhileShown) {
  if (!HintsShown()) return;
  engine::SceneObject& canvas = ui::Canvas(scene, "HintCanvas", kHintSortOrder);
  auto& director = canvas.AddComponent<HintDirector>();
  // A light shade over everything, which takes the press that goes on.
  engine::SceneObject& overlay = ui::Dim(canvas, "Hint", kShade).Owner();
  overlay.AddComponent<engine::PointerEventTrigger>().onDown.push_back(
      engine::Bind<const engine::PointerEvent&>(director, &HintDirector::GoOn,
                                                "HintDirector.GoOn"));

  engine::Image& caption =
      ui::Panel(overlay, "HintCaption", {{0.5f, 0.7f}, kCaptionSize},
                procedural::RoundedRect(250, 58, 24.0f, look::kPanel,
                                        procedural::Border{3.0f, look::kPanelBorder}));
  for (const char* line : kLines) {
    engine::TextLabel& label =
        ui::Label(caption.Owner(), "HintLine", line, {{0.5f, 0.6f}, kLineBox}, kLineSize);
    label.wrap = true;
    label.Owner().SetActive(false);
    director.lines.push_back(label.Owner());
  }
  ui::Label(caption.Owner(), "GoOn", "Tap to go on", {{0.5f, 0.17f}, {600.0f, 50.0f}}, kGoOnSize,
            kGoOnColour);
  director.caption = *caption.Owner().GetComponent<engine::UIRect>();
  director.hand = Hand(overlay);
  director.overlay = overlay;
  if (cardScreen) director.cardScreen = *cardScreen;
  for (engine::SceneObject* object : waitWhileShown) {
    if (object) director.waitWhileShown.push_back(*object);
  }
  overlay.SetActive(false);
}

}  // namespace content
