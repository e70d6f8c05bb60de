// A shared list of parts drawn on every copy of a look: where each part goes (the anchor read every
// frame, the kept chain below it read when it was switched on), that copies leave the frame every
// way a renderer stops drawing, that they batch with plain mesh renderers, and that showing and
// drawing a crowd stays off the heap.
#include "QueueFixture.h"
#include "TestMeshes.h"
#include "support/AllocationCounter.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSetRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PlacementMatrix.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine_test {
namespace {

using engine::MeshInstance;
using engine::MeshSetRenderer;
using engine::SceneObject;

// A figure and the translucent shadow under it, as a crowd's look has them.
struct Look {
  engine::MeshHandle mesh = Triangle();
  engine::MaterialHandle body = PlainMaterial({1.0f, 0.5f, 0.5f, 1.0f});
  engine::MaterialHandle shadow = PlainMaterial({0.0f, 0.0f, 0.0f, 0.5f});
  std::shared_ptr<engine::MeshSet> set = std::make_shared<engine::MeshSet>();

  Look() {
    set->name = "figure";
    const glm::quat turned = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    set->parts.push_back({.mesh = mesh,
                          .material = body,
                          .placement = engine::PlacementMatrix({0, 1, 0}, turned, {1, 2, 1}),
                          .tint = {0.5f, 1.0f, 1.0f, 1.0f}});
    set->parts.push_back({.mesh = mesh, .material = shadow});
  }
};

glm::mat4 LocalOf(const SceneObject& object) {
  return engine::PlacementMatrix(object.localPosition, object.localRotation, object.localScale);
}

class MeshSetRendererTest : public QueueFixture {
 protected:
  // The x of every instance of one batch, in order.
  std::vector<float> Xs(std::size_t batch) const {
    std::vector<float> xs;
    for (const MeshInstance& instance : queue_.MeshBatches()[batch].instances)
      xs.push_back(instance.world[3].x);
    std::sort(xs.begin(), xs.end());
    return xs;
  }
};

// A figure's body hangs on its running root through a pose object; the root hangs on its pool.
// The objects the renderer keeps are read when it is switched on, the rest in every frame.
TEST_F(MeshSetRendererTest, PartsFollowTheAnchorAndKeepTheChainBelowItAsItWasSwitchedOn) {
  const Look look;
  for (int keptLevels : {0, 1, 2, 4}) {
    SCOPED_TRACE(keptLevels);
    StartScene([&](engine::Scene& scene) {
      SceneObject& pool = scene.CreateObject("Pool");
      pool.localPosition = {1.0f, 0.0f, 2.0f};
      pool.localScale = glm::vec3(2.0f);
      SceneObject& root = pool.AddChild("Root");
      root.localPosition = {0.0f, 0.0f, 3.0f};
      root.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
      SceneObject& pose = root.AddChild("Pose");
      pose.localPosition = {0.0f, 0.5f, 0.0f};
      pose.localRotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
      SceneObject& body = pose.AddChild("Body");
      body.localPosition = {0.2f, 0.0f, 0.0f};
      body.localScale = glm::vec3(1.5f);
      auto& renderer = body.AddComponent<MeshSetRenderer>();
      renderer.set = look.set;
      renderer.keptLevels = keptLevels;
    });
    // From the body up: what it drew with when switched on, then every object moved and turned.
    const std::array<SceneObject*, 4> chain = {TheWorld().Find("Body"), TheWorld().Find("Pose"),
                                               TheWorld().Find("Root"), TheWorld().Find("Pool")};
    std::array<glm::mat4, 4> before;
    for (std::size_t level = 0; level < chain.size(); ++level) {
      before[level] = LocalOf(*chain[level]);
      chain[level]->localPosition += glm::vec3(0.1f * static_cast<float>(level + 1), 0.0f, 0.3f);
      chain[level]->localRotation *= glm::angleAxis(glm::radians(15.0f), glm::vec3(0, 1, 0));
    }
    glm::mat4 expected(1.0f);
    for (std::size_t level = chain.size(); level-- > 0;) {
      const bool kept = static_cast<int>(level) < keptLevels;
      expected = expected * (kept ? before[level] : LocalOf(*chain[level]));
    }

    const engine::RenderQueue& queue = Build();
    ASSERT_EQ(queue.MeshBatches().size(), 2u) << "the body, then its translucent shadow";
    const MeshInstance& figure = queue.MeshBatches()[0].instances.at(0);
    const MeshInstance& shadow = queue.MeshBatches()[1].instances.at(0);
    ExpectSameMatrix(figure.world, expected * look.set->parts[0].placement);
    ExpectSameMatrix(shadow.world, expected);
    EXPECT_EQ(figure.color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(shadow.color, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));

    chain[0]->SetActive(false);
    chain[0]->SetActive(true);
    ExpectSameMatrix(Build().MeshBatches()[0].instances.at(0).world,
                     chain[0]->LocalToWorld() * look.set->parts[0].placement);
  }
}

// Copies leave a dense list by moving its last entry into their place, so the cases take the
// first copy out and then the one moved there.
TEST_F(MeshSetRendererTest, CopiesLeaveTheFrameEveryWayARendererStopsDrawing) {
  struct Case {
    const char* name;
    std::function<void(std::array<SceneObject*, 3>& figures)> change;
    std::vector<float> drawn;  // the figures' x, the plain renderer's -5 first
  };
  const Case cases[] = {
      {"nothing", [](auto&) {}, {-5, 0, 1, 2}},
      {"hidden", [](auto& f) { f[0]->SetActive(false); }, {-5, 1, 2}},
      {"squad hidden", [](auto& f) { f[0]->Parent()->SetActive(false); }, {-5}},
      {"renderer disabled",
       [](auto& f) { f[0]->template GetComponent<MeshSetRenderer>()->SetEnabled(false); },
       {-5, 1, 2}},
      {"renderer destroyed",
       [](auto& f) { engine::Destroy(*f[0]->template GetComponent<MeshSetRenderer>()); },
       {-5, 1, 2}},
      {"object destroyed", [](auto& f) { engine::Destroy(*f[0]); }, {-5, 1, 2}},
      {"first then last hidden",
       [](auto& f) {
         f[0]->SetActive(false);
         f[2]->SetActive(false);
       },
       {-5, 1}},
      {"hidden and shown again",
       [](auto& f) {
         f[0]->SetActive(false);
         f[0]->SetActive(true);
       },
       {-5, 0, 1, 2}},
      {"cloned", [](auto& f) { engine::Instantiate(*f[1]); }, {-5, 0, 1, 1, 2}},
  };
  const Look look;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartScene([&](engine::Scene& scene) {
      SceneObject& plain = scene.CreateObject("Plain");
      plain.localPosition.x = -5.0f;
      auto& renderer = plain.AddComponent<engine::MeshRenderer>();
      renderer.mesh = look.mesh;
      renderer.material = look.body;
      renderer.tint = look.set->parts[0].tint;
      SceneObject& squad = scene.CreateObject("Squad");
      for (int i = 0; i < 3; ++i) {
        SceneObject& figure = squad.AddChild("Figure" + std::to_string(i));
        figure.localPosition.x = static_cast<float>(i);
        figure.AddComponent<MeshSetRenderer>().set = look.set;
      }
    });
    std::array<SceneObject*, 3> figures = {TheWorld().Find("Figure0"), TheWorld().Find("Figure1"),
                                           TheWorld().Find("Figure2")};
    c.change(figures);
    Step();
    const engine::RenderQueue& queue = Build();
    ASSERT_EQ(queue.MeshBatches().size(), c.drawn.size() > 1 ? 2u : 1u);
    EXPECT_EQ(Xs(0), c.drawn) << "the bodies share the plain renderer's batch";
    if (c.drawn.size() > 1) {
      const std::vector<float> shadows(c.drawn.begin() + 1, c.drawn.end());
      EXPECT_EQ(Xs(1), shadows);
    }
  }
}

