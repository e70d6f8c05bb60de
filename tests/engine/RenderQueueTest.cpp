// The frame description that the GPU back end draws: batching that keeps draw calls flat as the
// army grows, what each instance carries, which components are skipped, line ribbons, world and
// UI text, and UI quads following their element's placement.
#include "QueueFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/WorldTextLabel.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine_test {
namespace {

using engine::FlatVertex;
using engine::MeshRenderer;
using engine::RenderQueue;
using engine::Scene;
using engine::SceneObject;

// Builds small scenes and checks the lists a RenderQueue makes from them, with no window or GPU. A
// test hands StartScene a function that fills the scene; Build then lays out the UI, passes the
// optional font on and fills the queue, whose batches, vertices and runs the test reads. The
// layout and the queue are fixture members that each Build fills anew, so results must be read
// before the next Build. Tests that need glyphs share one font and are skipped when it cannot be
// loaded; the font tests at the end use no scene.
engine::MeshHandle MakeMesh(std::string name) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::move(name);
  mesh->vertices = {{{0, 0, 0}, {0, 0, -1}, {0, 0}},
                    {{1, 0, 0}, {0, 0, -1}, {1, 0}},
                    {{0, 1, 0}, {0, 0, -1}, {0, 1}}};
  // This order winds the triangle to agree with its normals: (0,1,0) x (1,0,0) = (0,0,-1), towards
  // the side where the test camera stands.
  mesh->indices = {0, 2, 1};
  return mesh;
}

// Texture and unlit are the two arguments that decide which batch an instance joins; the colour
// only ends up in the instance.
engine::MaterialHandle MakeMaterial(glm::vec4 color, engine::SpriteHandle texture = nullptr,
                                    bool unlit = false) {
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  material->texture = std::move(texture);
  material->unlit = unlit;
  return material;
}

// Each call makes a new sprite, so a test that expects quads or meshes to share a texture must
// reuse one handle.
engine::SpriteHandle MakeSprite() {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = 1;
  sprite->height = 1;
  sprite->rgba = {255, 255, 255, 255};
  return sprite;
}

// Loads the font on the first call and keeps the outcome for the whole run, so a failed load is
// not retried and gives null each time. The font must be declared before the flag, because the
// flag's initialiser loads into it.
const engine::Font* DefaultFont() {
  static engine::Font font;
  static const bool loaded = [] {
    std::string error;
    return font.Load(engine::Font::kDefaultPath, error);
  }();
  return loaded ? &font : nullptr;
}

// The box that a UI quad's corners span, in canvas units.
struct Box {
  glm::vec2 min;
  glm::vec2 max;
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
};

// `quad` counts in groups of four vertices, so quad 1 reads vertices 4 to 7; the caller must have
// checked that they exist. The box starts inside out, so the first corner replaces both bounds.
Box QuadBox(const std::vector<FlatVertex>& vertices, std::size_t quad) {
  Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (std::size_t i = quad * 4; i < quad * 4 + 4; ++i) {
    box.min = glm::min(box.min, glm::vec2(vertices[i].position));
    box.max = glm::max(box.max, glm::vec2(vertices[i].position));
  }
  return box;
}

class RenderQueueTest : public QueueFixture {
 protected:
  // Returns the component itself, so a caller can go on to change or break it while the scene is
  // being built.
  static MeshRenderer& AddRenderer(SceneObject& object, const engine::MeshHandle& mesh,
                                   const engine::MaterialHandle& material,
                                   glm::vec4 tint = glm::vec4(1.0f)) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
    renderer.tint = tint;
    return renderer;
  }

  // A canvas child of `size` canvas units centred on the canvas.
  static SceneObject& AddPanel(SceneObject& parent, glm::vec2 size, std::string name = "Panel") {
    SceneObject& panel = parent.AddChild(std::move(name));
    panel.AddComponent<engine::UIRect>().size = size;
    return panel;
  }

  static SceneObject& AddCanvas(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    return canvas;
  }
};

// Compares two army sizes that are a hundredfold apart; the number of draws has to be the same for
// both.
TEST_F(RenderQueueTest, DrawCallsDoNotGrowWithTheArmy) {
  const auto soldier = MakeMesh("Soldier");
  const auto enemy = MakeMesh("Enemy");
  const auto blue = MakeMaterial({0.2f, 0.4f, 1.0f, 1.0f});
  const auto red = MakeMaterial({1.0f, 0.2f, 0.2f, 1.0f});
  std::vector<int> drawCalls;
  for (int soldiers : {50, 5000}) {
    SCOPED_TRACE(soldiers);
    StartScene([&](Scene& scene) {
      for (int i = 0; i < soldiers; ++i) {
        SceneObject& object = scene.CreateObject("Soldier");
        // Places the soldiers in rows of 50, so 5000 of them fill 100 rows and no two share a
        // position.
        object.localPosition = {static_cast<float>(i % 50), 0.0f, static_cast<float>(i / 50)};
        // The blue part of the tint cycles through 0, 0.5 and 1. Neighbours thus differ in colour,
        // and the batch must hold together all the same.
        AddRenderer(object, soldier, blue, {1.0f, 1.0f, static_cast<float>(i % 3) / 2.0f, 1.0f});
      }
      for (int i = 0; i < 3; ++i) AddRenderer(scene.CreateObject("Enemy"), enemy, red);
    });
    const RenderQueue& queue = Build();
    ASSERT_EQ(queue.MeshBatches().size(), 2u);
    EXPECT_EQ(queue.MeshBatches()[0].instances.size(), static_cast<std::size_t>(soldiers));
    EXPECT_EQ(queue.MeshBatches()[1].instances.size(), 3u);
    drawCalls.push_back(queue.DrawCalls());
  }
  // One draw for the soldier batch and one for the enemy batch, at either size.
  EXPECT_EQ(drawCalls, (std::vector<int>{2, 2}));
}

