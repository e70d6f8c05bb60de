// Every button caption of the menu and of the battle, with every page, pop-up and mark shown at
// once: the text as drawn keeps a margin inside its button on both sides and stays clear of the
// button's other pictures (a notification mark, an icon). The canvas is laid out in its own units
// whatever the window's size (the view is letterboxed to 9:16), so this holds at every size.
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayout.h"
#include "support/GameFixture.h"

#include <glm/vec3.hpp>

#include <string>

namespace {

constexpr float kMargin = 0.06f;  // of the button's width, on each side at least

struct Box {
  glm::vec2 min;
  glm::vec2 max;
  bool Contains(const Box& other) const {
    return min.x <= other.min.x && min.y <= other.min.y && other.max.x <= max.x &&
           other.max.y <= max.y;
  }
  bool Overlaps(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

Box InCanvas(const engine::UIElement& element, glm::vec2 min, glm::vec2 max) {
  const glm::vec2 a(element.toCanvas * glm::vec3(min, 1.0f));
  const glm::vec2 b(element.toCanvas * glm::vec3(max, 1.0f));
  return {glm::min(a, b), glm::max(a, b)};
}

class CaptionFitTest : public GameFixture {
 protected:
  // Shows every object under the canvases and lays them out.
  void ShowEverything() {
    Game().GetWorld().ForEachObject([](engine::SceneObject& object) {
      if (object.GetComponent<engine::Canvas>() == nullptr) return;
      engine::VisitTree(object, [](engine::SceneObject& part) { part.SetActive(true); });
    });
    Game().Layout().Build(Game().GetWorld());
  }

  const engine::UIElement* ElementOf(const engine::SceneObject& object) {
    for (const engine::UIElement& element : Game().Layout().Elements()) {
      if (element.object == &object) return &element;
    }
    return nullptr;
  }

  // Checks every caption laid out now; gives how many it checked.
  int CheckCaptions(const engine::Font& font) {
    int checked = 0;
    for (const engine::UIElement& element : Game().Layout().Elements()) {
      const auto* caption = element.object->GetComponent<engine::TextLabel>();
      engine::SceneObject* button = element.object->Parent();
      if (caption == nullptr || caption->text.empty() || button == nullptr ||
          button->GetComponent<engine::Button>() == nullptr) {
        continue;
      }
      const engine::UIElement* face = ElementOf(*button);
      if (face == nullptr) continue;
      SCOPED_TRACE(button->Path() + " \"" + caption->text + "\"");
      ++checked;
      const float size = font.SizeToFit(caption->text, caption->fontSize, element.size.x);
      const float width = font.Measure(caption->text, size);
      const float left = caption->align == engine::TextAlign::Left ? 0.0f
                         : caption->align == engine::TextAlign::Right
                             ? element.size.x - width
                             : (element.size.x - width) / 2;
      const Box text = InCanvas(element, {left, element.size.y / 2 - size / 2},
                                {left + width, element.size.y / 2 + size / 2});
      const Box buttonBox = InCanvas(*face, {0.0f, 0.0f}, face->size);
      const float margin = kMargin * (buttonBox.max.x - buttonBox.min.x);
      EXPECT_GE(text.min.x - buttonBox.min.x, margin);
      EXPECT_GE(buttonBox.max.x - text.max.x, margin);
      for (std::size_t i = 0; i < button->ChildCount(); ++i) {
        engine::SceneObject& other = *button->Child(i);
        const engine::UIElement* picture = ElementOf(other);
        if (&other == element.object || picture == nullptr ||
            other.GetComponent<engine::Image>() == nullptr) {
          continue;
        }
        const Box box = InCanvas(*picture, {0.0f, 0.0f}, picture->size);
        if (box.Contains(buttonBox)) continue;  // a frame round the whole button
        EXPECT_FALSE(text.Overlaps(box)) << "the caption runs under " << other.name;
      }
    }
    return checked;
  }
};

TEST_F(CaptionFitTest, EveryCaptionKeepsAMarginInsideItsButton) {
  engine::Font font;
  std::string error;
  if (!font.Load(engine::Font::kDefaultPath, error)) GTEST_SKIP() << error;
  // Level 35 gives the map's play button its longest caption.
  for (const char* scene : {"Menu", "Battle"}) {
    SCOPED_TRACE(scene);
    StartOver();
    StoredProgress().SetInt("Levels", 35);
    StartScene(scene);
    Step(2);
    ShowEverything();
    EXPECT_GT(CheckCaptions(font), 5);
  }
}

}  // namespace
