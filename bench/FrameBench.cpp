// The cost of one frame of the engine's own phases over many live components and routines, and
// of a crowd's death effects: each shown for a few seconds with its sound and its animation.
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/MeshRenderer.h"
#include "support/SettingsFor.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Does next to nothing per frame, so what BM_Frame measures is chiefly the engine's cost of
// reaching a live component, not the work inside it.
class Idle : public engine::Component {
  ENGINE_COMPONENT(Idle)
 public:
  int ticks = 0;
  ENGINE_FIELDS(ticks)
  void OnFrame() override { ++ticks; }
};

// Keeps one routine alive for the whole run: the loop has no exit, and at 60 frames a second a
// 0.05 s wait ends about every third frame, so both waiting and resuming are timed.
class Waiter : public engine::Component {
  ENGINE_COMPONENT(Waiter)
 public:
  void OnFirstFrame() override { StartRoutine(WaitForever()); }

 private:
  engine::Routine WaitForever() {
    for (;;) co_await engine::WaitSeconds{0.05f};
  }
};

void BM_Frame(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  engine::SceneList scenes;
  scenes.Add(0, "Bench", [components](engine::Scene& scene) {
    for (int i = 0; i < components; ++i) {
      engine::SceneObject& object = scene.CreateObject("Object");
      object.AddComponent<Idle>();
      // One object in ten gets a routine too: 1000 objects carry 1000 Idle and 100 Waiter
      // components.
      if (i % 10 == 0) object.AddComponent<Waiter>();
    }
  });
  engine::Engine game(SettingsFor(std::filesystem::temp_directory_path() / "line-legion-bench", 1),
                      std::move(scenes));
  game.Start(*game.BuildList().First());
  for (auto _ : state) game.RunFrame(1.0 / 60.0);
  // Items are objects; the extra Waiter components are not counted.
  state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000);

constexpr float kEffectSeconds = 3.0f;
constexpr float kClipSeconds = 0.8f;
// Has to stay above kEffectSeconds in frames, 3.0 * 60 = 180. With fewer, an effect would be
// handed out while still showing, and the hide left from its previous turn would cut the new one
// short.
constexpr int kFramesShown = 200;  // an effect is handed out again after this many frames

// A burst's parts growing and fading at their own paces, turning sparks and a rising coin.
std::shared_ptr<engine::AnimationClip> BurstClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->duration = kClipSeconds;
  const char* grown[] = {"Flash", "Puff", "Ring"};
  // Matched by index to `grown`: Flash is gone at 0.2 s, Puff and Ring at 0.6 s.
  const float ends[] = {0.2f, 0.6f, 0.6f};
  for (int i = 0; i < 3; ++i) {
    clip->Track(grown[i], engine::AnimatedProperty::LocalScale)
        .Key(0.0f, glm::vec3(0.5f))
        .Key(ends[i], glm::vec3(3.0f));
    clip->Track(grown[i], engine::AnimatedProperty::Color)
        .Key(0.0f, glm::vec4(1.0f))
        .Key(ends[i], glm::vec4(0.0f));
  }
  clip->Track("Sparks", engine::AnimatedProperty::LocalScale).Key(0.0f, 0.5f).Key(0.5f, 3.0f);
  clip->Track("Sparks", engine::AnimatedProperty::LocalEulerAngles)
      .Key(0.0f, glm::vec3(0.0f))
      .Key(0.5f, glm::vec3(0.0f, 90.0f, 0.0f));
  clip->Track("Sparks", engine::AnimatedProperty::Active).Key(0.0f, 1.0f).Key(0.5f, 0.0f);
  clip->Track("Coin", engine::AnimatedProperty::LocalPosition)
      .Key(0.0f, glm::vec3(0.0f))
      .Key(0.4f, glm::vec3(0.0f, 2.0f, 0.0f));
  // The fade's first key is at 0.4 s, where the rise ends, so the coin fades over the clip's
  // second half.
  clip->Track("Coin", engine::AnimatedProperty::Color)
      .Key(0.4f, glm::vec4(1.0f))
      .Key(kClipSeconds, glm::vec4(0.0f));
  clip->Track("Coin", engine::AnimatedProperty::Active).Key(0.0f, 1.0f).Key(kClipSeconds, 0.0f);
  return clip;
}