// Puts the renderer on a turned child of a moved and scaled parent, so that a queue using only the
// local transform, or dropping a part of the parent's, gives a different matrix.
TEST_F(RenderQueueTest, InstanceCarriesWorldPlacementAndMaterialTimesTint) {
  StartScene([](Scene& scene) {
    SceneObject& squad = scene.CreateObject("Squad");
    squad.localPosition = {3.0f, 0.0f, 5.0f};
    squad.localScale = glm::vec3(2.0f);
    SceneObject& soldier = squad.AddChild("Soldier");
    soldier.localPosition = {1.0f, 0.0f, 0.0f};
    soldier.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    AddRenderer(soldier, MakeMesh("Soldier"), MakeMaterial({0.5f, 1.0f, 0.8f, 1.0f}),
                {1.0f, 0.5f, 0.25f, 1.0f});
  });
  const RenderQueue& queue = Build();
  ASSERT_EQ(queue.InstanceCount(), 1u);
  const engine::MeshInstance& instance = queue.MeshBatches()[0].instances[0];
  const glm::mat4 expected = TheWorld().Find("Soldier")->LocalToWorld();
  // glm matrices are indexed by column first; column 3 holds the translation. There x is 3 + 2 * 1
  // = 5.
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_NEAR(instance.world[column][row], expected[column][row], 1e-5f);
    }
  }
  EXPECT_NEAR(instance.world[3].x, 5.0f, 1e-5f);  // the squad's scale reaches the offset
  // Each channel is material times tint: 0.5 * 1, 1 * 0.5, 0.8 * 0.25 and 1 * 1. The tint factors
  // are powers of two, so the products are not rounded and can be compared exactly.
  EXPECT_EQ(instance.color, glm::vec4(0.5f, 0.5f, 0.2f, 1.0f));
}

