#include "hud/BossLifeBar.h"

#include "engine/Haptics.h"
#include "engine/Time.h"
#include "engine/render/CameraShake.h"

#include <algorithm>

namespace {
constexpr int kHitPulseMilliseconds = 25;
}  // namespace

float BossLifeBar::Share() const {
  if (!boss || fullLife <= 0) return 0.0f;
  return std::clamp(static_cast<float>(boss->life) / static_cast<float>(fullLife), 0.0f, 1.0f);
}

void BossLifeBar::OnFirstFrame() {
  for (engine::SceneObject* above = Owner().Parent(); above != nullptr && !boss;
       above = above->Parent()) {
    boss = above->GetComponent<Enemy>();
  }
  if (boss) {
    fullLife = std::max(fullLife, boss->life);
    shownLife = boss->life;
  }
  trailShare = Share();
  // Looked up once: finding the main camera walks the whole scene.
  if (!view) view = engine::Camera::Main();
}

void BossLifeBar::OnFrame() {
  if (!boss) return;
  fullLife = std::max(fullLife, boss->life);
  if (boss->life < shownLife) ShowHit();
  shownLife = boss->life;
  const float share = Share();
  // The trail drains down to the fill; a rise takes it straight up.
  trailShare = share < trailShare
                   ? std::max(share, trailShare - kTrailDrainPerSecond * engine::Time::DeltaTime())
                   : share;
  if (fill) Stretch(*fill, share);
  if (trail) Stretch(*trail, trailShare);
  FaceTheCamera();
}

void BossLifeBar::ShowHit() {
  if (hitSound) hitSound->Play();
  engine::Haptics::Pulse(kHitPulseMilliseconds);
  engine::CameraShake::ShakeView(view.Get(), kHitShake, kHitShakeSec);
  if (hitFlash) {
    // Off and on again, so that a flash still showing starts over.
    hitFlash->SetActive(false);
    hitFlash->SetActive(true);
  }
}

// The bar's pivot is its centre, so a shorter one moves left by half what it lost.
void BossLifeBar::Stretch(engine::SceneObject& bar, float share) const {
  bar.localScale.x = share * width;
  bar.localPosition.x = (share - 1.0f) * width * 0.5f;
}

void BossLifeBar::FaceTheCamera() {
  if (view) Owner().SetRotation(view->Owner().Rotation());
}
