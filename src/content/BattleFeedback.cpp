#include "content/BattleFeedback.h"

#include "battle/CoinCounter.h"
#include "battle/DangerWarning.h"
#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sounds.h"
#include "content/procedural/Sprites.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <string>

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
constexpr float kPulseSeconds = 0.7f;
constexpr float kDimmestPulse = 0.35f;
constexpr float kBannerBeat = 1.08f;  // the banner's size at the height of a pulse
constexpr glm::vec4 kDangerRed{1.0f, 0.1f, 0.08f, 0.9f};
constexpr float kAlarmVolume = 0.45f;
// Over the drawing controls, where the thumb is, and off the track.
const ui::Place kBannerPlace{{0.5f, 0.05f}, {520, 110}};
constexpr float kBannerTextSize = 64.0f;

struct Edge {
  const char* name;
  glm::ivec2 side;
  ui::Place place;
};
const Edge kEdges[] = {
    {"Top",
     {0, 1},
     {{0.5f, 1.0f}, {engine::Canvas::kReferenceSize.x, kTopGlow}, {0.0f, -kTopGlow * 0.5f}}},
    {"Bottom",
     {0, -1},
     {{0.5f, 0.0f}, {engine::Canvas::kReferenceSize.x, kBottomGlow}, {0.0f, kBottomGlow * 0.5f}}},
    {"Left",
     {-1, 0},
     {{0.0f, 0.5f}, {kSideGlow, engine::Canvas::kReferenceSize.y}, {kSideGlow * 0.5f, 0.0f}}},
    {"Right",
     {1, 0},
     {{1.0f, 0.5f}, {kSideGlow, engine::Canvas::kReferenceSize.y}, {-kSideGlow * 0.5f, 0.0f}}},
};

void Glow(engine::SceneObject& warning) {
  engine::SceneObject& glow = warning.AddChild("Glow");
  for (const Edge& edge : kEdges) {
    const glm::ivec2 picture =
        edge.side.x != 0 ? glm::ivec2(kGlowPicture, 1) : glm::ivec2(1, kGlowPicture);
    ui::Panel(glow, edge.name, edge.place,
              procedural::EdgeFade(picture.x, picture.y, edge.side, kDangerRed));
  }
}

// Fades the glow in and out over and over, in real time so that it pulses during a pause too; the
// banner beats with it but stays solid, so that it reads at every moment.
engine::AnimationClipHandle Pulse() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "danger pulse";
  clip->duration = kPulseSeconds;
  clip->loop = true;
  for (const Edge& edge : kEdges) {
    clip->Track(std::string("Glow/") + edge.name, engine::AnimatedProperty::Color)
        .Key(0.0f, glm::vec4(1.0f))
        .Key(kPulseSeconds * 0.5f, glm::vec4(1.0f, 1.0f, 1.0f, kDimmestPulse))
        .Key(kPulseSeconds, glm::vec4(1.0f));
  }
  clip->Track("Banner", engine::AnimatedProperty::LocalScale)
      .Key(0.0f, glm::vec3(1.0f))
      .Key(kPulseSeconds * 0.5f, glm::vec3(kBannerBeat, kBannerBeat, 1.0f))
      .Key(kPulseSeconds, glm::vec3(1.0f));
  return clip;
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

void DangerWarningOverlay(engine::SceneObject& canvas, NinjaPoolManager& enemies, float endZ) {
  // Neither holder has a rectangle of its own, so that only what shows is laid out as UI.
  engine::SceneObject& watch = canvas.AddChild("DangerWarning");
  engine::SceneObject& warning = watch.AddChild("Warning");
  Glow(warning);
  engine::Image& banner = ui::Panel(
      warning, "Banner", kBannerPlace,
      procedural::RoundedRect(280, 55, 26.0f, kDangerRed,
                              procedural::Border{3.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.9f)}));
  ui::Label(banner.Owner(), "Text", "DANGER!", {{0.5f, 0.5f}, kBannerPlace.size}, kBannerTextSize,
            look::kText);
  auto& pulse = warning.AddComponent<engine::AnimationPlayer>();
  pulse.clip = Pulse();
  pulse.useRealTime = true;
  auto& alarm = warning.AddComponent<engine::SoundSource>();
  alarm.clip = procedural::Alarm(kAlarmVolume);
  alarm.playOnEnable = true;
  warning.SetActive(false);

  auto& danger = watch.AddComponent<DangerWarning>();
  danger.enemies = enemies;
  danger.warning = warning;
  danger.endZ = endZ;
  danger.distance = kDangerDistance;
}

}  // namespace content