// Every case pairs a sound renderer with a broken one. A count of 1 shows that the broken one was
// left out without taking the other with it.
TEST_F(RenderQueueTest, SkipsRenderersThatCannotDraw) {
  struct Case {
    const char* name;
    // Gets the object as well as the renderer, because some cases switch off the object or its
    // parent. For the latter, the holder has to be made as a child.
    std::function<void(SceneObject& holder, MeshRenderer& renderer)> breakIt;
  };
  const Case cases[] = {
      {"inactive object", [](SceneObject& o, MeshRenderer&) { o.SetActive(false); }},
      {"inactive parent", [](SceneObject& o, MeshRenderer&) { o.Parent()->SetActive(false); }},
      {"disabled renderer", [](SceneObject&, MeshRenderer& r) { r.SetEnabled(false); }},
      {"no mesh", [](SceneObject&, MeshRenderer& r) { r.mesh = nullptr; }},
      {"no material", [](SceneObject&, MeshRenderer& r) { r.material = nullptr; }},
      {"mesh without triangles",
       [](SceneObject&, MeshRenderer& r) { r.mesh = std::make_shared<engine::Mesh>(); }},
      {"invisible tint", [](SceneObject&, MeshRenderer& r) { r.tint.w = 0.0f; }},
  };
  const auto mesh = MakeMesh("Soldier");
  const auto material = MakeMaterial(glm::vec4(1.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartScene([&](Scene& scene) {
      AddRenderer(scene.CreateObject("Kept"), mesh, material);
      SceneObject& holder = scene.CreateObject("Parent").AddChild("Broken");
      c.breakIt(holder, AddRenderer(holder, mesh, material));
    });
    EXPECT_EQ(Build().InstanceCount(), 1u);
  }
}

// Drawing keeps a list of what draws instead of walking the scene, so the list must follow every
// way a renderer starts or stops drawing while the scene runs.
TEST_F(RenderQueueTest, WhatDrawsFollowsTheSceneWhileItRuns) {
  struct Case {
    const char* name;
    std::function<void(SceneObject& figure)> change;
    // The total expected after the change, counting the untouched "Kept" renderer: 1 means that
    // the figure is gone, and 4 is Kept, the figure and two clones.
    std::size_t instances;
  };
  const Case cases[] = {
      {"hidden", [](SceneObject& f) { f.SetActive(false); }, 1},
      {"parent hidden", [](SceneObject& f) { f.Parent()->SetActive(false); }, 1},
      {"hidden and shown again",
       [](SceneObject& f) {
         f.SetActive(false);
         f.SetActive(true);
       },
       2},
      {"renderer disabled",
       [](SceneObject& f) { f.GetComponent<MeshRenderer>()->SetEnabled(false); }, 1},
      {"renderer destroyed",
       [](SceneObject& f) { engine::Destroy(*f.GetComponent<MeshRenderer>()); }, 1},
      {"object destroyed", [](SceneObject& f) { engine::Destroy(f); }, 1},
      {"cloned twice",
       [](SceneObject& f) {
         engine::Instantiate(f);
         engine::Instantiate(f);
       },
       4},
  };
  const auto mesh = MakeMesh("Soldier");
  const auto material = MakeMaterial(glm::vec4(1.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartScene([&](Scene& scene) {
      AddRenderer(scene.CreateObject("Kept"), mesh, material);
      AddRenderer(scene.CreateObject("Squad").AddChild("Figure"), mesh, material);
    });
    // Building once before the change matters: it shows that both renderers are drawn at first, so
    // the later count measures the change and not a scene that was wrong from the start.
    ASSERT_EQ(Build().InstanceCount(), 2u);
    c.change(*TheWorld().Find("Figure"));
    // The count is taken after one step of the running scene, so a change does not have to show
    // before the next frame.
    Step();
    EXPECT_EQ(Build().InstanceCount(), c.instances);
  }
}

// All but the last object share one mesh and differ in a single material property each, so every
// split can be traced to that property.
TEST_F(RenderQueueTest, BatchesSplitByMeshTextureAndLightingNotByMaterialColour) {
  const auto soldier = MakeMesh("Soldier");
  const auto gate = MakeMesh("Gate");
  const auto sprite = MakeSprite();
  StartScene([&](Scene& scene) {
    AddRenderer(scene.CreateObject("Red"), soldier, MakeMaterial({1, 0, 0, 1}));
    AddRenderer(scene.CreateObject("Blue"), soldier, MakeMaterial({0, 0, 1, 1}));
    AddRenderer(scene.CreateObject("Textured"), soldier, MakeMaterial({1, 1, 1, 1}, sprite));
    AddRenderer(scene.CreateObject("Unlit"), soldier, MakeMaterial({1, 1, 1, 1}, nullptr, true));
    AddRenderer(scene.CreateObject("Gate"), gate, MakeMaterial({1, 0, 0, 1}));
  });
  const RenderQueue& queue = Build();
  std::vector<std::size_t> sizes;
  for (const engine::MeshBatch& batch : queue.MeshBatches())
    sizes.push_back(batch.instances.size());
  // Red and Blue share the first batch; the textured, the unlit and the gate renderer get one
  // each. The order is that of creation, which the indexed checks below rely on.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 1, 1, 1}));
  // The second instance is Blue: its material's colour travels with the instance, which is why two
  // materials can share a batch.
  EXPECT_EQ(queue.MeshBatches()[0].instances[1].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(queue.MeshBatches()[1].texture, sprite);
  EXPECT_TRUE(queue.MeshBatches()[2].unlit);
  EXPECT_EQ(queue.DrawCalls(), 4);
}

TEST_F(RenderQueueTest, TranslucentInstancesComeAfterOpaqueFarthestFirst) {
  const auto mesh = MakeMesh("Soldier");
  const auto material = MakeMaterial(glm::vec4(1.0f));
  StartScene([&](Scene& scene) {
    // Behind the eye too (it stands at z = -10), and two at one depth, which keep their order.
    for (glm::vec2 xz : {glm::vec2(0, 5), glm::vec2(0, 30), glm::vec2(0, -20), glm::vec2(0, 15),
                         glm::vec2(1, 15), glm::vec2(0, -12)}) {
      SceneObject& fading = scene.CreateObject("Fading");
      fading.localPosition = {xz.x, 0.0f, xz.y};
      AddRenderer(fading, mesh, material, {1.0f, 1.0f, 1.0f, 0.5f});
    }
    AddRenderer(scene.CreateObject("Solid"), mesh, material);
  });
  const RenderQueue& queue = Build();
  ASSERT_EQ(queue.MeshBatches().size(), 2u);
  EXPECT_EQ(queue.OpaqueBatchCount(), 1u);
  const engine::MeshBatch& translucent = queue.MeshBatches()[1];
  EXPECT_TRUE(translucent.translucent);
  std::vector<glm::vec2> order;
  for (const auto& instance : translucent.instances) {
    order.emplace_back(instance.world[3].x, instance.world[3].z);
  }
  EXPECT_EQ(order, (std::vector<glm::vec2>{{0, 30}, {0, 15}, {1, 15}, {0, 5}, {0, -12}, {0, -20}}));
}

// Layers of one colour blend to the same result in any order, so such a batch skips the sort; it
// still leads with its farthest, by which the batches are ordered.
TEST_F(RenderQueueTest, ATranslucentBatchWhoseOrderCannotShowIsLeftAsGathered) {
  const auto pixels = [](std::vector<std::uint8_t> rgba) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = static_cast<int>(rgba.size() / 4);
    sprite->height = 1;
    sprite->rgba = std::move(rgba);
    return engine::SpriteHandle(sprite);
  };
  struct Case {
    const char* name;
    engine::SpriteHandle texture;
    bool unlit;
    std::vector<glm::vec4> tints;  // of the instances at z = 5, 30 and 15, gathered in turn
    bool sorted;
    bool paintedMesh = false;  // its vertices in two colours
  };
  const glm::vec4 half{0.2f, 0.4f, 0.6f, 0.5f};
  const glm::vec4 faint{0.2f, 0.4f, 0.6f, 0.25f};
  const glm::vec4 other{0.6f, 0.4f, 0.2f, 0.5f};
  const Case cases[] = {
      {"unlit, one colour", nullptr, true, {half, half, half}, false},
      {"unlit, one colour in alphas of its own", nullptr, true, {half, faint, half}, false},
      {"unlit, two colours", nullptr, true, {half, other, half}, true},
      {"lit, one colour", nullptr, false, {half, half, half}, true},
      {"texture of one colour, alpha varying",
       pixels({9, 9, 9, 255, 9, 9, 9, 0}),
       true,
       {half, half, half},
       false},
      {"texture of two colours",
       pixels({9, 9, 9, 255, 9, 8, 9, 255}),
       true,
       {half, half, half},
       true},
      {"mesh of two colours", nullptr, true, {half, half, half}, true, true},
  };
  const auto plain = MakeMesh("Shadow");
  const auto painted = [&plain] {
    engine::Mesh copy = *plain;
    copy.vertices.front().color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    return std::make_shared<const engine::Mesh>(std::move(copy));
  }();
  const auto figure = MakeMesh("Figure");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::MeshHandle mesh = c.paintedMesh ? painted : plain;
    StartScene([&](Scene& scene) {
      const auto material = MakeMaterial(glm::vec4(1.0f), c.texture, c.unlit);
      const float depths[] = {5.0f, 30.0f, 15.0f};
      for (std::size_t i = 0; i < 3; ++i) {
        SceneObject& layer = scene.CreateObject("Layer");
        layer.localPosition.z = depths[i];
        AddRenderer(layer, mesh, material, c.tints[i]);
      }
      SceneObject& between = scene.CreateObject("Between");
      between.localPosition.z = 20.0f;
      AddRenderer(between, figure, MakeMaterial(glm::vec4(1.0f)), half);
    });
    const RenderQueue& queue = Build();
    ASSERT_EQ(queue.MeshBatches().size(), 2u);
    ASSERT_EQ(queue.MeshBatches()[0].mesh, mesh) << "it reaches farther than the other batch";
    std::vector<float> order;
    for (const auto& instance : queue.MeshBatches()[0].instances)
      order.push_back(instance.world[3].z);
    EXPECT_EQ(order, c.sorted ? (std::vector<float>{30, 15, 5}) : (std::vector<float>{30, 5, 15}));
  }
}

// Batches whose layers all share one colour blend alike in any order among themselves too, so
// they draw one after another from the farthest of them, as one batch of them all would; another
// colour or a lit batch keeps its own place.
TEST_F(RenderQueueTest, TranslucentBatchesOfOneColourDrawTogetherFromTheFarthest) {
  const glm::vec4 shade{0.0f, 0.1f, 0.0f, 0.5f};
  struct Case {
    const char* name;
    engine::MaterialHandle nearMaterial;
    std::size_t betweenAt;  // the others, far or near, in either order about it
  };
  const Case cases[] = {
      {"one colour", MakeMaterial(shade, nullptr, true), 2},
      {"another colour", MakeMaterial({0.1f, 0.1f, 0.0f, 0.5f}, nullptr, true), 1},
      {"lit", MakeMaterial(shade), 1},
  };
  const auto farMesh = MakeMesh("Far");
  const auto nearMesh = MakeMesh("Near");
  const auto betweenMesh = MakeMesh("Between");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartScene([&](Scene& scene) {
      const auto at = [&scene](const char* name, float z) -> SceneObject& {
        SceneObject& object = scene.CreateObject(name);
        object.localPosition.z = z;
        return object;
      };
      AddRenderer(at("Near", 2.0f), nearMesh, c.nearMaterial);
      AddRenderer(at("Between", 10.0f), betweenMesh, MakeMaterial({1.0f, 1.0f, 1.0f, 0.5f}));
      AddRenderer(at("Far", 30.0f), farMesh, MakeMaterial(shade, nullptr, true));
    });
    const std::span<const engine::MeshBatch> batches = Build().MeshBatches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[c.betweenAt].mesh, betweenMesh);
  }
}

