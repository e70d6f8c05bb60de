// Where every UI element of the live canvases lies this frame, in canvas units (1080 x 1920,
// origin bottom left), in drawing order. The renderer draws from it and pointer events hit-test
// it from the top down.
#pragma once

#include "engine/SceneObject.h"
#include "engine/ui/UIRect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Canvas;
class World;

struct UIElement {
  SceneObject* object;
  const UIRect* rect;
  glm::mat3 toCanvas;  // maps the rectangle's own units (0..size) to canvas units
  glm::vec2 size;      // canvas units before any turn about the vertical axis

  bool Contains(glm::vec2 canvasPoint) const;
};

class UILayout {
 public:
  // Lays out every live canvas, lower sort orders first, each depth first in child order.
  void Build(const World& world);
  const std::vector<UIElement>& Elements() const { return elements_; }

 private:
  void LayOut(SceneObject& object, const glm::mat3& parentToCanvas, glm::vec2 parentSize);

  std::vector<UIElement> elements_;
  std::vector<const Canvas*> canvases_;  // reused: the layout is built every frame
};

// The game view inside the window: the largest 9:16 rectangle centred in it (letterbox).
struct Viewport {
  glm::vec2 origin{0.0f};  // pixels from the window's bottom left
  glm::vec2 size{540.0f, 960.0f};

  static Viewport Letterbox(glm::vec2 windowSize);
  float CanvasScale() const;  // pixels per canvas unit
  glm::vec2 ToCanvas(glm::vec2 viewportPoint) const;
};

}  // namespace engine