TEST_F(MeshSetRendererTest, AnotherLookTakesOverTheCrowdThatEveryCopyLeft) {
  const Look first;
  const Look second;
  StartScene([&](engine::Scene& scene) {
    for (int i = 0; i < 3; ++i) {
      scene.CreateObject("Figure").AddComponent<MeshSetRenderer>().set = first.set;
    }
  });
  std::vector<MeshSetRenderer*> renderers;
  TheWorld().ForEachObject([&](SceneObject& object) {
    if (auto* renderer = object.GetComponent<MeshSetRenderer>()) renderers.push_back(renderer);
  });
  for (MeshSetRenderer* renderer : renderers) renderer->SetEnabled(false);
  ASSERT_EQ(Build().InstanceCount(), 0u);
  renderers[0]->set = second.set;
  renderers[0]->SetEnabled(true);
  renderers[1]->SetEnabled(true);
  const engine::RenderQueue& queue = Build();
  const auto instancesOf = [&queue](const engine::MeshHandle& mesh) {
    std::size_t count = 0;
    for (const engine::MeshBatch& batch : queue.MeshBatches())
      count += batch.mesh == mesh ? batch.instances.size() : 0;
    return count;
  };
  EXPECT_EQ(instancesOf(second.mesh), 2u);
  EXPECT_EQ(instancesOf(first.mesh), 2u);
  EXPECT_EQ(queue.InstanceCount(), 4u);
}