// Sets a disabled light before the sun and a live one after it, so both taking the first light
// regardless of state and taking the last one would fail.
TEST_F(RenderQueueTest, FirstLiveLightLightsTheScene) {
  StartScene([](Scene& scene) {
    SceneObject& off = scene.CreateObject("Off");
    off.AddComponent<engine::Light>().SetEnabled(false);
    SceneObject& sun = scene.CreateObject("Sun");
    sun.SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1.0f, 0.9f, 0.8f, 1.0f};
    light.ambient = 0.3f;
    scene.CreateObject("Later").AddComponent<engine::Light>().ambient = 0.9f;
  });
  const engine::SceneView& view = Build().View();
  const glm::vec3 forward = TheWorld().Find("Sun")->Forward();
  // The light direction is the way the light travels, the forward axis of its object, and not the
  // way towards the light.
  EXPECT_NEAR(glm::distance(view.lightDirection, forward), 0.0f, 1e-5f);
  EXPECT_EQ(view.lightColor, glm::vec3(1.0f, 0.9f, 0.8f));
  EXPECT_FLOAT_EQ(view.ambient, 0.3f);

  // A scene without a light still gets a direction, so meshes do not lose their shading.
  StartScene([](Scene&) {});
  const engine::SceneView& unlit = Build().View();
  EXPECT_LT(unlit.lightDirection.y, -0.5f);  // from above
  EXPECT_GT(unlit.lightDirection.z, 0.0f);   // and from behind the viewer, who looks along +z
}

// Every point of a line gives two vertices, one on each side, and every segment gives two
// triangles.
TEST_F(RenderQueueTest, LinesAreFlatRibbonsInOneBatch) {
  StartScene([](Scene& scene) {
    auto& straight = scene.CreateObject("Straight").AddComponent<engine::PolylineRenderer>();
    straight.points = {{0, 0.1f, 0}, {0, 0.1f, 10}};
    straight.width = 0.5f;
    auto& corner = scene.CreateObject("Corner").AddComponent<engine::PolylineRenderer>();
    corner.points = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    corner.width = 1.0f;
    // A single point has no segment, so this line adds neither vertices nor indices, just like the
    // disabled one below.
    scene.CreateObject("Dot").AddComponent<engine::PolylineRenderer>().points = {{1, 0, 1}};
    auto& off = scene.CreateObject("Off").AddComponent<engine::PolylineRenderer>();
    off.points = {{0, 0, 0}, {1, 0, 1}};
    off.SetEnabled(false);
  });
  const RenderQueue& queue = Build();
  const auto& vertices = queue.LineVertices();
  const auto& indices = queue.LineIndices();
  // The straight line has 2 points and the corner 3, so there are 4 + 6 = 10 vertices. Their 1 + 2
  // segments take 6 indices each, 18 in all.
  ASSERT_EQ(vertices.size(), 2u * 2 + 2u * 3);
  ASSERT_EQ(indices.size(), 6u * (1 + 2));
  EXPECT_EQ(queue.DrawCalls(), 1);

  // A ribbon lying flat has triangle normals along y. The absolute value accepts either winding,
  // and a triangle without area fails too, because normalising its zero normal does not give 1.
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const glm::vec3 a = vertices[indices[i]].position;
    const glm::vec3 normal =
        glm::cross(vertices[indices[i + 1]].position - a, vertices[indices[i + 2]].position - a);
    EXPECT_NEAR(std::abs(glm::normalize(normal).y), 1.0f, 1e-5f) << "triangle " << i / 3;
  }
  // The first four vertices belong to the straight line on x = 0. With a width of 0.5 they lie
  // 0.25 to either side and keep the line's height of 0.1.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(std::abs(vertices[i].position.x), 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(vertices[i].position.y, 0.1f);
  }
  // The corner's join keeps the full width on both legs: its vertices lie on the diagonal.
  const glm::vec3 joint(4, 0, 0);
  // The corner's vertices start at 4, so its middle point owns 6 and 7. Half the width is 0.5;
  // measured along the diagonal of a right angle it becomes 0.5 * sqrt(2), about 0.707. Vertices
  // only 0.5 away would pinch the ribbon at the bend.
  for (std::size_t i = 6; i < 8; ++i) {
    EXPECT_NEAR(glm::distance(vertices[i].position, joint), 0.5f * std::sqrt(2.0f), 1e-4f);
  }
}

TEST_F(RenderQueueTest, TurnedRectIsForeshortenedWithItsChildren) {
  StartScene([](Scene& scene) {
    SceneObject& card = AddPanel(AddCanvas(scene), {400.0f, 600.0f}, "Card");
    // The cosine of 60 degrees is 0.5, so widths halve while heights stay: the card goes from 400
    // to 200 and its face from 200 to 100.
    card.GetComponent<engine::UIRect>()->rotationY = 60.0f;
    card.AddComponent<engine::Image>();
    SceneObject& face = AddPanel(card, {200.0f, 100.0f}, "Face");
    // Anchor and pivot both sit in the card's bottom left corner, so the face's left edge must
    // stay on the card's turned edge, at 540 - 100 = 440. A face that was narrowed but not moved
    // along would miss it.
    face.GetComponent<engine::UIRect>()->anchor = {0.0f, 0.0f};
    face.GetComponent<engine::UIRect>()->pivot = {0.0f, 0.0f};
    face.AddComponent<engine::Image>();
  });
  const RenderQueue& queue = Build();
  ASSERT_EQ(queue.UIVertices().size(), 8u);
  // The parent's quad comes before its child's, so quad 0 is the card and quad 1 the face.
  const Box card = QuadBox(queue.UIVertices(), 0);
  const Box face = QuadBox(queue.UIVertices(), 1);
  EXPECT_NEAR(card.Width(), 200.0f, 1e-3f);
  EXPECT_NEAR(card.Height(), 600.0f, 1e-3f);
  EXPECT_NEAR((card.min.x + card.max.x) * 0.5f, 540.0f, 1e-3f);  // turned about its pivot
  EXPECT_NEAR(face.Width(), 100.0f, 1e-3f);
  EXPECT_NEAR(face.Height(), 100.0f, 1e-3f);
  EXPECT_NEAR(face.min.x, card.min.x, 1e-3f);
}

