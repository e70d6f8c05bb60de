// The back end without a GPU makes the draws the GL back end makes, in its order, with each
// batch's instances where its draw says, and keeps to its storage once a frame has been seen.
#include "EngineFixture.h"
#include "TestMeshes.h"
#include "support/AllocationCounter.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine_test {
namespace {

using engine::NullRenderer;
using engine::Scene;
using engine::SceneObject;
using Pass = NullRenderer::Pass;

class NullRendererTest : public EngineFixture {
 protected:
  // Opaque figures of two meshes, translucent ones, a line on the ground and a UI panel, seen by
  // a camera when `withCamera`.
  void StartMixedScene(bool withCamera) {
    buildFirst = [withCamera](Scene& scene) {
      if (withCamera) {
        SceneObject& eye = scene.CreateObject("Camera");
        eye.localPosition = {0.0f, 2.0f, -10.0f};
        eye.AddComponent<engine::Camera>();
      }
      const auto blue = PlainMaterial({0.2f, 0.4f, 1.0f, 1.0f});
      const auto ghost = PlainMaterial({1.0f, 1.0f, 1.0f, 0.5f});
      const engine::MeshHandle meshes[] = {Triangle(), Triangle()};
      for (int i = 0; i < 7; ++i) {
        SceneObject& figure = scene.CreateObject("Figure");
        figure.localPosition = {static_cast<float>(i), 0.0f, static_cast<float>(i % 3)};
        auto& renderer = figure.AddComponent<engine::MeshRenderer>();
        renderer.mesh = meshes[i % 2];
        renderer.material = i < 5 ? blue : ghost;
      }
      auto& line = scene.CreateObject("Line").AddComponent<engine::PolylineRenderer>();
      line.points = {{0, 0, 0}, {1, 0, 1}, {2, 0, 1}};
      line.width = 0.2f;
      SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      SceneObject& panel = canvas.AddChild("Panel");
      panel.AddComponent<engine::UIRect>().size = {300.0f, 200.0f};
      panel.AddComponent<engine::Image>();
    };
    Start();
  }

  const engine::RenderQueue& Build() {
    layout_.Build(TheWorld());
    const SceneObject* eye = TheWorld().Find("Camera");
    queue_.Build(TheWorld(), eye ? eye->GetComponent<engine::Camera>() : nullptr, 9.0f / 16.0f,
                 layout_);
    return queue_;
  }

  engine::UILayout layout_;
  engine::RenderQueue queue_;
  NullRenderer renderer_;
  const engine::Viewport viewport_ = engine::Viewport::Letterbox({540, 960});
};

std::vector<Pass> PassesOf(const NullRenderer& renderer) {
  std::vector<Pass> passes;
  for (const NullRenderer::Draw& draw : renderer.Draws()) passes.push_back(draw.pass);
  return passes;
}

TEST_F(NullRendererTest, DrawsInTheGlOrderWithEachBatchsInstancesInItsPlace) {
  StartMixedScene(true);
  const engine::RenderQueue& queue = Build();
  renderer_.Submit(queue, viewport_, {540, 960});

  EXPECT_EQ(PassesOf(renderer_),
            (std::vector<Pass>{Pass::OpaqueMeshes, Pass::OpaqueMeshes, Pass::Lines,
                               Pass::TranslucentMeshes, Pass::TranslucentMeshes, Pass::UI}));
  EXPECT_EQ(renderer_.LastDrawCalls(), queue.DrawCalls());
  ASSERT_EQ(renderer_.Instances().size(), 7u);
  // Each mesh draw reads its own batch's instances, in the batch's order, from the one stream.
  std::size_t batch = 0;
  for (const NullRenderer::Draw& draw : renderer_.Draws()) {
    if (draw.pass != Pass::OpaqueMeshes && draw.pass != Pass::TranslucentMeshes) continue;
    const engine::MeshBatch& expected = queue.MeshBatches()[batch++];
    EXPECT_EQ(draw.mesh, expected.mesh.get());
    ASSERT_EQ(draw.count, expected.instances.size());
    for (std::size_t i = 0; i < draw.count; ++i) {
      EXPECT_EQ(renderer_.Instances()[draw.first + i].world, expected.instances[i].world);
      EXPECT_EQ(renderer_.Instances()[draw.first + i].color, expected.instances[i].color);
    }
  }
  EXPECT_EQ(batch, queue.MeshBatches().size());
  EXPECT_EQ(renderer_.Draws()[2].count, queue.LineIndices().size());
  EXPECT_EQ(renderer_.Draws().back().count, 1u);  // the panel's quad
}

TEST_F(NullRendererTest, WithoutACameraOnlyTheUIIsDrawn) {
  StartMixedScene(false);
  renderer_.Submit(Build(), viewport_, {540, 960});
  EXPECT_EQ(PassesOf(renderer_), std::vector<Pass>{Pass::UI});
  EXPECT_TRUE(renderer_.Instances().empty());
}

TEST_F(NullRendererTest, AFrameLikeTheLastTakesNothingFromTheHeap) {
  StartMixedScene(true);
  const engine::RenderQueue& queue = Build();
  renderer_.Submit(queue, viewport_, {540, 960});
  AllocationCounter counter;
  renderer_.Submit(queue, viewport_, {540, 960});
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(renderer_.LastDrawCalls(), queue.DrawCalls());
}

}  // namespace
}  // namespace engine_test
