// What one frame draws, gathered from the world on the CPU so that it can be checked without a
// GPU: instanced mesh batches, the lines, world text and the UI, each in drawing order. A GPU
// back end turns it into draw calls without looking at the world again.
#pragma once

#include "engine/Sprite.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PoseCache.h"
#include "engine/render/ScreenFinish.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AnimatedMeshRenderer;
class Camera;
class MeshAnimation;
class MeshSet;
class SceneObject;
struct DrawnCrowd;
class UILayout;
class World;
struct UIElement;

// Laid out as the GPU reads it: four matrix columns, then the colour.
struct MeshInstance {
  glm::mat4 world;
  glm::vec4 color;  // material colour times the renderer's tint
};

struct MeshSetPart;

// Every instance of one mesh with one texture and one lighting mode: a single draw call.
struct MeshBatch {
  static constexpr std::size_t kOwnInstances = static_cast<std::size_t>(-1);

  MeshHandle mesh;
  SpriteHandle texture;  // none: untextured
  bool unlit = false;
  bool translucent = false;
  // Translucent ones from far to near, unless their order cannot show (the farthest still first).
  // None when the batch draws another's.
  std::vector<MeshInstance> instances;
  // The batch among MeshBatches() whose instances this one draws, every one in `color`, instead
  // of its own: parts of a mesh set that share their placement write their instances once.
  std::size_t instancesOf = kOwnInstances;
  glm::vec4 color{1.0f};
  // The one mesh set part whose copies alone the batch holds; none: every renderer of its mesh.
  const MeshSetPart* setPart = nullptr;
};

// Lines, text and UI share this vertex. UI vertices are in canvas units with z = 0.
struct FlatVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
  float textureSlot = 0.0f;  // which of its run's textures the vertex samples
};

// Consecutive quads drawn in one call, with up to kTextures textures bound at once (none: plain
// white), so that UI whose pictures alternate with text still draws in few calls.
struct QuadRun {
  static constexpr std::size_t kTextures = 8;
  std::array<SpriteHandle, kTextures> textures{};
  std::size_t textureCount = 0;
  std::size_t firstQuad = 0;
  std::size_t quadCount = 0;
  // A cover of the whole screen takes a run of its own: one texture shades each pixel at less
  // cost than a choice among several.
  bool alone = false;
};

// The camera and the light the scene is drawn with.
struct SceneView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};  // world directions of the screen's right and up
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // unit; the way the light travels
  glm::vec3 lightColor{1.0f};
  float ambient = 0.45f;
  glm::vec3 skyColor{1.12f, 1.15f, 1.22f};
  glm::vec3 groundColor{0.62f, 0.56f, 0.48f};
};

class RenderQueue {
 public:
  // Without a font, text draws nothing.
  explicit RenderQueue(const Font* font = nullptr) : font_(font) {}
  void SetFont(const Font* font) { font_ = font; }
  // Laid under the UI (the vignette, over a scene only) and over everything (the fade) by the
  // next builds.
  void SetScreenFinish(ScreenFinish finish) { finish_ = finish; }

  // Gathers the frame from the world as `camera` sees it in a view of `aspect` (width / height)
  // and from the UI as laid out in `layout`.
  void Build(const World& world, const Camera& camera, float aspect, const UILayout& layout);
  // Without a camera only the UI is drawn, over black.
  void Build(const World& world, const Camera* camera, float aspect, const UILayout& layout);

  bool HasScene() const { return hasScene_; }
  const SceneView& View() const { return view_; }

  // Opaque batches first, then the translucent ones, farthest first.
  std::span<const MeshBatch> MeshBatches() const { return {batches_.data(), batchCount_}; }
  std::size_t OpaqueBatchCount() const { return opaqueCount_; }
  // Instances drawn, those of a batch drawing another's counted again.
  std::size_t InstanceCount() const { return instanceCount_; }
  // The instances `batch` draws: its own or its source's.
  std::span<const MeshInstance> DrawnInstances(const MeshBatch& batch) const;

  // Every line as one triangle list.
  const std::vector<FlatVertex>& LineVertices() const { return lineVertices_; }
  const std::vector<std::uint32_t>& LineIndices() const { return lineIndices_; }

  // Quads of four vertices each: bottom left, bottom right, top right, top left.
  const std::vector<FlatVertex>& WorldTextVertices() const { return textVertices_; }
  const std::vector<QuadRun>& WorldTextRuns() const { return textRuns_; }
  const std::vector<FlatVertex>& UIVertices() const { return uiVertices_; }
  const std::vector<QuadRun>& UIRuns() const { return uiRuns_; }

  // The draw calls that submitting this frame makes; it grows with the number of batches and
  // texture changes, never with the number of instances.
  int DrawCalls() const;

 private:
  struct BatchKey {
    const Mesh* mesh;
    const Sprite* texture;
    bool unlit;
    bool translucent;
    const MeshSetPart* setPart;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    std::size_t operator()(const BatchKey& key) const;
  };
  struct PlacedPart {
    glm::mat4 toObject{1.0f};  // in the renderer's object's space
    bool shown = false;
  };
  struct TextItem {
    float depth;
    glm::vec3 position;
    glm::vec4 color;
    float size;
    const std::string* text;
  };

  // Objects' world matrices, reusing their parents'.
  const glm::mat4& WorldMatrix(const SceneObject& object);
  // The world matrix of an object that others hang under, kept for the next few asking: a
  // figure's drawn parts hang under two or three objects of one chain, met in turn.
  const glm::mat4& CachedWorld(const SceneObject& object);

