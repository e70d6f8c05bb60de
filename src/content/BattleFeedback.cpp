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

#include <glm/vec2.hpp>

#include <memory>

namespace content {
namespace {

constexpr float kCoinVolume = 0.35f;
// Three seconds of an enemy's walk: time to draw one more line in front of it.
constexpr float kDangerDistance = 5.0f;
constexpr float kGlowDepth = 180.0f;  // canvas units the red reaches in from the screen's edge
// The glow is a smooth ramp, so a small picture stretched over the canvas shows it as well.
constexpr int kGlowPictureShrink = 10;
constexpr float kPulseSeconds = 0.7f;
constexpr float kDimmestPulse = 0.35f;
constexpr float kBannerBeat = 1.08f;  // the banner's size at the height of a pulse
constexpr glm::vec4 kDangerRed{1.0f, 0.1f, 0.08f, 0.9f};
constexpr float kAlarmVolume = 0.45f;
// Just above the drawing controls, over the end of the track where the danger is.
const ui::Place kBannerPlace{{0.5f, 0.125f}, {460, 96}};
constexpr float kBannerTextSize = 64.0f;

// Fades the glow in and out over and over, in real time so that it pulses during a pause too; the
// banner beats with it but stays solid, so that it reads at every moment.
engine::AnimationClipHandle Pulse() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "danger pulse";
  clip->duration = kPulseSeconds;
  clip->loop = true;
  clip->Track("Glow", engine::AnimatedProperty::Color)
      .Key(0.0f, glm::vec4(1.0f))
      .Key(kPulseSeconds * 0.5f, glm::vec4(1.0f, 1.0f, 1.0f, kDimmestPulse))
      .Key(kPulseSeconds, glm::vec4(1.0f));
  clip->Track("Banner", engine::AnimatedProperty::LocalScale)
      .Key(0.0f, glm::vec3(1.0f))
      .Key(kPulseSeconds * 0.5f, glm::vec3(kBannerBeat, kBannerBeat, 1.0f))
      .Key(kPulseSeconds, glm::vec3(1.0f));
  return clip;
}

}  // namespace

void CountingCoins(engine::TextLabel& coins) {
  auto& counter = coins.Owner().AddComponent<CoinCounter>();
  counter.label = coins;
  counter.swelling = coins.Owner().Parent();
  auto& sound = coins.Owner().AddComponent<engine::SoundSource>();
  sound.clip = procedural::Coin(kCoinVolume);
  counter.tick = sound;
}

void DangerWarningOverlay(engine::SceneObject& canvas, NinjaPoolManager& enemies, float endZ) {
  engine::SceneObject& watch = canvas.AddChild("DangerWarning");
  ui::Fill(watch);
  engine::SceneObject& warning = watch.AddChild("Warning");
  ui::Fill(warning);
  engine::SceneObject& glow = warning.AddChild("Glow");
  ui::Fill(glow);
  auto& red = glow.AddComponent<engine::Image>();
  const glm::ivec2 picture = glm::ivec2(engine::Canvas::kReferenceSize) / kGlowPictureShrink;
  red.sprite =
      procedural::EdgeGlow(picture.x, picture.y, kGlowDepth / kGlowPictureShrink, kDangerRed);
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