TEST_F(RenderQueueTest, AScaledRectShrinksAboutItsPivotWithItsChildren) {
  StartScene([](Scene& scene) {
    SceneObject& card = AddPanel(AddCanvas(scene), {400.0f, 600.0f}, "Card");
    // Unlike the turn about y, this halves both axes: 400 x 600 becomes 200 x 300, and the face's
    // 200 x 100 becomes 100 x 50.
    card.localScale = {0.5f, 0.5f, 1.0f};
    card.AddComponent<engine::Image>();
    SceneObject& face = AddPanel(card, {200.0f, 100.0f}, "Face");
    face.AddComponent<engine::Image>();
  });
  const RenderQueue& queue = Build();
  ASSERT_EQ(queue.UIVertices().size(), 8u);
  const Box card = QuadBox(queue.UIVertices(), 0);
  const Box face = QuadBox(queue.UIVertices(), 1);
  EXPECT_NEAR(card.Width(), 200.0f, 1e-3f);
  EXPECT_NEAR(card.Height(), 300.0f, 1e-3f);
  // The pivot is in the middle of the card, at half the canvas height of 1920, and must not move
  // when the card shrinks.
  EXPECT_NEAR((card.min.y + card.max.y) * 0.5f, 960.0f, 1e-3f);
  EXPECT_NEAR(face.Width(), 100.0f, 1e-3f);
  EXPECT_NEAR(face.Height(), 50.0f, 1e-3f);
}