  void Clear();
  void GatherScene(const World& world, const Camera& camera, float aspect);
  void AddMeshInstance(const MeshHandle& mesh, const MaterialHandle& material,
                       const glm::vec4& tint, const glm::mat4& world);
  void AddAnimatedMeshes(const AnimatedMeshRenderer& renderer);
  std::span<const PoseCache::DrawnPart> Pose(const MeshAnimation& animation, float age);
  void AddCrowd(const DrawnCrowd& crowd);
  std::size_t TakeParts(const MeshSet& set);
  // The world matrix of an object whose world the crowd's next members are likely to share.
  const glm::mat4& CrowdParentWorld(const SceneObject& parent);
  std::size_t BatchSlot(const MeshHandle& mesh, const SpriteHandle& texture, bool unlit,
                        bool translucent, const MeshSetPart* setPart = nullptr);
  void OrderBatches(const glm::vec3& forward);
  float FrontDepth(const MeshBatch& batch, const glm::vec3& forward) const;
  void PlaceTranslucentBatches(const glm::vec3& forward);
  glm::vec3 OneColor(const MeshBatch& batch) const;
  bool OrderCannotShow(const MeshBatch& batch);
  bool HasOneRgb(const SpriteHandle& texture);
  bool HasOneRgb(const MeshHandle& mesh);
  void BringFarthestFirst(std::vector<MeshInstance>& instances, const glm::vec3& forward);
  void SortFarthestFirst(std::vector<MeshInstance>& instances, const glm::vec3& forward);
  void AddLine(const std::vector<glm::vec3>& points, float width, const glm::vec4& color);
  void AddWorldTexts();
  void AddElement(const UIElement& element);
  void AddVignette();

  const Font* font_;
  ScreenFinish finish_;
  bool hasScene_ = false;
  SceneView view_;

  // Batch slots and their instance storage are kept across frames to reuse the memory.
  std::vector<MeshBatch> batches_;
  std::size_t batchCount_ = 0;
  std::size_t opaqueCount_ = 0;
  std::size_t instanceCount_ = 0;
  static BatchKey KeyOf(const MeshBatch& batch);
  std::unordered_map<BatchKey, std::size_t, BatchKeyHash> batchIndex_;  // key -> slot, checked
  static constexpr std::size_t kRememberedBatches = 1024;
  // Each batch's instance storage between frames, by key: a slot serves whichever batch comes
  // first in a frame, so storage kept by slot would grow every slot to the largest batch.
  std::unordered_map<BatchKey, std::vector<MeshInstance>, BatchKeyHash> keptInstances_;
  // The parts of one figure alternate between a few batches, met one figure after another.
  struct RecentBatch {
    BatchKey key;
    std::size_t slot;
  };
  std::array<RecentBatch, 8> recentBatches_{};
  std::size_t recentCount_ = 0;  // of this frame
  std::size_t nextRecent_ = 0;
  std::size_t lastRecent_ = 0;
  // Whether a texture's pixels or a mesh's vertices share one colour, for the few a frame asks
  // about: room for all of a busy scene's (its shadows, rings and flashes of each look), since one
  // pushed out is scanned whole again in the next frame.
  static constexpr std::size_t kKnownRgbs = 16;
  struct TextureRgb {
    SpriteHandle texture;
    bool oneRgb = false;
  };
  std::array<TextureRgb, kKnownRgbs> textureRgbs_{};
  std::size_t nextTextureRgb_ = 0;
  struct MeshRgb {
    MeshHandle mesh;
    bool oneRgb = false;
  };
  std::array<MeshRgb, kKnownRgbs> meshRgbs_{};
  std::size_t nextMeshRgb_ = 0;
  // One crowd's drawable parts, each with its batch found once for the whole crowd.
  struct PartRun {
    std::size_t batch;
    glm::mat4 placement;
    glm::vec4 color;
  };
  std::vector<PartRun> partRuns_;
  const SceneObject* crowdParent_ = nullptr;
  glm::mat4 crowdParentWorld_{1.0f};
  struct PlacedObject {
    const SceneObject* object = nullptr;
    glm::mat4 world{1.0f};
  };
  std::array<PlacedObject, 8> placedObjects_{};  // cleared for each frame, filled in turn
  std::size_t nextPlaced_ = 0;
  glm::mat4 scratchWorld_{1.0f};
  std::vector<PlacedPart> placedParts_;  // one animation's parts as they are posed, reused
  PoseCache poses_;
  std::vector<std::uint64_t> depthKeys_;  // scratch of SortFarthestFirst, reused batch after batch
  std::vector<std::uint64_t> keyScratch_;
  std::vector<MeshInstance> sortedScratch_;
  std::vector<std::size_t> batchOrder_;   // scratch of OrderBatches: slots in drawing order
  std::vector<std::size_t> orderedSlot_;  // and each slot's place in it
  // Where each translucent slot is drawn: from the depth its group reaches, the group kept together
  // by the slot that leads it.
  struct TranslucentPlace {
    float depth = 0.0f;
    std::size_t lead = 0;
  };
  std::vector<TranslucentPlace> translucentPlaces_;
  std::vector<std::optional<glm::vec3>> oneColors_;  // of translucent slots whose order cannot show

  std::vector<FlatVertex> lineVertices_;
  std::vector<glm::vec3> lineSides_;  // scratch of AddLine, reused line after line
  std::vector<bool> lineSideKnown_;
  std::vector<std::uint32_t> lineIndices_;
  std::vector<TextItem> textItems_;
  std::vector<FlatVertex> textVertices_;
  std::vector<QuadRun> textRuns_;
  std::vector<FlatVertex> uiVertices_;
  std::vector<QuadRun> uiRuns_;
  std::vector<GlyphQuad> glyphScratch_;
  std::string wrapScratch_;  // a wrapped label's text, reused
};

}  // namespace engine