// A shadow baked into the figure's space shares the figure's placement, so a crowd writes one
// instance a figure and draws it twice. A plain renderer of the figure's mesh must keep out of the
// shared list, or a shadow would be drawn under it too; the shadow's batch takes its place among
// the translucent ones by the figures' farthest.
TEST_F(MeshSetRendererTest, PartsSharingAPlacementDrawOneInstanceListInTheirOwnColours) {
  const engine::MeshHandle figureMesh = Triangle();
  const engine::MeshHandle shadowMesh = Triangle();
  const engine::MeshHandle glassMesh = Triangle();
  auto set = std::make_shared<engine::MeshSet>();
  const glm::mat4 placement = engine::PlacementMatrix({0, 1, 0}, glm::quat(1, 0, 0, 0), {2, 2, 2});
  set->parts = {{.mesh = figureMesh,
                 .material = PlainMaterial({1.0f, 0.5f, 0.5f, 1.0f}),
                 .placement = placement},
                {.mesh = shadowMesh,
                 .material = PlainMaterial({0.0f, 0.2f, 0.0f, 0.5f}),
                 .placement = placement,
                 .tint = {1.0f, 1.0f, 1.0f, 0.8f}}};
  struct Case {
    std::vector<float> figureZs;
    bool shadowsFirst;  // before the glass standing at z 10
  };
  for (const Case& c : {Case{{2, 20, 5}, true}, Case{{2, 8, 5}, false}}) {
    SCOPED_TRACE(c.figureZs[1]);
    StartScene([&](engine::Scene& scene) {
      for (float z : c.figureZs) {
        SceneObject& figure = scene.CreateObject("Figure");
        figure.localPosition.z = z;
        figure.AddComponent<MeshSetRenderer>().set = set;
      }
      auto& plain = scene.CreateObject("Plain").AddComponent<engine::MeshRenderer>();
      plain.mesh = figureMesh;
      plain.material = set->parts[0].material;
      auto& glass = scene.CreateObject("Glass").AddComponent<engine::MeshRenderer>();
      glass.Owner().localPosition.z = 10.0f;
      glass.mesh = glassMesh;
      glass.material = PlainMaterial({0.5f, 0.5f, 1.0f, 0.5f});
    });
    const engine::RenderQueue& queue = Build();
    const std::span<const engine::MeshBatch> batches = queue.MeshBatches();
    const auto find = [&batches](const engine::MeshHandle& mesh) {
      return std::find_if(batches.begin(), batches.end(),
                          [&mesh](const engine::MeshBatch& batch) { return batch.mesh == mesh; });
    };
    const auto shadows = find(shadowMesh);
    ASSERT_NE(shadows, batches.end());
    ASSERT_LT(shadows->instancesOf, batches.size());
    const engine::MeshBatch& figures = batches[shadows->instancesOf];
    EXPECT_EQ(figures.mesh, figureMesh);
    EXPECT_EQ(figures.instances.size(), 3u) << "the plain renderer draws in a batch of its own";
    EXPECT_EQ(
        std::count_if(batches.begin(), batches.end(),
                      [&](const engine::MeshBatch& batch) { return batch.mesh == figureMesh; }),
        2);
    EXPECT_TRUE(shadows->instances.empty());
    EXPECT_TRUE(shadows->translucent);
    EXPECT_EQ(shadows->color, glm::vec4(0.0f, 0.2f, 0.0f, 0.4f));
    EXPECT_EQ(queue.DrawnInstances(*shadows).data(), figures.instances.data());
    for (const MeshInstance& instance : figures.instances) {
      EXPECT_EQ(instance.color, glm::vec4(1.0f, 0.5f, 0.5f, 1.0f));
      EXPECT_EQ(instance.world[1].y, 2.0f);
    }
    EXPECT_EQ(figures.instances.front().world[3].z,
              *std::max_element(c.figureZs.begin(), c.figureZs.end()));
    EXPECT_EQ(shadows < find(glassMesh), c.shadowsFirst);
    EXPECT_EQ(queue.InstanceCount(), 8u) << "three figures, their shadows, the plain and the glass";

    engine::NullRenderer renderer;
    renderer.Submit(queue, engine::Viewport::Letterbox({540, 960}), {540, 960});
    EXPECT_EQ(renderer.Instances().size(), 5u) << "the shadows' instances are not copied again";
    const auto drawOf = [&renderer](const engine::MeshHandle& mesh) {
      return *std::find_if(renderer.Draws().begin(), renderer.Draws().end(),
                           [&mesh](const auto& draw) { return draw.mesh == mesh.get(); });
    };
    const engine::NullRenderer::Draw shadowDraw = drawOf(shadowMesh);
    EXPECT_EQ(shadowDraw.count, 3u);
    EXPECT_EQ(renderer.Instances()[shadowDraw.first].world, figures.instances.front().world);
    EXPECT_EQ(shadowDraw.color, shadows->color);
    EXPECT_FALSE(drawOf(figureMesh).color.has_value());
  }
}

