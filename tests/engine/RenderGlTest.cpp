// Draws a small scene through OpenGL and reads the pixels back. Runs only where a display and an
// OpenGL 3.3 core context can be had (for instance under xvfb-run); skips elsewhere.
#include "EngineFixture.h"
#include "support/GlWindow.h"

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSet.h"
#include "engine/render/MeshSetRenderer.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/WorldTextLabel.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace engine_test {
namespace {

using engine::Scene;
using engine::SceneObject;

constexpr glm::ivec2 kWindow{540, 960};

engine::MeshHandle Box() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Box";
  const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Two axes across the face, ordered so that the corners wind counter-clockwise seen from n.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
    for (const glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
      mesh->vertices.push_back({(n + u * corner.x + v * corner.y) * 0.5f, n, glm::vec2(0.0f)});
    }
    mesh->indices.insert(mesh->indices.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  return mesh;
}

engine::SpriteHandle Pixel(std::array<std::uint8_t, 4> rgba) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = 1;
  sprite->height = 1;
  sprite->rgba.assign(rgba.begin(), rgba.end());
  return sprite;
}

using Rgb = std::array<int, 3>;

class RenderGlTest : public EngineFixture {
 protected:
  static constexpr glm::vec4 kClear{0.1f, 0.2f, 0.6f, 1.0f};

  void SetUp() override {
    EngineFixture::SetUp();
    window_ = std::make_unique<GlWindow>(kWindow);
    if (!window_->Ready()) GTEST_SKIP() << window_->Reason();
    std::string error;
    if (!renderer_->Init(error)) GTEST_SKIP() << error;
    font_.Load(engine::Font::kDefaultPath, error);
  }

  void TearDown() override {
    renderer_.reset();  // its GPU objects go while the context is still there
    window_.reset();
    EngineFixture::TearDown();
  }

  // A red box straight ahead of the camera, a line on the ground below it, a world label, and
  // two 200 x 200 UI squares in the bottom corners: plain green on the left, a magenta sprite on
  // the right.
  void StartScene() {
    buildFirst = [](Scene& scene) {
      SceneObject& eye = scene.CreateObject("Camera");
      eye.localPosition = {0.0f, 0.0f, -5.0f};
      eye.AddComponent<engine::Camera>().clearColor = kClear;

      auto& box = scene.CreateObject("Box").AddComponent<engine::MeshRenderer>();
      box.mesh = Box();
      auto material = std::make_shared<engine::Material>();
      material->color = {0.9f, 0.1f, 0.1f, 1.0f};
      box.material = material;

      auto& line = scene.CreateObject("Line").AddComponent<engine::PolylineRenderer>();
      line.points = {{0, -1, -2}, {0, -1, 5}};
      line.width = 0.5f;
      line.color = {1.0f, 1.0f, 0.0f, 1.0f};

      SceneObject& tag = scene.CreateObject("Tag");
      tag.localPosition = {1.5f, 1.5f, 0.0f};
      tag.AddComponent<engine::WorldTextLabel>().text = "x5";

      SceneObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      for (float side : {0.0f, 1.0f}) {
        SceneObject& square = canvas.AddChild("Square");
        auto& rect = square.AddComponent<engine::UIRect>();
        rect.anchor = rect.pivot = {side, 0.0f};
        rect.size = {200.0f, 200.0f};
        auto& image = square.AddComponent<engine::Image>();
        if (side == 0.0f) {
          image.color = {0.0f, 1.0f, 0.0f, 1.0f};
        } else {
          image.sprite = Pixel({255, 0, 255, 255});
        }
      }
      SceneObject& title = canvas.AddChild("Title");
      title.AddComponent<engine::UIRect>().size = {800.0f, 120.0f};
      title.GetComponent<engine::UIRect>()->anchor = {0.5f, 0.9f};
      title.AddComponent<engine::TextLabel>().text = "Line ×3 ★";
    };
    Start();
  }

  // Draws the frame into `viewport` and reads the window back.
  void Draw(const engine::Viewport& viewport) {
    layout_.Build(TheWorld());
    queue_.SetFont(font_.Loaded() ? &font_ : nullptr);
    const auto* camera = TheWorld().Find("Camera")->GetComponent<engine::Camera>();
    queue_.Build(TheWorld(), *camera, viewport.size.x / viewport.size.y, layout_);
    renderer_->Submit(queue_, viewport, kWindow);
    pixels_ = renderer_->ReadPixels(kWindow);
  }

