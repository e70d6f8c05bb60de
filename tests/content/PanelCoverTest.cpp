// A pop-up's sheet or a page's panel hides what lies behind it. Each case draws the game's own
// screen through OpenGL and reads it back twice, with the piece of the page under the panel there
// and taken away: where the panel lies, the two pictures must not differ. The same two pictures
// without the panel must differ there, or the case would prove nothing. Runs only where a display
// and an OpenGL 3.3 core context can be had (for instance under xvfb-run); skips elsewhere.
#include "content/PausePopup.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/UILayout.h"
#include "support/GameFixture.h"
#include "support/GlWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr glm::ivec2 kWindow{540, 960};
constexpr float kPixelsPerUnit = 0.5f;  // the 1080 x 1920 canvas over the 540 x 960 window
// Colour steps: over an opaque panel the picture stays the same, give or take rounding; a page
// seen through the panel, even faintly, changes it by more; a piece of the page in plain view
// changes it by the second at least.
constexpr int kUnchanged = 1;
constexpr int kPlainlyThere = 40;

// In window pixels, from the bottom left.
struct PixelBox {
  int left;
  int bottom;
  int right;
  int top;
  bool Empty() const { return right <= left || top <= bottom; }
};

struct Case {
  const char* name;
  const char* scene;
  int level;
  const char* opener;  // the button that shows the panel; none: the battle's pause
  const char* cover;   // the panel, as a path of names from a scene root
  const char* under;   // the piece of the page beneath it
  // Canvas units kept clear of the panel's rounded corners along x, and of its edge along y.
  float cornerInset;
};

