#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::Submit(const RenderQueue& queue, const Viewport& viewport, glm::ivec2) {
  draws_.clear();
  instances_.clear();
  lineVertices_.clear();
  lineIndices_.clear();
  textVertices_.clear();
  uiVertices_.clear();
  viewport_ = viewport;
  if (queue.HasScene()) {
    const std::span<const MeshBatch> batches = queue.MeshBatches();
    batchFirsts_.clear();
    for (const MeshBatch& batch : batches) {
      batchFirsts_.push_back(instances_.size());
      instances_.insert(instances_.end(), batch.instances.begin(), batch.instances.end());
    }
    const std::size_t opaque = queue.OpaqueBatchCount();
    AddMeshDraws(Pass::OpaqueMeshes, queue, 0, opaque);
    if (!queue.LineIndices().empty()) {
      lineVertices_.assign(queue.LineVertices().begin(), queue.LineVertices().end());
      lineIndices_.assign(queue.LineIndices().begin(), queue.LineIndices().end());
      draws_.push_back({.pass = Pass::Lines, .count = lineIndices_.size()});
    }
    AddMeshDraws(Pass::TranslucentMeshes, queue, opaque, batches.size());
    AddQuadDraws(Pass::WorldText, queue.WorldTextVertices(), queue.WorldTextRuns(), textVertices_);
  }
  AddQuadDraws(Pass::UI, queue.UIVertices(), queue.UIRuns(), uiVertices_);
}

void NullRenderer::AddMeshDraws(Pass pass, const RenderQueue& queue, std::size_t first,
                                std::size_t end) {
  const std::span<const MeshBatch> batches = queue.MeshBatches();
  for (std::size_t i = first; i < end; ++i) {
    const MeshBatch& batch = batches[i];
    const bool ownInstances = batch.instancesOf == MeshBatch::kOwnInstances;
    draws_.push_back({.pass = pass,
                      .mesh = batch.mesh.get(),
                      .texture = batch.texture.get(),
                      .textureCount = batch.texture ? 1u : 0u,
                      .first = batchFirsts_[ownInstances ? i : batch.instancesOf],
                      .count = queue.DrawnInstances(batch).size(),
                      .color = ownInstances ? std::nullopt : std::optional(batch.color)});
  }
}

void NullRenderer::AddQuadDraws(Pass pass, const std::vector<FlatVertex>& vertices,
                                const std::vector<QuadRun>& runs, std::vector<FlatVertex>& stream) {
  if (runs.empty()) return;
  stream.assign(vertices.begin(), vertices.end());
  for (const QuadRun& run : runs) {
    draws_.push_back({.pass = pass,
                      .texture = run.textureCount > 0 ? run.textures[0].get() : nullptr,
                      .textureCount = run.textureCount,
                      .first = run.firstQuad,
                      .count = run.quadCount});
  }
}

}  // namespace engine