  // x from the left, y from the bottom, in pixels.
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(kWindow.y - 1 - y) * kWindow.x + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  static Rgb Bytes(glm::vec4 color) {
    return {static_cast<int>(color.x * 255 + 0.5f), static_cast<int>(color.y * 255 + 0.5f),
            static_cast<int>(color.z * 255 + 0.5f)};
  }

  static void ExpectNear(const Rgb& actual, const Rgb& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2) << "channel " << i;
  }

  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<engine::GlRenderer> renderer_ = std::make_unique<engine::GlRenderer>();
  engine::Font font_;
  engine::UILayout layout_;
  engine::RenderQueue queue_;
  std::vector<std::uint8_t> pixels_;
};

TEST_F(RenderGlTest, DrawsTheSceneUnderTheUI) {
  StartScene();
  Draw(engine::Viewport::Letterbox(kWindow));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(renderer_->LastDrawCalls(), queue_.DrawCalls());
  ASSERT_EQ(pixels_.size(), static_cast<std::size_t>(kWindow.x) * kWindow.y * 4);

  const Rgb box = At(270, 480);
  EXPECT_NE(box, Bytes(kClear));
  EXPECT_GT(box[0], 2 * box[1]) << "the box is lit red";
  ExpectNear(At(270, 250), {255, 255, 0});  // the line on the ground below it
  ExpectNear(At(20, 900), Bytes(kClear));
  // The canvas is 1080 x 1920 units over 540 x 960 pixels.
  ExpectNear(At(50, 50), {0, 255, 0});
  ExpectNear(At(kWindow.x - 50, 50), {255, 0, 255});
  ExpectNear(At(150, 50), Bytes(kClear));
}

TEST_F(RenderGlTest, LetterboxBarsStayBlackAndTheUIFollowsTheView) {
  StartScene();
  const engine::Viewport view{{90.0f, 160.0f}, {360.0f, 640.0f}};
  Draw(view);
  EXPECT_EQ(renderer_->LastDrawCalls(), queue_.DrawCalls());
  struct Bar {
    const char* name;
    int x;
    int y;
  };
  for (const Bar bar : {Bar{"left", 45, 480}, Bar{"right", 500, 480}, Bar{"bottom", 270, 80},
                        Bar{"top", 270, 880}}) {
    SCOPED_TRACE(bar.name);
    ExpectNear(At(bar.x, bar.y), {0, 0, 0});
  }
  ExpectNear(At(100, 780), Bytes(kClear));
  // 200 canvas units are a third of that many pixels in a 640 pixel high view.
  ExpectNear(At(90 + 60, 160 + 60), {0, 255, 0});
  ExpectNear(At(90 + 75, 160 + 5), Bytes(kClear));
}

