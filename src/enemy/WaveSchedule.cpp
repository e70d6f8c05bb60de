// The enemy director's wave schedule: the order of card pauses, line waves, bosses and the win
// that drives a battle, and the shorter schedule of the first level.
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "enemy/EnemyDraw.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"

namespace {

constexpr float kBossCheckSec = 0.2f;  // scaled seconds between two looks at a boss's life
constexpr float kHalfBossSize = 1.5f;
constexpr float kFinalBossSize = 2.0f;
constexpr int kFewestGems = 1;
constexpr int kMostGems = 5;
constexpr int kWinPulseMilliseconds = 150;
// The final boss's fall is watched in slow motion with a jolt of the view. Both are presentation
// only: they play in watched runs alone, and the slow motion never touches the game time scale.
constexpr float kFallSlowMotionShare = 0.3f;
constexpr float kFallSlowMotionSec = 0.9f;  // real seconds
constexpr float kFallShake = 0.5f;          // world units
constexpr float kFallShakeSec = 0.35f;      // real seconds

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

engine::Routine EnemyDraw::draw() {
  co_await RogueCards();
  co_await FirstWaves();
  co_await RogueCards();
  co_await HalfBoss();
  co_await NextWaves();
  co_await RogueCards();
  co_await FinalBoss();
  CheckEndScreen();
}

engine::Routine EnemyDraw::drawTuto() {
  co_await WaitForMove();
  co_await FirstWaves();
  co_await RogueCards();
  co_await HalfBoss();
  CheckEndScreen();
}

engine::Routine EnemyDraw::WaitForMove() {
  SetShown(UISlider, false);
  SetShown(toUnlock, false);
  SetShown(toLockA, true);
  SetShown(toLockB, true);
  // A press on the pause pop-up, or on the button that opens it, is not the first touch of the
  // battle.
  while (engine::Time::Paused() || engine::Input::PointerOnButton() ||
         (!engine::Input::PointerDown() && engine::Input::TouchCount() < 1)) {
    co_await engine::NextFrame{};
  }
  SetShown(UISlider, true);
  SetShown(toUnlock, true);
  SetShown(toLockA, false);
  SetShown(toLockB, false);
}

void EnemyDraw::WaveIncrease() {
  wave += 1;
  if (auto* sound = Owner().GetComponent<engine::SoundSource>()) sound->Play();
  if (textWaves) textWaves->text = std::to_string(wave);
}

engine::Routine EnemyDraw::LineWavesUpTo(int lastWave) {
  while (wave < lastWave) {
    WaveIncrease();
    co_await DrawLine();
    co_await engine::WaitSeconds{drawFrequency};
    if (_line) _line->SetPointCount(0);
  }
}

engine::Routine EnemyDraw::FirstWaves() { co_await LineWavesUpTo(maxWaves / 2 - 1); }

engine::Routine EnemyDraw::NextWaves() { co_await LineWavesUpTo(maxWaves - 1); }

engine::Routine EnemyDraw::HalfBoss() { co_await Boss(false, kHalfBossSize, smokeHalfBoss); }

engine::Routine EnemyDraw::FinalBoss() { co_await Boss(true, kFinalBossSize, smokeBoss); }

engine::Routine EnemyDraw::Boss(bool isFinalBoss, float size,
                                engine::Ref<engine::SceneObject> smoke) {
  WaveIncrease();
  GameManager* battle = GameManager::instance.Get();
  NinjaPoolManager* pool = battle ? battle->EnemyPool() : nullptr;
  if (pool == nullptr) co_return;
  const engine::Ref<engine::SceneObject> boss = pool->SpawnBoss(isFinalBoss, size);
  for (;;) {
    const Enemy* enemy = boss ? boss->GetComponent<Enemy>() : nullptr;
    // A boss that is gone without losing its life (its scene unloading) ends the step too.
    if (enemy == nullptr || enemy->life <= 0) break;
    co_await engine::WaitSeconds{kBossCheckSec};
  }
  if (isFinalBoss && boss) ShowFinalBossFall();
  if (smoke && boss) {
    smoke->SetActive(true);
    smoke->SetPosition(boss->Position());
  }
  if (boss) engine::Destroy(*boss);
}

void EnemyDraw::ShowFinalBossFall() {
  engine::Time::PlaySlowMotion(kFallSlowMotionShare, kFallSlowMotionSec);
  engine::CameraShake::ShakeView(engine::Camera::Main(), kFallShake, kFallShakeSec);
}

void EnemyDraw::CheckEndScreen() {
  GameManager* battle = GameManager::instance.Get();
  if (battle == nullptr || battle->isOver) return;
  battle->SetGem(engine::Random::Range(kFewestGems, kMostGems + 1));
  battle->Reward(false);
  engine::Haptics::Pulse(kWinPulseMilliseconds);
  SetShown(EndScreen, true);
  SetShown(UISlider, false);
}
