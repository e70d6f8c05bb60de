// Draws a RenderQueue with OpenGL 3.3 core (keeping to what OpenGL ES 3.0 also has) into the
// current context's window, letterboxed to the game view, and reads the frame back for
// screenshots. The window and the context belong to the platform layer.
#pragma once

#include "engine/render/RenderBackEnd.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/UILayout.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Final, so that a caller holding the GL back end itself calls it without a virtual call.
class GlRenderer final : public RenderBackEnd {
 public:
  GlRenderer();
  // Frees the GPU objects, so the context must still be current.
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current context of OpenGL 3.3 or later (or OpenGL ES 3.0). On failure `error` says
  // what the context offers or which shader failed.
  bool Init(std::string& error);
  bool Initialized() const;

  // Meshes, textures and atlases are uploaded the first time they are seen.
  void Submit(const RenderQueue& queue, const Viewport& viewport, glm::ivec2 drawableSize) override;
  int LastDrawCalls() const override;

  // The window's current back buffer as RGBA rows from the top, opaque; read it after Submit and
  // before the buffers are swapped.
  std::vector<std::uint8_t> ReadPixels(glm::ivec2 drawableSize) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
