#include "content/BattleFeedback.h"

#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sounds.h"
#include "content/procedural/Sprites.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "hud/CoinCounter.h"
#include "hud/DangerWarning.h"

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <utility>

namespace content {
namespace {

constexpr float kCoinVolume = 0.35f;
// Three seconds of an enemy's walk: time to draw one more line in front of it.
constexpr float kDangerDistance = 5.0f;
// Red glows along the screen's edges, over the HUD at the top and bottom and outside the track at
// the sides, so that the glow never lies over the ground a finger draws on (the bot, too, draws
// nowhere under the UI). Canvas units deep.
constexpr float kTopGlow = 140.0f;
constexpr float kBottomGlow = 150.0f;
constexpr float kSideGlow = 60.0f;
constexpr int kGlowPicture = 32;  // pixels along the fade; a smooth ramp stretches well
// Of the glow's full depth, while the nearest leaker is still on the enemy's half: enough to be
// seen from the first leaker on, thin enough to tell from what is to come.
constexpr float kShallowestGlow = 0.3f;
constexpr float kPulseSeconds = 0.7f;
constexpr float kDimmestPulse = 0.35f;
constexpr float kBannerBeat = 1.08f;  // the banner's size at the height of a pulse
constexpr glm::vec4 kDangerRed{1.0f, 0.1f, 0.08f, 0.9f};
constexpr float kAlarmVolume = 0.45f;
// Just under the HUD's top row, over the enemy's half of the track: never over the player's half,
// where the line that answers the danger is drawn.
const ui::Place kBannerPlace{{0.5f, 0.875f}, {520, 110}};
constexpr float kBannerTextSize = 64.0f;

// Each edge is pinned to its side of the screen, so that it deepens from there inward.
struct Edge {
  const char* name;
  glm::ivec2 side;
  glm::vec2 size;
};
const Edge kEdges[] = {
    {"Top", {0, 1}, {engine::Canvas::kReferenceSize.x, kTopGlow}},
    {"Bottom", {0, -1}, {engine::Canvas::kReferenceSize.x, kBottomGlow}},
    {"Left", {-1, 0}, {kSideGlow, engine::Canvas::kReferenceSize.y}},
    {"Right", {1, 0}, {kSideGlow, engine::Canvas::kReferenceSize.y}},
};

engine::SceneObject& Glow(engine::SceneObject& watch) {
  engine::SceneObject& glow = watch.AddChild("Glow");
  for (const Edge& edge : kEdges) {
    const glm::ivec2 picture =
        edge.side.x != 0 ? glm::ivec2(kGlowPicture, 1) : glm::ivec2(1, kGlowPicture);
    const glm::vec2 atSide = glm::vec2(0.5f) + glm::vec2(edge.side) * 0.5f;
    engine::Image& panel =
        ui::Panel(glow, edge.name, {atSide, edge.size},
                  procedural::EdgeFade(picture.x, picture.y, edge.side, kDangerRed));
    panel.Owner().GetComponent<engine::UIRect>()->pivot = atSide;
  }
  return glow;
}

// Fades the glow in and out over and over, in real time so that it pulses during a pause too.
engine::AnimationClipHandle GlowPulse() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "danger pulse";
  clip->duration = kPulseSeconds;
  clip->loop = true;
  for (const Edge& edge : kEdges) {
    clip->Track(edge.name, engine::AnimatedProperty::Color)
        .Key(0.0f, glm::vec4(1.0f))
        .Key(kPulseSeconds * 0.5f, glm::vec4(1.0f, 1.0f, 1.0f, kDimmestPulse))
        .Key(kPulseSeconds, glm::vec4(1.0f));
  }
  return clip;
}

// The banner beats with the same period but stays solid, so that it reads at every moment.
engine::AnimationClipHandle BannerBeat() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "danger beat";
  clip->duration = kPulseSeconds;
  clip->loop = true;
  clip->Track("Banner", engine::AnimatedProperty::LocalScale)
      .Key(0.0f, glm::vec3(1.0f))
      .Key(kPulseSeconds * 0.5f, glm::vec3(kBannerBeat, kBannerBeat, 1.0f))
      .Key(kPulseSeconds, glm::vec3(1.0f));
  return clip;
}

void Animate(engine::SceneObject& object, engine::AnimationClipHandle clip) {
  auto& player = object.AddComponent<engine::AnimationPlayer>();
  player.clip = std::move(clip);
  player.useRealTime = true;
}

}  // namespace

void CountingCoins(engine::TextLabel& coins, float catchUpSec) {
  auto& counter = coins.Owner().AddComponent<CoinCounter>();
  counter.label = coins;
  counter.catchUpSec = catchUpSec;
  counter.swelling = coins.Owner().Parent();
  auto& sound = coins.Owner().AddComponent<engine::SoundSource>();
  sound.clip = procedural::Coin(kCoinVolume);
  counter.tick = sound;
}

void DangerWarningOverlay(engine::SceneObject& canvas, LeakerWatch& leakers, float endZ) {
  // Neither holder has a rectangle of its own, so that only what shows is laid out as UI.
  engine::SceneObject& watch = canvas.AddChild("DangerWarning");
  engine::SceneObject& glow = Glow(watch);
  Animate(glow, GlowPulse());
  glow.SetActive(false);

  engine::SceneObject& warning = watch.AddChild("Warning");
  engine::Image& banner = ui::Panel(
      warning, "Banner", kBannerPlace,
      procedural::RoundedRect(280, 55, 26.0f, kDangerRed,
                              procedural::Border{3.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.9f)}));
  ui::Label(banner.Owner(), "Text", "DANGER!", {{0.5f, 0.5f}, kBannerPlace.size}, kBannerTextSize,
            look::kText);
  Animate(warning, BannerBeat());
  auto& alarm = warning.AddComponent<engine::SoundSource>();
  alarm.clip = procedural::Alarm(kAlarmVolume);
  alarm.playOnEnable = true;
  warning.SetActive(false);

  auto& danger = watch.AddComponent<DangerWarning>();
  danger.leakers = leakers;
  danger.glow = glow;
  danger.warning = warning;
  danger.endZ = endZ;
  danger.distance = kDangerDistance;
  danger.glowFrom = leakers.playerHalfEnd;
  danger.shallowestGlow = kShallowestGlow;
}

}  // namespace content