// A pool makes room for its copies when it is built; from then on only the gathering's own
// storage grows, once, to the first frame that shows them.
TEST_F(MeshSetRendererTest, ShowingHidingAndDrawingACrowdStayOffTheHeap) {
  constexpr int kCopies = 2000;
  const Look look;
  StartScene([&](engine::Scene& scene) {
    SceneObject& squad = scene.CreateObject("Squad");
    for (int i = 0; i < kCopies; ++i) {
      SceneObject& root = squad.AddChild("Root");
      root.localPosition.x = static_cast<float>(i % 25);
      root.AddChild("Body").AddComponent<MeshSetRenderer>().set = look.set;
      root.SetActive(false);
    }
  });
  MeshSetRenderer::MakeRoom(look.set, kCopies);
  SceneObject& squad = *TheWorld().Find("Squad");
  const auto show = [&squad](std::size_t every, bool shown) {
    for (std::size_t i = 0; i < squad.ChildCount(); i += every) squad.Child(i)->SetActive(shown);
  };

  AllocationCounter allocations;
  show(1, true);
  {
    AllocationCounter::Paused gatheringGrows;
    Build();
  }
  for (int round = 0; round < 3; ++round) {
    show(2, false);
    Build();
    show(1, false);
    Build();
    show(1, true);
    Build();
  }
  EXPECT_EQ(allocations.Count(), 0);
  EXPECT_EQ(queue_.InstanceCount(), 2u * kCopies);
}

}  // namespace
}  // namespace engine_test