// The values 3 and -1 lie outside the slider's range and must be held to a full and an empty bar.
// At 0.25 the fill is 600 * 0.25 = 150 units wide.
TEST_F(RenderQueueTest, SliderFillsItsShareFromTheLeft) {
  struct Case {
    float value;
    float fill;  // share of the width
  };
  for (const Case c : {Case{0.25f, 0.25f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{3.0f, 1.0f},
                       Case{0.0f, 0.0f}, Case{-1.0f, 0.0f}}) {
    SCOPED_TRACE(c.value);
    StartScene([&c](Scene& scene) {
      SceneObject& bar = AddPanel(AddCanvas(scene), {600.0f, 40.0f}, "Bar");
      bar.AddComponent<engine::Slider>().value = c.value;
    });
    const RenderQueue& queue = Build();
    const auto& vertices = queue.UIVertices();
    // The background takes one quad and the fill another. An empty fill adds no quad at all,
    // rather than one without width.
    ASSERT_EQ(vertices.size(), c.fill > 0.0f ? 8u : 4u);
    const Box background = QuadBox(vertices, 0);
    EXPECT_NEAR(background.Width(), 600.0f, 1e-3f);
    // Without a fill there are no vertices 4 to 7, so the checks below would read past the end of
    // the list.
    if (c.fill == 0.0f) continue;
    const Box fill = QuadBox(vertices, 1);
    EXPECT_NEAR(fill.min.x, background.min.x, 1e-3f);
    EXPECT_NEAR(fill.Width(), 600.0f * c.fill, 1e-3f);
    // Vertex 4 is the first corner of the second quad, the fill. A default slider supplies the
    // expected colour, so the test still holds if that default changes.
    EXPECT_EQ(vertices[4].color, engine::Slider().fillColor);
  }
}

TEST_F(RenderQueueTest, ButtonStateTintsItsImage) {
  struct Case {
    const char* name;
    std::function<void(engine::Button&)> set;
    glm::vec4 buttonColor;
    std::size_t quads;  // a live button casts a shadow under its face; a disabled one is an image
  };
  const engine::Button defaults;
  const Case cases[] = {
      {"normal", [](engine::Button&) {}, defaults.normalColor, 2},
      {"pressed", [](engine::Button& b) { b.SetPressed(true); }, defaults.pressedColor, 2},
      {"not interactable", [](engine::Button& b) { b.interactable = false; },
       defaults.disabledColor, 2},
      {"button disabled", [](engine::Button& b) { b.SetEnabled(false); }, glm::vec4(1.0f), 1},
  };
  const glm::vec4 imageColor(1.0f, 0.5f, 0.8f, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartScene([&](Scene& scene) {
      SceneObject& button = AddPanel(AddCanvas(scene), {300.0f, 120.0f}, "Button");
      button.AddComponent<engine::Image>().color = imageColor;
      c.set(button.AddComponent<engine::Button>());
    });
    const auto& vertices = Build().UIVertices();
    ASSERT_EQ(vertices.size(), c.quads * 4u);
    EXPECT_EQ(vertices.back().color, imageColor * c.buttonColor);
  }
}

// The shadow is the face's own sprite, darkened: it shares the face's draw, and a held face sinks
// towards it while it stays put.
TEST_F(RenderQueueTest, AHeldButtonSinksWithWhatIsOnItTowardsItsShadowAndComesBackOnRelease) {
  const engine::SpriteHandle sprite = MakeSprite();
  StartScene([&sprite](Scene& scene) {
    SceneObject& button = AddPanel(AddCanvas(scene), {300.0f, 120.0f}, "Button");
    button.AddComponent<engine::Image>().sprite = sprite;
    button.AddComponent<engine::Button>();
    AddPanel(button, {100.0f, 40.0f}, "Icon").AddComponent<engine::Image>();
  });
  engine::Button& button = *TheWorld().Find("Button")->GetComponent<engine::Button>();
  struct Bottoms {
    float shadow, face, icon;
  };
  const auto bottoms = [this] {
    const auto& vertices = Build().UIVertices();
    return Bottoms{QuadBox(vertices, 0).min.y, QuadBox(vertices, 1).min.y,
                   QuadBox(vertices, 2).min.y};
  };
  const Bottoms up = bottoms();
  EXPECT_NEAR(up.shadow, up.face - engine::Button::kShadowDrop, 1e-3f);
  EXPECT_EQ(queue_.UIVertices()[0].color.w, engine::Button::kShadowColor.w);
  ASSERT_EQ(queue_.UIRuns().size(), 1u);
  EXPECT_EQ(queue_.UIRuns()[0].textures[0], sprite);
  EXPECT_EQ(queue_.UIVertices()[0].textureSlot, queue_.UIVertices()[4].textureSlot);
  button.SetPressed(true);
  const Bottoms held = bottoms();
  EXPECT_NEAR(held.shadow, up.shadow, 1e-3f);
  EXPECT_NEAR(held.face, up.face - engine::Button::kPressDepth, 1e-3f);
  EXPECT_NEAR(held.icon, up.icon - engine::Button::kPressDepth, 1e-3f);
  button.interactable = false;
  EXPECT_NEAR(bottoms().face, up.face, 1e-3f) << "a button that cannot be clicked stays up";
  button.interactable = true;
  button.SetPressed(false);
  EXPECT_NEAR(bottoms().face, up.face, 1e-3f);
}

// Whether canvas point `point` lies in quad `quad` of `vertices` (convex, either winding, its
// edges included): on no side of one edge and the other side of another.
bool InQuad(const std::vector<FlatVertex>& vertices, std::size_t quad, glm::vec2 point) {
  bool left = false;
  bool right = false;
  for (std::size_t corner = 0; corner < 4; ++corner) {
    const glm::vec2 a(vertices[quad * 4 + corner].position);
    const glm::vec2 b(vertices[quad * 4 + (corner + 1) % 4].position);
    const float side = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
    left = left || side > 1e-3f;
    right = right || side < -1e-3f;
  }
  return !(left && right);
}

// The darkest of the vignette texels a sample at `uv` blends.
std::uint8_t VignetteDarknessNear(glm::vec2 uv) {
  const engine::Sprite& sprite = *engine::VignetteSprite();
  const glm::vec2 texel = uv * glm::vec2(sprite.width, sprite.height) - 0.5f;
  std::uint8_t darkest = 0;
  for (const float dx : {0.0f, 1.0f}) {
    for (const float dy : {0.0f, 1.0f}) {
      const int x = std::clamp(static_cast<int>(std::floor(texel.x + dx)), 0, sprite.width - 1);
      const int y = std::clamp(static_cast<int>(std::floor(texel.y + dy)), 0, sprite.height - 1);
      darkest =
          std::max(darkest, sprite.rgba[static_cast<std::size_t>(y * sprite.width + x) * 4 + 3]);
    }
  }
  return darkest;
}

TEST_F(RenderQueueTest, TheVignetteLiesUnderTheUiAndTheFadeOverIt) {
  StartScene([](Scene& scene) {
    AddPanel(AddCanvas(scene), {300.0f, 120.0f}, "Panel").AddComponent<engine::Image>();
  });
  queue_.SetScreenFinish({.vignette = true, .fadeCover = 0.5f});
  const auto& vertices = Build().UIVertices();
  const std::size_t band = engine::VignetteBand().size();
  ASSERT_EQ(vertices.size(), (band + 2) * 4) << "the vignette's band, the panel and the fade";
  const engine::QuadRun& vignette = queue_.UIRuns().front();
  EXPECT_EQ(vignette.textures[0], engine::VignetteSprite());
  EXPECT_EQ(vignette.quadCount, band);
  EXPECT_TRUE(vignette.alone) << "the vignette shades the screen alone";
  const glm::vec2 canvas = engine::Canvas::kReferenceSize;
  for (std::size_t i = 0; i < band * 4; ++i) {
    const glm::vec2 at = glm::vec2(vertices[i].position) / canvas;
    EXPECT_NEAR(vertices[i].uv.x, at.x, 1e-5f) << "the sprite is stretched over the whole view";
    EXPECT_NEAR(vertices[i].uv.y, 1.0f - at.y, 1e-5f);
  }
  // Every point the sprite darkens is drawn, and the clear middle is not; the points are the
  // middles of a grid of cells, as pixels are.
  constexpr int kCells = 60;
  for (int sx = 0; sx < kCells; ++sx) {
    for (int sy = 0; sy < kCells; ++sy) {
      const glm::vec2 share = (glm::vec2(static_cast<float>(sx), static_cast<float>(sy)) + 0.5f) /
                              static_cast<float>(kCells);
      if (VignetteDarknessNear({share.x, 1.0f - share.y}) == 0) continue;
      bool drawn = false;
      for (std::size_t quad = 0; quad < band && !drawn; ++quad)
        drawn = InQuad(vertices, quad, share * canvas);
      EXPECT_TRUE(drawn) << "the vignette darkens " << share.x << ", " << share.y;
    }
  }
  for (std::size_t quad = 0; quad < band; ++quad)
    EXPECT_FALSE(InQuad(vertices, quad, canvas * 0.5f)) << "the middle is drawn by quad " << quad;
  const Box fade = QuadBox(vertices, band + 1);
  EXPECT_EQ(fade.min, glm::vec2(0.0f));
  EXPECT_EQ(fade.max, canvas);
  EXPECT_EQ(vertices.back().color, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
  queue_.SetScreenFinish({});
  EXPECT_EQ(Build().UIVertices().size(), 4u) << "a frame without a window has neither";
}

TEST(SceneFadeTest, FadesInFromBlackAfterALoad) {
  EXPECT_EQ(engine::SceneFadeCover(0.0), 1.0f);
  EXPECT_EQ(engine::SceneFadeCover(-1.0), 1.0f);
  float before = 1.0f;
  for (double t = 0.05; t < engine::kSceneFadeInSeconds; t += 0.05) {
    const float cover = engine::SceneFadeCover(t);
    EXPECT_LT(cover, before) << t;
    before = cover;
  }
  EXPECT_EQ(engine::SceneFadeCover(engine::kSceneFadeInSeconds), 0.0f);
  EXPECT_EQ(engine::SceneFadeCover(60.0), 0.0f);
}

TEST_F(RenderQueueTest, QuadsShareADrawWhileTheirTexturesFitOneRun) {
  // One picture more than a run binds, alternating with plain quads.
  std::vector<engine::SpriteHandle> icons;
  for (std::size_t i = 0; i < engine::QuadRun::kTextures; ++i) icons.push_back(MakeSprite());
  StartScene([&icons](Scene& scene) {
    SceneObject& canvas = AddCanvas(scene);
    for (const engine::SpriteHandle& icon : icons) {
      AddPanel(canvas, {100, 100}, "Plain").AddComponent<engine::Image>();
      AddPanel(canvas, {50, 50}, "Icon").AddComponent<engine::Image>().sprite = icon;
    }
    AddPanel(canvas, {50, 50}, "Again").AddComponent<engine::Image>().sprite = icons.back();
    AddPanel(canvas, {100, 100}, "Hidden").AddComponent<engine::Image>().color.w = 0.0f;
  });
  const RenderQueue& queue = Build();
  const auto& runs = queue.UIRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].quadCount, 2 * engine::QuadRun::kTextures - 1);
  EXPECT_EQ(runs[0].textureCount, engine::QuadRun::kTextures);
  EXPECT_EQ(runs[1].quadCount, 2u);
  EXPECT_EQ(runs[1].textures[0], icons.back());
  EXPECT_EQ(queue.DrawCalls(), 2);
  // Each quad samples the slot its own texture has in its run.
  const auto slotOf = [&queue](std::size_t quad) {
    return queue.UIVertices()[quad * 4].textureSlot;
  };
  EXPECT_EQ(slotOf(0), 0.0f);
  EXPECT_EQ(slotOf(1), 1.0f);
  EXPECT_EQ(slotOf(2), 0.0f);
  EXPECT_EQ(slotOf(3), 2.0f);
  EXPECT_EQ(runs[0].textures[2], icons[1]);
  EXPECT_EQ(slotOf(2 * engine::QuadRun::kTextures), 0.0f) << "the first of the next run";
  // Sprite rows run from the top: the bottom left corner samples the last row.
  EXPECT_EQ(queue.UIVertices()[4].uv, glm::vec2(0.0f, 1.0f));
}