// Two quads facing the camera (which looks along +z) across x from `left` to `right`: above, one
// painted green and lit, its normals off its face unless `faceted`; below, one unlit (no normals)
// whose first corners are painted red and whose last corners are painted `paint`.
engine::MeshHandle PaintedQuads(float left, float right, bool faceted, glm::vec4 paint) {
  auto mesh = std::make_shared<engine::Mesh>();
  const glm::vec3 facing{0.0f, 0.0f, -1.0f};
  const glm::vec3 lit = faceted ? facing : glm::normalize(facing + glm::vec3(0.3f, 0.3f, 0.0f));
  const auto quad = [&](float bottom, float top, glm::vec3 normal, glm::vec4 first,
                        glm::vec4 last) {
    const auto at = static_cast<std::uint32_t>(mesh->vertices.size());
    mesh->vertices.push_back({{right, bottom, 0.0f}, normal, {}, {}, first});
    mesh->vertices.push_back({{left, bottom, 0.0f}, normal, {}, {}, first});
    mesh->vertices.push_back({{left, top, 0.0f}, normal, {}, {}, last});
    mesh->vertices.push_back({{right, top, 0.0f}, normal, {}, {}, last});
    mesh->indices.insert(mesh->indices.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
  };
  const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
  quad(0.1f, 0.6f, lit, green, green);
  quad(-0.6f, -0.1f, glm::vec3(0.0f), {1.0f, 0.0f, 0.0f, 1.0f}, paint);
  return mesh;
}

// Vertex paint multiplies the material's colour, flat from each triangle's last corner, and a
// vertex with no normal is drawn unlit inside a lit mesh, faceted or smooth.
TEST_F(RenderGlTest, VertexPaintIsFlatAndNoNormalIsUnlit) {
  StartScene();
  const glm::vec4 paint{0.2f, 0.8f, 0.6f, 1.0f};
  auto material = std::make_shared<engine::Material>();
  material->color = {1.0f, 0.5f, 1.0f, 1.0f};
  for (const bool faceted : {true, false}) {
    SceneObject& quads = engine::CreateObject(faceted ? "Faceted" : "Smooth");
    quads.localPosition = {0.0f, 0.0f, -1.0f};  // in front of the box
    auto& renderer = quads.AddComponent<engine::MeshRenderer>();
    renderer.mesh =
        faceted ? PaintedQuads(0.2f, 0.8f, true, paint) : PaintedQuads(-0.8f, -0.2f, false, paint);
    renderer.material = material;
  }
  Draw(engine::Viewport::Letterbox(kWindow));
  // About 200 pixels a unit at the quads' distance; each case on one side of the middle.
  for (const int x : {170, 370}) {
    SCOPED_TRACE(x);
    ExpectNear(At(x, 480 - 70), Bytes(paint * material->color));
    const Rgb lit = At(x, 480 + 70);
    EXPECT_GT(lit[1], 3 * std::max(lit[0], lit[2])) << "lit green, times the material";
  }
}

// A square facing the camera, half a unit across, centred at height `y`.
engine::MeshHandle Square(float y) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (const glm::vec2 corner : {glm::vec2(0.25f, -0.25f), glm::vec2(-0.25f, -0.25f),
                                 glm::vec2(-0.25f, 0.25f), glm::vec2(0.25f, 0.25f)}) {
    mesh->vertices.push_back({{corner.x, y + corner.y, 0.0f}, glm::vec3(0.0f), glm::vec2(0.0f)});
  }
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

engine::MaterialHandle Unlit(glm::vec4 color) {
  auto material = std::make_shared<engine::Material>();
  material->color = color;
  material->unlit = true;
  return material;
}

// The second part draws the first part's instances: at their places, in its own colour.
TEST_F(RenderGlTest, APartSharingAnotherPartsPlacementDrawsItsColourAtThoseInstances) {
  StartScene();
  auto set = std::make_shared<engine::MeshSet>();
  const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
  const glm::vec4 magenta{1.0f, 0.0f, 1.0f, 1.0f};
  set->parts = {{.mesh = Square(0.5f), .material = Unlit(green)},
                {.mesh = Square(-0.5f), .material = Unlit(magenta)}};
  for (const float x : {-1.0f, 1.0f}) {
    SceneObject& figure = engine::CreateObject("Figure");
    figure.SetActive(false);  // a renderer takes its set as it is switched on
    figure.localPosition = {x, 0.0f, -1.0f};
    figure.AddComponent<engine::MeshSetRenderer>().set = set;
    figure.SetActive(true);
  }
  Draw(engine::Viewport::Letterbox(kWindow));
  ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_EQ(renderer_->LastDrawCalls(), queue_.DrawCalls());
  // About 200 pixels a unit at the figures' distance.
  for (const int x : {70, 470}) {
    SCOPED_TRACE(x);
    ExpectNear(At(x, 480 + 100), Bytes(green));
    ExpectNear(At(x, 480 - 100), Bytes(magenta));
  }
}

TEST_F(RenderGlTest, InitWithoutACurrentContextSaysSo) {
  window_->Release();
  engine::GlRenderer renderer;
  std::string error;
  EXPECT_FALSE(renderer.Init(error));
  EXPECT_NE(error.find("context"), std::string::npos) << error;
  window_->MakeCurrent();
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

// A label in the world is hidden by what stands in front of it, as the menu's pages hide the
// level numbers of the map behind them.
TEST_F(RenderGlTest, AWorldLabelBehindAMeshIsHidden) {
  StartScene();
  SceneObject& behind = engine::CreateObject("Behind");
  behind.localPosition = {0.0f, 0.0f, 2.0f};
  auto& hidden = behind.AddComponent<engine::WorldTextLabel>();
  hidden.text = "88";
  hidden.size = 0.5f;
  Draw(engine::Viewport::Letterbox(kWindow));
  if (!font_.Loaded()) GTEST_SKIP() << "no font";
  int white = 0;
  for (int y = 440; y < 520; ++y) {
    for (int x = 230; x < 310; ++x) {
      const Rgb pixel = At(x, y);
      if (pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200) ++white;
    }
  }
  EXPECT_EQ(white, 0) << "the label shows through the box";
}

}  // namespace
}  // namespace engine_test
