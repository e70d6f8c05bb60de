// A phone's GPU driver pays for each draw call, whatever it draws: a level 40 battle, the
// heaviest the game has, keeps every frame within a fixed number of them while the bot plays.
#include "app/AutoplayFixture.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kLevel = 40;
constexpr int kMostDrawCalls = 40;
constexpr double kPlaySeconds = 25.0;

class BattleDrawCallsTest : public app_test::AutoplayTest {};

// What a frame's calls are made of, for the message when there are too many.
std::string Breakdown(const engine::RenderQueue& queue) {
  std::string out;
  for (const engine::MeshBatch& batch : queue.MeshBatches()) {
    out += (batch.translucent ? "translucent " : "opaque ") + batch.mesh->name + " x" +
           std::to_string(batch.instances.size()) + "\n";
  }
  out += "lines " + std::to_string(queue.LineIndices().empty() ? 0 : 1) + "\n";
  out += "world text runs " + std::to_string(queue.WorldTextRuns().size()) + "\n";
  for (const engine::QuadRun& run : queue.UIRuns()) {
    out += "ui run " + std::to_string(run.textureCount) + " textures" + " x" +
           std::to_string(run.quadCount) + "\n";
  }
  return out;
}

TEST_F(BattleDrawCallsTest, ALevelFortyBattleFrameStaysWithinTheDrawCallBudget) {
  engine::Font font;
  std::string error;
  if (!font.Load(engine::Font::kDefaultPath, error)) GTEST_SKIP() << error;
  StartWithBot(kLevel);
  engine::RenderQueue queue(&font);
  queue.SetScreenFinish({.vignette = true});
  int most = 0;
  std::string worst;
  for (double run = 0.0; run < kPlaySeconds; run += kFrameTime) {
    Step();
    Game().Layout().Build(Game().GetWorld());
    queue.Build(Game().GetWorld(), engine::Camera::Main(), 9.0f / 16.0f, Game().Layout());
    if (queue.DrawCalls() > most) {
      most = queue.DrawCalls();
      worst = Breakdown(queue);
    }
  }
  EXPECT_LE(most, kMostDrawCalls) << worst;
}

}  // namespace
