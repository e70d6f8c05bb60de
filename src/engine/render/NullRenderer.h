// A back end without a GPU: it makes the draws the GL back end would make, in the same order,
// and writes them down instead, copying each frame's instances and vertices into its own streams
// as the GL back end uploads them. Benchmarks time a whole frame with it (the update, the
// gathering and the submission's own work on the CPU); tests read what a frame would draw.
#pragma once

#include "engine/render/RenderBackEnd.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class NullRenderer final : public RenderBackEnd {
 public:
  enum class Pass { OpaqueMeshes, Lines, TranslucentMeshes, WorldText, UI };

  // One draw call. Meshes: `first` and `count` are instances of the instance stream; lines:
  // indices of the line stream; text and UI: quads of their vertex stream.
  struct Draw {
    Pass pass;
    const Mesh* mesh = nullptr;
    const Sprite* texture = nullptr;  // a mesh's or a quad run's first; none: plain white
    std::size_t textureCount = 0;
    std::size_t first = 0;
    std::size_t count = 0;
    // Meshes drawing another batch's instances: the one colour that stands in for theirs.
    std::optional<glm::vec4> color{};
  };

  void Submit(const RenderQueue& queue, const Viewport& viewport, glm::ivec2 drawableSize) override;
  int LastDrawCalls() const override { return static_cast<int>(draws_.size()); }

  // The last frame's draws, in drawing order.
  const std::vector<Draw>& Draws() const { return draws_; }
  const std::vector<MeshInstance>& Instances() const { return instances_; }
  const Viewport& LastViewport() const { return viewport_; }

 private:
  // Batches [first, end) of the queue's.
  void AddMeshDraws(Pass pass, const RenderQueue& queue, std::size_t first, std::size_t end);
  void AddQuadDraws(Pass pass, const std::vector<FlatVertex>& vertices,
                    const std::vector<QuadRun>& runs, std::vector<FlatVertex>& stream);

  // Storage is kept from frame to frame, as the GL back end keeps its buffers.
  std::vector<Draw> draws_;
  std::vector<MeshInstance> instances_;
  std::vector<std::size_t> batchFirsts_;  // where each batch's own instances start in the stream
  std::vector<FlatVertex> lineVertices_;
  std::vector<std::uint32_t> lineIndices_;
  std::vector<FlatVertex> textVertices_;
  std::vector<FlatVertex> uiVertices_;
  Viewport viewport_{};
};

}  // namespace engine