const Case kCases[] = {
    {"settings over the home page's play button", "Menu", 15, "SettingsButton",
     "PopupCanvas/SettingsPopup/Sheet", "Canvas/HomePage/PlayButton", 125.0f},
    {"settings over the home page's level", "Menu", 15, "SettingsButton",
     "PopupCanvas/SettingsPopup/Sheet", "Canvas/HomePage/Level", 125.0f},
    {"pause over the middle card", "Battle", 4, nullptr, "PauseCanvas/PausePopup/Sheet",
     "CardCanvas/AbilitiesScreen/Content/1", 120.0f},
    {"the shop's items over its stage", "Menu", 15, "ShopButton", "Canvas/ShopPage/Items",
     "Canvas/ShopPage/Preview", 64.0f},
    {"the map's header over its islands", "Menu", 15, "MapButton", "Canvas/LevelMapPage/Header",
     "IslandGroup2", 64.0f},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string CaseName(const testing::TestParamInfo<Case>& param) {
  std::string name;
  for (const char* c = param.param.name; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

engine::SceneObject* FindPath(const engine::World& world, const std::string& path) {
  std::stringstream names(path);
  std::string name;
  std::getline(names, name, '/');
  engine::SceneObject* object = nullptr;
  world.ForEachObject([&](engine::SceneObject& candidate) {
    if (object == nullptr && candidate.Parent() == nullptr && candidate.name == name) {
      object = &candidate;
    }
  });
  while (object != nullptr && std::getline(names, name, '/')) {
    engine::SceneObject* child = nullptr;
    for (std::size_t i = 0; i < object->ChildCount() && child == nullptr; ++i) {
      if (object->Child(i)->name == name) child = object->Child(i);
    }
    object = child;
  }
  return object;
}

class PanelCoverTest : public GameFixture, public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    window_ = std::make_unique<GlWindow>(kWindow);
    if (!window_->Ready()) GTEST_SKIP() << window_->Reason();
    std::string error;
    if (!renderer_->Init(error)) GTEST_SKIP() << error;
    if (!font_.Load(engine::Font::kDefaultPath, error)) GTEST_SKIP() << error;
  }

  void TearDown() override {
    renderer_.reset();  // its GPU objects go while the context is still there
    window_.reset();
  }

  void Open(const Case& c) {
    StoredProgress().SetInt("Levels", c.level);
    StartScene(c.scene);
    if (c.opener == nullptr) {
      // The battle opens with its cards; once they are dealt the player pauses over them.
      Step(120);
      Game().GetWorld().FindComponent<content::PausePopup>()->Pause();
    } else {
      Step(10);
      engine::SceneObject* opener = Game().GetWorld().Find(c.opener);
      ASSERT_NE(opener, nullptr) << c.opener;
      opener->GetComponent<engine::Button>()->Click();
    }
    Step(30);
  }

  std::vector<std::uint8_t> Draw() {
    layout_.Build(Game().GetWorld());
    queue_.SetFont(&font_);
    queue_.Build(Game().GetWorld(), *engine::Camera::Main(),
                 static_cast<float>(kWindow.x) / static_cast<float>(kWindow.y), layout_);
    renderer_->Submit(queue_, engine::Viewport::Letterbox(kWindow), kWindow);
    return renderer_->ReadPixels(kWindow);
  }

  // Where an object's rectangle lies this frame, if it has one.
  std::optional<PixelBox> BoxOf(const engine::SceneObject& object, glm::vec2 inset) {
    layout_.Build(Game().GetWorld());
    for (const engine::UIElement& element : layout_.Elements()) {
      if (element.object != &object) continue;
      const glm::vec2 min = glm::vec2(element.toCanvas * glm::vec3(0.0f, 0.0f, 1.0f)) + inset;
      const glm::vec2 max = glm::vec2(element.toCanvas * glm::vec3(element.size, 1.0f)) - inset;
      const auto pixel = [](float units) { return static_cast<int>(units * kPixelsPerUnit); };
      return PixelBox{std::max(pixel(min.x), 0), std::max(pixel(min.y), 0),
                      std::min(pixel(max.x), kWindow.x), std::min(pixel(max.y), kWindow.y)};
    }
    return std::nullopt;
  }

  // How much the picture changes inside `box` when `piece` is taken away.
  int ChangeWithout(engine::SceneObject& piece, const PixelBox& box) {
    const std::vector<std::uint8_t> with = Draw();
    piece.SetActive(false);
    const std::vector<std::uint8_t> without = Draw();
    piece.SetActive(true);
    int largest = 0;
    for (int y = box.bottom; y < box.top; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        // The picture's rows run from the top.
        const std::size_t pixel = (static_cast<std::size_t>(kWindow.y - 1 - y) * kWindow.x + x) * 4;
        for (std::size_t channel = 0; channel < 3; ++channel) {
          largest = std::max(largest, std::abs(with[pixel + channel] - without[pixel + channel]));
        }
      }
    }
    return largest;
  }

  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<engine::GlRenderer> renderer_ = std::make_unique<engine::GlRenderer>();
  engine::Font font_;
  engine::UILayout layout_;
  engine::RenderQueue queue_;
};

TEST_P(PanelCoverTest, NothingOfThePageShowsThroughThePanel) {
  const Case& c = GetParam();
  Open(c);
  engine::SceneObject* cover = FindPath(Game().GetWorld(), c.cover);
  engine::SceneObject* under = FindPath(Game().GetWorld(), c.under);
  ASSERT_TRUE(cover != nullptr && cover->ActiveInScene()) << c.cover << " is not shown";
  ASSERT_TRUE(under != nullptr && under->ActiveInScene()) << c.under << " is not shown";

  const std::optional<PixelBox> panel = BoxOf(*cover, {c.cornerInset, 8.0f});
  ASSERT_TRUE(panel);
  PixelBox box = *panel;
  // A piece of the UI is looked at where it lies; a piece of the world, wherever the panel is.
  if (const std::optional<PixelBox> piece = BoxOf(*under, glm::vec2(0.0f))) {
    box = {std::max(box.left, piece->left), std::max(box.bottom, piece->bottom),
           std::min(box.right, piece->right), std::min(box.top, piece->top)};
  }
  ASSERT_FALSE(box.Empty()) << c.under << " lies nowhere under " << c.cover;

  EXPECT_LE(ChangeWithout(*under, box), kUnchanged) << c.under << " shows through " << c.cover;
  cover->SetActive(false);
  EXPECT_GE(ChangeWithout(*under, box), kPlainlyThere)
      << c.under << " is not to be seen there even without " << c.cover;
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelCoverTest, testing::ValuesIn(kCases), CaseName);

}  // namespace
