// What draws a gathered frame: the GPU back end of a window, or one that only records the draws
// (NullRenderer), so that a whole frame can be timed and checked without a GPU. A frame calls it
// once, so the one virtual call costs nothing beside the draws it makes.
#pragma once

#include "engine/render/RenderQueue.h"
#include "engine/ui/UILayout.h"

#include <glm/vec2.hpp>

namespace engine {

class RenderBackEnd {
 public:
  virtual ~RenderBackEnd() = default;

  // Clears the window to black, then draws the frame inside `viewport` (pixels of the drawable,
  // as Viewport::Letterbox(drawableSize) gives).
  virtual void Submit(const RenderQueue& queue, const Viewport& viewport,
                      glm::ivec2 drawableSize) = 0;
  // The draw calls of the last Submit.
  virtual int LastDrawCalls() const = 0;

 protected:
  RenderBackEnd() = default;
  RenderBackEnd(const RenderBackEnd&) = default;
  RenderBackEnd& operator=(const RenderBackEnd&) = default;
};

}  // namespace engine