// Build is called without a font here, so the queue has none. Both kinds of label must then be
// left out without leaving empty runs that would count as draws.
TEST_F(RenderQueueTest, TextWithoutAFontDrawsNothing) {
  StartScene([](Scene& scene) {
    AddPanel(AddCanvas(scene), {400, 100}, "Label").AddComponent<engine::TextLabel>().text = "Hi";
    scene.CreateObject("Tag").AddComponent<engine::WorldTextLabel>().text = "x5";
  });
  const RenderQueue& queue = Build();
  EXPECT_TRUE(queue.UIVertices().empty());
  EXPECT_TRUE(queue.WorldTextVertices().empty());
  EXPECT_EQ(queue.DrawCalls(), 0);
}

class RenderTextTest : public RenderQueueTest {
 protected:
  // The base fixture is set up first because tearing it down happens even for a skipped test.
  // Skipping here keeps the test body from running, so the bodies may use the font without
  // checking for null.
  void SetUp() override {
    RenderQueueTest::SetUp();
    if (DefaultFont() == nullptr) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  }
};

TEST_F(RenderTextTest, LabelsAlignInsideTheirRectAndCentreVertically) {
  constexpr float kSize = 60.0f;
  struct Case {
    engine::TextAlign align;
    const char* name;
  };
  for (const Case c :
       {Case{engine::TextAlign::Left, "left"}, Case{engine::TextAlign::Center, "centre"},
        Case{engine::TextAlign::Right, "right"}}) {
    SCOPED_TRACE(c.name);
    StartScene([&c](Scene& scene) {
      auto& label =
          AddPanel(AddCanvas(scene), {800, 200}, "Label").AddComponent<engine::TextLabel>();
      // Reads the same from both ends, so the space beside the outer glyphs is equal and the
      // centred case can be held to within one unit.
      label.text = "HOH";
      label.fontSize = kSize;
      label.align = c.align;
      // An outline would add eight more quads for each glyph, and three letters would no longer
      // make three quads.
      label.outline = false;
    });
    const RenderQueue& queue = Build(DefaultFont());
    ASSERT_EQ(queue.UIVertices().size(), 3u * 4);
    // Joins the boxes of the three glyphs into the box of the whole word.
    Box text = QuadBox(queue.UIVertices(), 0);
    for (std::size_t quad = 1; quad < 3; ++quad) {
      const Box glyph = QuadBox(queue.UIVertices(), quad);
      text.min = glm::min(text.min, glyph.min);
      text.max = glm::max(text.max, glyph.max);
    }
    // The label is 800 wide and centred on the 1080 wide canvas, so its edges are at 140 and 940.
    const float rectLeft = 540.0f - 400.0f;
    const float rectRight = 540.0f + 400.0f;
    // A glyph's ink may start a little inside its advance, here up to 60 * 0.15 = 9 units. The
    // left case thus accepts 140 to 149 and the right one 931 to 940; ink outside the rect fails.
    const float bearing = kSize * 0.15f;  // side bearings of the outer glyphs
    switch (c.align) {
      case engine::TextAlign::Left:
        EXPECT_NEAR(text.min.x, rectLeft + bearing * 0.5f, bearing * 0.5f);
        break;
      case engine::TextAlign::Right:
        EXPECT_NEAR(text.max.x, rectRight - bearing * 0.5f, bearing * 0.5f);
        break;
      case engine::TextAlign::Center:
        EXPECT_NEAR((text.min.x + text.max.x) * 0.5f, 540.0f, 1.0f);
        break;
    }
    EXPECT_NEAR((text.min.y + text.max.y) * 0.5f, 960.0f, kSize * 0.15f);
    // The height must lie between 33 and 45 units for a font size of 60, which also catches text
    // drawn at the wrong scale.
    EXPECT_NEAR(text.Height(), kSize * 0.65f, kSize * 0.1f);  // capitals, no descenders
  }
}

TEST_F(RenderTextTest, OutlineDrawsEightDarkCopiesUnderTheTextInOneDraw) {
  const glm::vec4 gold(1.0f, 0.8f, 0.2f, 1.0f);
  StartScene([&gold](Scene& scene) {
    SceneObject& canvas = AddCanvas(scene);
    AddPanel(canvas, {800, 200}, "Panel").AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
    auto& label = AddPanel(canvas, {800, 200}, "Label").AddComponent<engine::TextLabel>();
    label.text = "A";
    label.color = gold;
  });
  const RenderQueue& queue = Build(DefaultFont());
  const auto& vertices = queue.UIVertices();
  ASSERT_EQ(vertices.size(), (1u + 9u) * 4);
  const Box main = QuadBox(vertices, 9);
  EXPECT_EQ(vertices[9 * 4].color, gold);
  for (std::size_t copy = 1; copy < 9; ++copy) {
    SCOPED_TRACE(copy);
    EXPECT_LT(vertices[copy * 4].color.x, 0.1f);
    const Box shifted = QuadBox(vertices, copy);
    EXPECT_NEAR(shifted.Width(), main.Width(), 1e-3f);
    EXPECT_GT(glm::distance(shifted.min, main.min), 1.0f);
  }
  // The panel samples the atlas's white spot, so panel and text are one draw.
  ASSERT_EQ(queue.UIRuns().size(), 1u);
  EXPECT_EQ(queue.UIRuns()[0].textureCount, 1u);
  EXPECT_EQ(queue.UIRuns()[0].textures[0], DefaultFont()->Atlas());
}