// Shows `perFrame` effects every frame, the oldest free ones, and hides each after its time.
class EffectShower : public engine::Component {
  ENGINE_COMPONENT(EffectShower)
 public:
  std::vector<engine::Ref<engine::SceneObject>> effects;
  std::size_t perFrame = 0;
  // Index of the effect shown longest ago; `effects` is used as a ring.
  std::size_t next = 0;

  // Takes the next `perFrame` effects from the ring and starts one hiding routine for each.
  // `effects` must not be empty when `perFrame` is above zero, as it is indexed and used as a
  // divisor. With 50 a frame and 10,000 effects, `next` is back at 0 after 200 frames.
  void OnFrame() override {
    for (std::size_t i = 0; i < perFrame; ++i) {
      engine::Ref<engine::SceneObject> effect = effects[next];
      next = (next + 1) % effects.size();
      effect->SetActive(true);
      StartRoutine(HideLater(effect));
    }
  }

 private:
  // The Ref is taken by value because the coroutine outlives the call: a reference to the caller's
  // local would dangle after the first wait.
  static engine::Routine HideLater(engine::Ref<engine::SceneObject> effect) {
    co_await engine::WaitSeconds{kEffectSeconds};
    // The object may have been destroyed during the wait, so the Ref is tested again.
    if (effect) effect->SetActive(false);
  }
};

void AddEffect(engine::Scene& scene, const engine::AnimationClipHandle& clip,
               const engine::SoundClipHandle& sound, EffectShower& shower) {
  engine::SceneObject& effect = scene.CreateObject("Effect");
  // These names must equal the track names in BurstClip, which is how the clip's tracks refer to
  // the parts.
  for (const char* part : {"Flash", "Puff", "Ring", "Sparks", "Coin"}) {
    effect.AddChild(part).AddComponent<engine::MeshRenderer>();
  }
  effect.AddComponent<engine::AnimationPlayer>().clip = clip;
  auto& thud = effect.AddComponent<engine::SoundSource>();
  thud.clip = sound;
  thud.playOnEnable = true;
  // Left inactive until the shower's turn, so that SetActive(true) is a real enabling, the event
  // playOnEnable is tied to.
  effect.SetActive(false);
  shower.effects.emplace_back(effect);
}

void BM_DeathEffects(benchmark::State& state) {
  const auto perFrame = static_cast<std::size_t>(state.range(0));
  engine::SceneList scenes;
  scenes.Add(0, "Bench", [perFrame](engine::Scene& scene) {
    auto& shower = scene.CreateObject("Shower").AddComponent<EffectShower>();
    shower.perFrame = perFrame;
    // One clip and one sound are shared by all the effects.
    const auto clip = BurstClip();
    auto sound = std::make_shared<engine::SoundClip>();
    sound->samples.assign(engine::SoundClip::kSampleRate / 5, 0);
    // Enough for one full turn of the ring: 50 a frame makes 10,000 effects, 300 makes 60,000.
    for (std::size_t i = 0; i < perFrame * kFramesShown; ++i) AddEffect(scene, clip, sound, shower);
  });
  engine::Engine game(SettingsFor(std::filesystem::temp_directory_path() / "line-legion-bench", 1),
                      std::move(scenes));
  game.Start(*game.BuildList().First());
  // Until effects end as fast as they start.
  for (int frame = 0; frame < kFramesShown; ++frame) game.RunFrame(1.0 / 60.0);
  // By now about 180 frames' worth of effects are showing at once, some 9,000 at 50 a frame, and
  // each frame hides about as many as it shows.
  for (auto _ : state) game.RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(perFrame));
}
BENCHMARK(BM_DeathEffects)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
