#include "engine/ui/UILayout.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// A turned rectangle thinner than this is edge-on: drawn as a sliver, never hit.
constexpr float kEdgeOn = 1e-3f;

glm::mat3 Translation(glm::vec2 offset) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(offset, 1.0f);
  return m;
}

glm::mat3 Scale(float x, float y) {
  glm::mat3 m(1.0f);
  m[0][0] = x;
  m[1][1] = y;
  return m;
}

// The live canvases in scene order, found without a walk of the scene when each stands at a root,
// as the game's do: a walk would visit every object of a crowd to find a few. False otherwise.
bool RootCanvasesInOrder(const World& world, std::vector<const Canvas*>& canvases) {
  const std::vector<Canvas*>& live = world.Canvases().All();
  for (const Canvas* canvas : live) {
    if (canvas->Owner().Parent() != nullptr) return false;
  }
  // An object answers for its first canvas only, live or not, as a walk would find it.
  const auto listed = [&live](const SceneObject& root) {
    const Canvas* first = root.GetComponent<Canvas>();
    return first != nullptr && first->IsLive() &&
           std::find(live.begin(), live.end(), first) != live.end();
  };
  if (live.size() == 1) {
    if (listed(live.front()->Owner())) canvases.push_back(live.front());
    return true;
  }
  const auto collect = [&](const RootList& roots) {
    for (const auto& root : roots.roots) {
      if (listed(*root)) canvases.push_back(root->GetComponent<Canvas>());
    }
  };
  if (!live.empty()) {
    if (const Scene* scene = world.LoadedScene()) collect(scene->Objects());
    collect(world.KeptRoots());
  }
  return true;
}

}  // namespace

bool UIElement::Contains(glm::vec2 canvasPoint) const {
  // The determinant is the product of the turns and scales down the tree; near zero, as at
  // rotationY 90, the matrix has no usable inverse.
  if (std::abs(glm::determinant(toCanvas)) < kEdgeOn) return false;
  const glm::vec2 local = glm::vec2(glm::inverse(toCanvas) * glm::vec3(canvasPoint, 1.0f));
  return local.x >= 0 && local.y >= 0 && local.x <= size.x && local.y <= size.y;
}

void UILayout::Build(const World& world) {
  elements_.clear();
  std::vector<const Canvas*>& canvases = canvases_;
  canvases.clear();
  if (!RootCanvasesInOrder(world, canvases)) {
    canvases.clear();
    world.ForEachActiveObject([&canvases](SceneObject& object) {
      if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsLive()) {
        canvases.push_back(canvas);
      }
    });
  }
  // An insertion sort: stable like the library's, but it needs no buffer, and there are only a
  // few canvases.
  for (std::size_t i = 1; i < canvases.size(); ++i) {
    for (std::size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j) {
      std::swap(canvases[j], canvases[j - 1]);
    }
  }
  for (const Canvas* canvas : canvases) {
    SceneObject& root = canvas->Owner();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      LayOut(*root.Child(i), glm::mat3(1.0f), Canvas::kReferenceSize);
    }
  }
}

void UILayout::LayOut(SceneObject& object, const glm::mat3& parentToCanvas, glm::vec2 parentSize) {
  if (!object.ActiveInScene()) return;
  glm::mat3 toCanvas = parentToCanvas;
  glm::vec2 size = parentSize;
  // Without an enabled rectangle the object adds no element, and its children are placed in the
  // parent's rectangle.
  if (const auto* rect = object.GetComponent<UIRect>(); rect && rect->IsEnabled()) {
    size = rect->size + rect->stretch * parentSize;
    const glm::vec2 pivotPoint = rect->anchor * parentSize + rect->position;
    // With the default fields, directly under the canvas, pivotPoint is (540, 960) and bottomLeft
    // (490, 910).
    const glm::vec2 bottomLeft = pivotPoint - rect->pivot * size;
    const float turn = std::cos(glm::radians(rect->rotationY));
    // The object's own scale shrinks or grows it about the pivot, children and text with it.
    const glm::vec3& scale = object.localScale;
    // Read from the right: the rectangle is shifted so that its pivot is at the origin, scaled
    // there, then moved to its place in the parent.
    toCanvas = parentToCanvas * Translation(pivotPoint) * Scale(turn * scale.x, scale.y) *
               Translation(bottomLeft - pivotPoint);
    elements_.push_back({&object, rect, toCanvas, size});
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    LayOut(*object.Child(i), toCanvas, size);
  }
}

Viewport Viewport::Letterbox(glm::vec2 windowSize) {
  const float aspect = 9.0f / 16.0f;
  Viewport viewport;
  if (windowSize.x / windowSize.y > aspect) {
    // A 1920 x 1080 window gives a view of 607 x 1080 with its origin at (656, 0).
    viewport.size = {std::floor(windowSize.y * aspect), windowSize.y};
  } else {
    viewport.size = {windowSize.x, std::floor(windowSize.x / aspect)};
  }
  viewport.origin = glm::floor((windowSize - viewport.size) * 0.5f);
  return viewport;
}

float Viewport::CanvasScale() const { return size.y / Canvas::kReferenceSize.y; }

// The point counts from the view's bottom left, not the window's: at 540 x 960, (270, 480) becomes
// (540, 960).
glm::vec2 Viewport::ToCanvas(glm::vec2 viewportPoint) const {
  return viewportPoint / CanvasScale();
}

}  // namespace engine