TEST_F(RenderTextTest, WorldLabelsFaceTheCameraInOneBatch) {
  StartScene([](Scene& scene) {
    for (float x : {-3.0f, 3.0f}) {
      SceneObject& tag = scene.CreateObject("Tag");
      tag.localPosition = {x, 1.0f, 10.0f};
      auto& label = tag.AddComponent<engine::WorldTextLabel>();
      label.text = "x12";
      label.size = 2.0f;
    }
  });
  // The camera is turned after the scene has started and before the queue is built. With an
  // unturned camera, labels lying flat in the world's xy plane would pass as well.
  TheWorld().Find("Camera")->SetEulerAngles({25.0f, 10.0f, 0.0f});
  const RenderQueue& queue = Build(DefaultFont());
  ASSERT_EQ(queue.WorldTextRuns().size(), 1u);
  const auto& vertices = queue.WorldTextVertices();
  // Two labels of three glyphs with four corners each, so a label owns 12 consecutive vertices,
  // and label 1 starts at vertex 12.
  ASSERT_EQ(vertices.size(), 2u * 3 * 4);
  const SceneObject& eye = *TheWorld().Find("Camera");
  const engine::SceneView& view = queue.View();
  // Projects a world point and divides by w, which gives its horizontal place on screen, growing
  // to the right.
  const auto screenX = [&view](const glm::vec3& point) {
    const glm::vec4 clip = view.projection * view.view * glm::vec4(point, 1.0f);
    return clip.x / clip.w;
  };
  for (std::size_t label = 0; label < 2; ++label) {
    SCOPED_TRACE(label);
    const glm::vec3 first = vertices[label * 12].position;
    for (std::size_t i = label * 12; i < label * 12 + 12; ++i) {
      // Facing the camera means lying in one plane at right angles to its view direction, so the
      // offset from the label's first vertex has no part along that direction.
      EXPECT_NEAR(glm::dot(vertices[i].position - first, eye.Forward()), 0.0f, 1e-4f);
    }
    // Read on screen, the glyphs run from left to right, upright.
    EXPECT_LT(screenX(vertices[label * 12].position), screenX(vertices[label * 12 + 1].position));
    // Corners 0 and 1 are the left and right ends of the first glyph, and 8 is the first corner of
    // the third. A mirrored label would have them the other way round.
    EXPECT_LT(screenX(vertices[label * 12 + 1].position),
              screenX(vertices[label * 12 + 8].position));
    const glm::vec4 bottom = view.view * glm::vec4(vertices[label * 12].position, 1.0f);
    // Corner 3 must be above corner 0 in view space, where y points up on screen; a label that is
    // upside down fails here.
    const glm::vec4 top = view.view * glm::vec4(vertices[label * 12 + 3].position, 1.0f);
    EXPECT_GT(top.y, bottom.y);
  }
}

TEST(RenderFontTest, LoadFailureNamesTheFileAndThePackage) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path notAFont = folder / "line-legion-not-a-font.ttf";
  // The stream is destroyed at the end of this statement, so the text is on disk before the font
  // tries to load it.
  std::ofstream(notAFont) << "plain text";
  for (const std::filesystem::path& path : {folder / "line-legion-missing.ttf", notAFont}) {
    SCOPED_TRACE(path.string());
    engine::Font font;
    std::string error;
    EXPECT_FALSE(font.Load(path, error));
    EXPECT_FALSE(font.Loaded());
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
  }
  // The checks in the loop do not abort the test when they fail, so the file is removed either
  // way.
  std::filesystem::remove(notAFont);
}

TEST(RenderFontTest, MeasuresTheWidestLineInProportionToSize) {
  const engine::Font* font = DefaultFont();
  if (font == nullptr) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  EXPECT_FLOAT_EQ(font->Measure("", 40.0f), 0.0f);
  EXPECT_NEAR(font->Measure("Legion", 40.0f), 2.0f * font->Measure("Legion", 20.0f), 1e-3f);
  // The widest line stands in the middle, so measuring just the first or last line, or the three
  // as one, gives another result.
  EXPECT_FLOAT_EQ(font->Measure("ab\nabcd\nabc", 30.0f), font->Measure("abcd", 30.0f));
  for (const char* symbol : {"×", "★", "☆", "→", "…"}) {
    SCOPED_TRACE(symbol);
    // NextCodepoint reads at the offset and moves it on, so each symbol needs its own, starting
    // from 0.
    std::size_t offset = 0;
    EXPECT_TRUE(font->HasGlyph(engine::NextCodepoint(symbol, offset)));
  }
}

TEST(RenderFontTest, WrapsAtSpacesToFitAWidth) {
  const engine::Font* font = DefaultFont();
  if (font == nullptr) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  const float size = 40.0f;
  // One unit more than the first two words need, so rounding cannot push "run" onto the next line,
  // while a third word is still too wide.
  const float width = font->Measure("Soldiers run", size) + 1.0f;
  struct Case {
    const char* text;
    const char* wrapped;
  };
  const Case cases[] = {
      {"Soldiers run 50% faster", "Soldiers run\n50% faster"},
      {"Soldiers", "Soldiers"},
      {"", ""},
      {"Extraordinarilylongword here",
       "Extraordinarilylongword\nhere"},  // a word alone may overflow
      {"Two\nlines", "Two\nlines"},
  };
  // One string serves all the cases on purpose: Wrap has to replace what it holds, since text left
  // over from the case before would make the next comparison fail.
  std::string wrapped;
  for (const Case& c : cases) {
    font->Wrap(c.text, size, width, wrapped);
    EXPECT_EQ(wrapped, c.wrapped);
  }
}

TEST(RenderFontTest, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    const char* bytes;
    char32_t codepoint;
    // How far the offset must move. A malformed sequence uses up one byte however long it claims
    // to be, so decoding goes on at the very next byte: after "\xC3(" the bracket is still there
    // to be read.
    std::size_t length;
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {"\xC3\x97", U'\u00D7', 2},
      {"\xE2\x98\x85", U'\u2605', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xC3", U'\uFFFD', 1},          // cut short
      {"\xC3(", U'\uFFFD', 1},         // continuation missing
      {"\xC0\xAF", U'\uFFFD', 1},      // overlong
      {"\xED\xA0\x80", U'\uFFFD', 1},  // surrogate
      {"\x80", U'\uFFFD', 1},          // stray continuation
  };
  for (const Case& c : cases) {
    // Prints the bytes in escaped form, because malformed UTF-8 would garble the trace.
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    std::size_t offset = 0;
    EXPECT_EQ(engine::NextCodepoint(c.bytes, offset), c.codepoint);
    EXPECT_EQ(offset, c.length);
  }
}

}  // namespace
}  // namespace engine_test
