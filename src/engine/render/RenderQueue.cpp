#include "engine/render/RenderQueue.h"

#include "engine/Prefetch.h"
#include "engine/SceneObject.h"
#include "engine/SortByKey.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/AnimatedMeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSet.h"
#include "engine/render/PlacementMatrix.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/WorldTextLabel.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>

namespace engine {
namespace {

// A UI rectangle turned this close to edge-on covers no pixels.
constexpr float kEdgeOn = 1e-4f;
// Outline offset as a share of the font size, and its colour's share of the text's alpha.
constexpr float kOutlineWidth = 0.06f;
constexpr glm::vec3 kOutlineColor{0.05f, 0.05f, 0.08f};
constexpr float kOutlineAlpha = 0.9f;
// A miter longer than this many half widths would spike at sharp turns; it is cut there.
constexpr float kMiterLimit = 3.0f;
// How far ahead gathering asks for the drawn components and their objects.
constexpr std::size_t kPrefetchAhead = 8;

// What a mesh set part is drawn in; none when it draws nothing.
std::optional<glm::vec4> DrawnColor(const MeshSetPart& part) {
  const MeshHandle& mesh = part.mesh;
  const MaterialHandle& material = part.material;
  if (!mesh || !material || mesh->indices.empty() || mesh->vertices.empty()) return std::nullopt;
  const glm::vec4 color = material->color * part.tint;
  if (color.w <= 0.0f) return std::nullopt;
  return color;
}

glm::vec3 BoundsMiddle(const Mesh& mesh) {
  glm::vec3 low(std::numeric_limits<float>::infinity());
  glm::vec3 high(-std::numeric_limits<float>::infinity());
  for (const Vertex& vertex : mesh.vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  return (low + high) * 0.5f;
}

// An absent component and one that is not live both come back as null, so callers need a single
// test.
template <class T>
const T* LiveComponent(const SceneObject& object) {
  const T* component = object.GetComponent<T>();
  return component != nullptr && component->IsLive() ? component : nullptr;
}

// The slot `texture` has in `run`, taking a free one if it has none yet; kTextures when full.
std::size_t SlotIn(QuadRun& run, const SpriteHandle& texture) {
  const auto begin = run.textures.begin();
  const auto used = begin + static_cast<std::ptrdiff_t>(run.textureCount);
  const auto found = std::find(begin, used, texture);
  if (run.alone) return QuadRun::kTextures;
  if (found != used) return static_cast<std::size_t>(found - begin);
  if (run.textureCount == QuadRun::kTextures) return QuadRun::kTextures;
  run.textures[run.textureCount] = texture;
  return run.textureCount++;
}

// Appends quads to one vertex list, merging consecutive quads into one run for as long as the
// run has a texture slot for each.
struct QuadSink {
  std::vector<FlatVertex>& vertices;
  std::vector<QuadRun>& runs;

  void Add(const SpriteHandle& texture, const glm::vec3 (&corners)[4], glm::vec2 uvMin,
           glm::vec2 uvMax, const glm::vec4& color) {
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    Add(texture, corners, uvs, color);
  }

  // Any convex quad, each corner with its own texture point.
  void Add(const SpriteHandle& texture, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4],
           const glm::vec4& color) {
    std::size_t slot = runs.empty() ? QuadRun::kTextures : SlotIn(runs.back(), texture);
    if (slot == QuadRun::kTextures) {
      runs.push_back({.firstQuad = vertices.size() / 4});
      slot = SlotIn(runs.back(), texture);
    }
    ++runs.back().quadCount;
    const auto at = static_cast<float>(slot);
    for (int corner = 0; corner < 4; ++corner)
      vertices.push_back({corners[corner], uvs[corner], color, at});
  }
};

// Maps an axis-aligned rectangle of an element's own units to the canvas.
void AddElementRect(QuadSink& sink, const glm::mat3& toCanvas, glm::vec2 min, glm::vec2 max,
                    const SpriteHandle& texture, glm::vec2 uvMin, glm::vec2 uvMax,
                    const glm::vec4& color) {
  // Each corner is transformed on its own, so a rotated element gives a rotated quad. The third
  // component of 1 lets the matrix's translation take effect.
  const auto at = [&toCanvas](float x, float y) {
    return glm::vec3(glm::vec2(toCanvas * glm::vec3(x, y, 1.0f)), 0.0f);
  };
  const glm::vec3 corners[4] = {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y),
                                at(min.x, max.y)};
  sink.Add(texture, corners, uvMin, uvMax, color);
}

// A held button sinks, and whatever is drawn on it sinks with it.
glm::mat3 PressedIn(const SceneObject& object, const glm::mat3& toCanvas) {
  for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    const Button* button = LiveComponent<Button>(*at);
    if (button != nullptr && button->HeldDown()) {
      glm::mat3 sunk = toCanvas;
      sunk[2].y -= Button::kPressDepth;
      return sunk;
    }
  }
  return toCanvas;
}

// Where a button's shadow lies: under its face at rest, whether or not the face is held down.
glm::mat3 DroppedShadow(const glm::mat3& toCanvas) {
  glm::mat3 dropped = toCanvas;
  dropped[2].y -= Button::kShadowDrop;
  return dropped;
}

glm::vec4 ShadowTint(const glm::vec4& face) {
  return {glm::vec3(Button::kShadowColor), Button::kShadowColor.w * face.w};
}

// Splits at '\n' without copying.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  // Visits one more line than there are breaks, empty ones included: "a\n" gives "a" and "", and
  // empty text gives one empty line. LineCount counts the same way, which keeps the block height
  // in step with the lines laid out.
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

std::size_t LineCount(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// Lays out `text` as a block centred vertically on `centerY`; each line starts where `lineStart`
// says for its width.
template <class LineStart>
void LayOutBlock(const Font& font, std::string_view text, float size, float centerY,
                 LineStart&& lineStart, std::vector<GlyphQuad>& out) {
  const float lineHeight = font.LineHeight(size);
  // The last line adds only the font size. Three lines of size 10 with a line height of 12 make 2
  // * 12 + 10 = 34, so the block's top lies 17 above centerY and the first baseline one ascent
  // below that. Y grows upward, hence the subtraction per line.
  const float blockHeight = static_cast<float>(LineCount(text) - 1) * lineHeight + size;
  float baseline = centerY + blockHeight * 0.5f - font.Ascent(size);
  ForEachLine(text, [&](std::string_view line) {
    font.LayOutLine(line, size, {lineStart(font.Measure(line, size)), baseline}, out);
    baseline -= lineHeight;
  });
}

// Gives the unit side direction on the ground, ignoring height. From (0, 0, 0) to (3, 5, 4) the
// ground step is (3, 4) with length 5, and the result is (-0.8, 0, 0.6). A vertical or zero-length
// step has no such direction: ok turns false and the returned zero vector is no usable side.
glm::vec3 Perpendicular(const glm::vec3& from, const glm::vec3& to, bool& ok) {
  const glm::vec2 along(to.x - from.x, to.z - from.z);
  const float length = glm::length(along);
  ok = length > 1e-6f;
  if (!ok) return glm::vec3(0.0f);
  return glm::vec3(-along.y / length, 0.0f, along.x / length);
}

// Stable, and in place: std::stable_sort and std::stable_partition take a buffer from the heap
// on every call, and a frame has only a few dozen batches to order.
template <class Iterator, class Before>
void InsertionSort(Iterator begin, Iterator end, Before before) {
  if (begin == end) return;
  for (Iterator next = begin + 1; next != end; ++next) {
    // Everything left of next is already in order. An element moves left only while it is strictly
    // before its neighbour, so equal ones keep their order as long as the predicate returns false
    // for them.
    for (Iterator at = next; at != begin && before(*at, *(at - 1)); --at)
      std::iter_swap(at, at - 1);
  }
}

}  // namespace

std::size_t RenderQueue::BatchKeyHash::operator()(const BatchKey& key) const {
  std::size_t hash = std::hash<const void*>()(key.mesh);
  hash ^= std::hash<const void*>()(key.texture) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  hash ^= std::hash<const void*>()(key.setPart) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash ^ (static_cast<std::size_t>(key.unlit) << 1) ^
         static_cast<std::size_t>(key.translucent);
}

void RenderQueue::Build(const World& world, const Camera& camera, float aspect,
                        const UILayout& layout) {
  Build(world, &camera, aspect, layout);
}

void RenderQueue::Build(const World& world, const Camera* camera, float aspect,
                        const UILayout& layout) {
  Clear();
  if (camera != nullptr) GatherScene(world, *camera, aspect);
  if (finish_.vignette && HasScene()) AddVignette();
  for (const UIElement& element : layout.Elements()) AddElement(element);
  if (finish_.fadeCover > 0.0f) {
    QuadSink sink{uiVertices_, uiRuns_};
    const bool haveFont = font_ != nullptr && font_->Loaded();
    AddElementRect(sink, glm::mat3(1.0f), {0.0f, 0.0f}, Canvas::kReferenceSize,
                   haveFont ? font_->Atlas() : nullptr,
                   haveFont ? font_->WhiteUv() : glm::vec2(0.0f),
                   haveFont ? font_->WhiteUv() : glm::vec2(0.0f),
                   {0.0f, 0.0f, 0.0f, std::min(finish_.fadeCover, 1.0f)});
  }
}

// The sprite is stretched over the whole view, its top row at the view's top, but only the band
// where it darkens is drawn.
void RenderQueue::AddVignette() {
  QuadSink sink{uiVertices_, uiRuns_};
  for (const std::array<glm::vec2, 4>& quad : VignetteBand()) {
    glm::vec3 corners[4];
    glm::vec2 uvs[4];
    for (std::size_t corner = 0; corner < 4; ++corner) {
      corners[corner] = glm::vec3(quad[corner] * Canvas::kReferenceSize, 0.0f);
      uvs[corner] = {quad[corner].x, 1.0f - quad[corner].y};
    }
    sink.Add(VignetteSprite(), corners, uvs, glm::vec4(1.0f));
  }
  uiRuns_.back().alone = true;
}

std::span<const MeshInstance> RenderQueue::DrawnInstances(const MeshBatch& batch) const {
  return batch.instancesOf == MeshBatch::kOwnInstances ? batch.instances
                                                       : batches_[batch.instancesOf].instances;
}

// Lines share one index list and cost one call however many there are. Five batches, two visible
// lines, one text run and three UI runs make 5 + 1 + 1 + 3 = 10.
int RenderQueue::DrawCalls() const {
  return static_cast<int>(batchCount_ + (lineIndices_.empty() ? 0 : 1) + textRuns_.size() +
                          uiRuns_.size());
}

void RenderQueue::Clear() {
  hasScene_ = false;
  view_ = SceneView();
  for (std::size_t i = 0; i < batchCount_; ++i) {
    MeshBatch& batch = batches_[i];
    batch.instances.clear();
    keptInstances_[KeyOf(batch)].swap(batch.instances);
    batch.mesh.reset();
    batch.texture.reset();
  }
  batchCount_ = 0;
  recentCount_ = 0;
  nextRecent_ = 0;
  poses_.Clear();
  opaqueCount_ = 0;
  instanceCount_ = 0;
  // The index outlives frames so that its nodes are made once; keys of meshes long gone are let
  // go now and then.
  if (batchIndex_.size() > kRememberedBatches) batchIndex_.clear();
  if (keptInstances_.size() > kRememberedBatches) keptInstances_.clear();
  lineVertices_.clear();
  lineIndices_.clear();
  textItems_.clear();
  textVertices_.clear();
  textRuns_.clear();
  uiVertices_.clear();
  uiRuns_.clear();
}

void RenderQueue::GatherScene(const World& world, const Camera& camera, float aspect) {
  hasScene_ = true;
  const SceneObject& eye = camera.Owner();
  const glm::vec3 forward = eye.Forward();
  view_.view = camera.RenderedView();
  view_.projection = camera.Projection(aspect);
  view_.eye = camera.RenderedEye();
  // The screen's axes as the view matrix has them, whatever handedness the camera's object
  // axes have.
  view_.right = glm::vec3(view_.view[0][0], view_.view[1][0], view_.view[2][0]);
  view_.up = glm::vec3(view_.view[0][1], view_.view[1][1], view_.view[2][1]);
  view_.clearColor = camera.clearColor;
  // Without a light of its own the scene is lit from above and behind the viewer, a little from
  // the side so that the two sides of a figure differ.
  view_.lightDirection =
      glm::normalize(forward + glm::vec3(0.0f, -1.5f, 0.0f) + view_.right * 0.35f);

  bool lightFound = false;
  placedObjects_.fill({});
  const std::vector<DrawnComponent*>& drawn = world.Drawn().All();
  const std::vector<DrawnWhile>& drawsWhile = world.Drawn().DrawWhiles();
  const double now = Time::Now();
  const auto shown = [&](std::size_t at) {
    return at < drawn.size() && !drawsWhile[at].SpentAt(now);
  };
  const std::size_t count = drawn.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Each entry is far from the last in memory: ask for the ones a few steps ahead.
    if (shown(i + 2 * kPrefetchAhead)) Prefetch(drawn[i + 2 * kPrefetchAhead]);
    if (shown(i + kPrefetchAhead)) Prefetch(&drawn[i + kPrefetchAhead]->Owner());
    // Parts hang under objects of their own, whose placements their world matrices read too.
    if (shown(i + kPrefetchAhead / 2)) {
      if (const SceneObject* parent = drawn[i + kPrefetchAhead / 2]->Owner().Parent()) {
        Prefetch(parent);
        if (parent->Parent() != nullptr) Prefetch(parent->Parent());
      }
    }
    if (drawsWhile[i].SpentAt(now)) continue;
    const DrawnComponent& component = *drawn[i];
    const SceneObject& object = component.Owner();
    switch (component.Kind()) {
      case DrawnKind::MeshSet:  // drawn with its crowd
        break;
      case DrawnKind::Mesh: {
        const auto& renderer = static_cast<const MeshRenderer&>(component);
        AddMeshInstance(renderer.mesh, renderer.material, renderer.tint, WorldMatrix(object));
        break;
      }
      case DrawnKind::AnimatedMesh:
        AddAnimatedMeshes(static_cast<const AnimatedMeshRenderer&>(component));
        break;
      case DrawnKind::Line: {
        const auto& line = static_cast<const PolylineRenderer&>(component);
        AddLine(line.points, line.width, line.color);
        break;
      }
      case DrawnKind::WorldText: {
        const auto& label = static_cast<const WorldTextLabel&>(component);
        if (font_ == nullptr || !font_->Loaded() || label.text.empty()) break;
        const glm::vec3 position(WorldMatrix(object)[3]);
        textItems_.push_back({glm::dot(position - view_.eye, forward), position, label.color,
                              label.size, &label.text});
        break;
      }
      case DrawnKind::Light: {
        if (lightFound) break;
        const auto& light = static_cast<const Light&>(component);
        lightFound = true;
        view_.lightDirection = glm::normalize(object.Forward());
        view_.lightColor = glm::vec3(light.color);
        view_.ambient = light.ambient;
        view_.skyColor = light.skyColor;
        view_.groundColor = light.groundColor;
        break;
      }
    }
  }
  for (const DrawnCrowd& crowd : world.Drawn().Crowds()) AddCrowd(crowd);
  OrderBatches(forward);
  AddWorldTexts();
}

const glm::mat4& RenderQueue::WorldMatrix(const SceneObject& object) {
  glm::mat4& local = scratchWorld_;
  local = PlacementMatrix(object.localPosition, object.localRotation, object.localScale);
  const SceneObject* parent = object.Parent();
  if (parent == nullptr) return local;
  local = PlacementProduct(CachedWorld(*parent), local);
  return local;
}

const glm::mat4& RenderQueue::CachedWorld(const SceneObject& object) {
  for (const PlacedObject& placed : placedObjects_) {
    if (placed.object == &object) return placed.world;
  }
  glm::mat4 world = PlacementMatrix(object.localPosition, object.localRotation, object.localScale);
  if (const SceneObject* parent = object.Parent()) {
    world = PlacementProduct(CachedWorld(*parent), world);
  }
  PlacedObject& slot = placedObjects_[nextPlaced_];
  nextPlaced_ = (nextPlaced_ + 1) % placedObjects_.size();
  slot = {&object, world};
  return slot.world;
}

void RenderQueue::AddMeshInstance(const MeshHandle& mesh, const MaterialHandle& material,
                                  const glm::vec4& tint, const glm::mat4& world) {
  if (!mesh || !material || mesh->indices.empty() || mesh->vertices.empty()) return;
  const glm::vec4 color = material->color * tint;
  if (color.w <= 0.0f) return;
  batches_[BatchSlot(mesh, material->texture, material->unlit, color.w < 1.0f)].instances.push_back(
      {world, color});
  ++instanceCount_;
}

void RenderQueue::AddAnimatedMeshes(const AnimatedMeshRenderer& renderer) {
  if (!renderer.animation) return;
  const MeshAnimation& animation = *renderer.animation;
  const float age = renderer.Age();
  if (age >= animation.End()) return;
  std::span<const PoseCache::DrawnPart> parts;
  if (!poses_.Find(animation, age, parts)) parts = Pose(animation, age);
  const glm::mat4& objectWorld = WorldMatrix(renderer.Owner());
  for (const PoseCache::DrawnPart& part : parts) {
    batches_[part.batch].instances.push_back(
        {PlacementProduct(objectWorld, part.toObject), part.color});
  }
  instanceCount_ += parts.size();
}

// The walk that every renderer of the animation shown at this age would make.
std::span<const PoseCache::DrawnPart> RenderQueue::Pose(const MeshAnimation& animation, float age) {
  const std::size_t count = animation.PartCount();
  // Grows to the most parts one animation has, once; parents come before the parts on them.
  if (placedParts_.size() < count) placedParts_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const MeshPart& part = animation.Part(i);
    const MeshPartPose pose = animation.PoseAt(i, age);
    PlacedPart* parent = part.parent < 0 ? nullptr : &placedParts_[part.parent];
    PlacedPart& placed = placedParts_[i];
    placed.shown = pose.shown && (parent == nullptr || parent->shown);
    if (!placed.shown) continue;
    placed.toObject =
        parent == nullptr ? pose.local : PlacementProduct(parent->toObject, pose.local);
    const MeshHandle& mesh = part.mesh;
    const MaterialHandle& material = part.material;
    if (!mesh || !material || mesh->indices.empty() || mesh->vertices.empty()) continue;
    const glm::vec4 color = material->color * pose.tint;
    if (color.w <= 0.0f) continue;
    poses_.Add({BatchSlot(mesh, material->texture, material->unlit, color.w < 1.0f),
                placed.toObject, color});
  }
  return poses_.Keep(animation, age);
}

// Every member is placed by one matrix (its anchor's world times what it keeps), and every part
// of it by one more: its batch was found once for the whole crowd.
void RenderQueue::AddCrowd(const DrawnCrowd& crowd) {
  const std::vector<CrowdMember>& members = crowd.members;
  if (members.empty() || !crowd.set) return;
  const std::size_t sharingParts = TakeParts(*crowd.set);
  const std::size_t count = members.size();
  // Room for the whole crowd at once, for every batch its parts fall in.
  for (const PartRun& run : partRuns_) {
    const auto sharing =
        std::count_if(partRuns_.begin(), partRuns_.end(),
                      [&run](const PartRun& other) { return other.batch == run.batch; });
    std::vector<MeshInstance>& instances = batches_[run.batch].instances;
    const std::size_t needed = instances.size() + count * static_cast<std::size_t>(sharing);
    // Doubling, as growing one at a time would: a crowd that grows by a few each frame must not
    // move its instances in every frame.
    if (needed > instances.capacity())
      instances.reserve(std::max(needed, 2 * instances.capacity()));
  }
  crowdParent_ = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    // Its placement lies across the first two lines of the object.
    if (i + kPrefetchAhead < count) PrefetchTwoLines(members[i + kPrefetchAhead].anchor);
    const CrowdMember& member = members[i];
    glm::mat4 world = member.kept;
    if (const SceneObject* anchor = member.anchor) {
      glm::mat4 placed =
          PlacementMatrix(anchor->localPosition, anchor->localRotation, anchor->localScale);
      if (const SceneObject* parent = anchor->Parent()) {
        placed = PlacementProduct(CrowdParentWorld(*parent), placed);
      }
      world = PlacementProduct(placed, member.kept);
    }
    for (const PartRun& run : partRuns_) {
      batches_[run.batch].instances.push_back({PlacementProduct(world, run.placement), run.color});
    }
  }
  instanceCount_ += count * (partRuns_.size() + sharingParts);
}

// Fills partRuns_ with the set's parts that write instances, and gives each part sharing an
// earlier one's placement a batch drawing that one's; how many those are.
std::size_t RenderQueue::TakeParts(const MeshSet& set) {
  partRuns_.clear();
  std::size_t sharingParts = 0;
  const std::vector<MeshSetPart>& parts = set.parts;
  for (auto part = parts.begin(); part != parts.end(); ++part) {
    const std::optional<glm::vec4> color = DrawnColor(*part);
    if (!color) continue;
    const auto alike = [&part](const MeshSetPart& other) {
      return other.placement == part->placement && DrawnColor(other);
    };
    const MeshHandle& mesh = part->mesh;
    const MaterialHandle& material = part->material;
    const bool translucent = color->w < 1.0f;
    const auto source =
        std::find_if(partRuns_.begin(), partRuns_.end(),
                     [&part](const PartRun& run) { return run.placement == part->placement; });
    if (source == partRuns_.end()) {
      // A part that others share keeps its batch to this set's copies: a renderer of its mesh
      // adding its own would have the others drawn at its place too.
      const bool shared = std::any_of(part + 1, parts.end(), alike);
      partRuns_.push_back({BatchSlot(mesh, material->texture, material->unlit, translucent,
                                     shared ? &*part : nullptr),
                           part->placement, *color});
      continue;
    }
    MeshBatch& batch =
        batches_[BatchSlot(mesh, material->texture, material->unlit, translucent, &*part)];
    batch.instancesOf = source->batch;
    batch.color = *color;
    ++sharingParts;
  }
  return sharingParts;
}

// A crowd's members mostly hang on one pool's object, met member after member.
const glm::mat4& RenderQueue::CrowdParentWorld(const SceneObject& parent) {
  if (&parent != crowdParent_) {
    crowdParent_ = &parent;
    crowdParentWorld_ = CachedWorld(parent);
  }
  return crowdParentWorld_;
}

RenderQueue::BatchKey RenderQueue::KeyOf(const MeshBatch& batch) {
  return {batch.mesh.get(), batch.texture.get(), batch.unlit, batch.translucent, batch.setPart};
}

std::size_t RenderQueue::BatchSlot(const MeshHandle& mesh, const SpriteHandle& texture, bool unlit,
                                   bool translucent, const MeshSetPart* setPart) {
  const BatchKey key{mesh.get(), texture.get(), unlit, translucent, setPart};
  // Renderers of one batch often follow one another: the last one asked for is tried first.
  if (recentCount_ > 0 && recentBatches_[lastRecent_].key == key) {
    return recentBatches_[lastRecent_].slot;
  }
  for (std::size_t i = 0; i < recentCount_; ++i) {
    if (recentBatches_[i].key == key) {
      lastRecent_ = i;
      return recentBatches_[i].slot;
    }
  }
  // An entry left from an earlier frame may point at a slot that another batch took since; one
  // made in this frame always points at its own.
  const auto [found, added] = batchIndex_.try_emplace(key, batchCount_);
  std::size_t slot = found->second;
  if (added || slot >= batchCount_ || KeyOf(batches_[slot]) != key) {
    slot = batchCount_;
    found->second = slot;
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    MeshBatch& batch = batches_[batchCount_++];
    batch.mesh = mesh;
    batch.texture = texture;
    batch.unlit = unlit;
    batch.translucent = translucent;
    batch.setPart = setPart;
    batch.instancesOf = MeshBatch::kOwnInstances;
    batch.instances.swap(keptInstances_[key]);
  }
  recentBatches_[nextRecent_] = {key, slot};
  lastRecent_ = nextRecent_;
  nextRecent_ = (nextRecent_ + 1) % recentBatches_.size();
  recentCount_ = std::min(recentCount_ + 1, recentBatches_.size());
  return slot;
}

void RenderQueue::OrderBatches(const glm::vec3& forward) {
  // A batch drawing another's instances orders them: its source, when opaque, draws alike in any
  // order, and when translucent, sorted farthest first suits both.
  oneColors_.resize(batchCount_);
  for (std::size_t slot = 0; slot < batchCount_; ++slot) {
    const MeshBatch& batch = batches_[slot];
    if (!batch.translucent) continue;
    std::vector<MeshInstance>& instances = batch.instancesOf == MeshBatch::kOwnInstances
                                               ? batches_[slot].instances
                                               : batches_[batch.instancesOf].instances;
    if (OrderCannotShow(batch)) {
      BringFarthestFirst(instances, forward);
      oneColors_[slot] = OneColor(batch);
    } else {
      SortFarthestFirst(instances, forward);
      oneColors_[slot] = std::nullopt;
    }
  }
  PlaceTranslucentBatches(forward);
  // The slots are ordered rather than the batches, so that a batch drawing another's can follow
  // its source to its place.
  std::vector<std::size_t>& order = batchOrder_;
  order.resize(batchCount_);
  std::iota(order.begin(), order.end(), std::size_t{0});
  InsertionSort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return !batches_[a].translucent && batches_[b].translucent;
  });
  const auto translucent = std::find_if(
      order.begin(), order.end(), [this](std::size_t slot) { return batches_[slot].translucent; });
  opaqueCount_ = static_cast<std::size_t>(translucent - order.begin());
  // Whole batches cannot interleave, so the one reaching farthest goes first.
  InsertionSort(translucent, order.end(), [this](std::size_t a, std::size_t b) {
    const TranslucentPlace& first = translucentPlaces_[a];
    const TranslucentPlace& second = translucentPlaces_[b];
    return first.depth > second.depth || (first.depth == second.depth && first.lead < second.lead);
  });
  std::vector<std::size_t>& placeOf = orderedSlot_;
  placeOf.resize(batchCount_);
  for (std::size_t place = 0; place < batchCount_; ++place) placeOf[order[place]] = place;
  for (std::size_t slot = 0; slot < batchCount_; ++slot) {
    std::size_t& source = batches_[slot].instancesOf;
    if (source != MeshBatch::kOwnInstances) source = placeOf[source];
  }
  // Each swap puts one batch in its place.
  for (std::size_t slot = 0; slot < batchCount_; ++slot) {
    while (placeOf[slot] != slot) {
      const std::size_t place = placeOf[slot];
      std::swap(batches_[slot], batches_[place]);
      std::swap(placeOf[slot], placeOf[place]);
    }
  }
}

float RenderQueue::FrontDepth(const MeshBatch& batch, const glm::vec3& forward) const {
  const MeshInstance& front = DrawnInstances(batch).front();
  glm::vec3 at(front.world[3]);
  // A mesh drawn on another part's placement was laid out away from it, as a shadow lies under
  // its figure: it is ordered where it lies.
  if (batch.instancesOf != MeshBatch::kOwnInstances) {
    at = glm::vec3(front.world * glm::vec4(BoundsMiddle(*batch.mesh), 1.0f));
  }
  return glm::dot(at - view_.eye, forward);
}

// Layers of one colour blend alike in any order across batches too (see OrderCannotShow): such
// batches are drawn one after another, from where the farthest of them reaches, as one batch of
// them all would be (oneColors_ tells which they are). A crowd's shadows drawn on its figures'
// instances and the shadows of single props then still lie under whatever translucent stands among
// them.
void RenderQueue::PlaceTranslucentBatches(const glm::vec3& forward) {
  translucentPlaces_.resize(batchCount_);
  for (std::size_t slot = 0; slot < batchCount_; ++slot) {
    if (batches_[slot].translucent)
      translucentPlaces_[slot] = {FrontDepth(batches_[slot], forward), slot};
  }
  for (std::size_t slot = 0; slot < batchCount_; ++slot) {
    if (!batches_[slot].translucent || !oneColors_[slot]) continue;
    for (std::size_t other = slot + 1; other < batchCount_; ++other) {
      if (!batches_[other].translucent || oneColors_[other] != oneColors_[slot]) continue;
      TranslucentPlace& lead = translucentPlaces_[slot];
      TranslucentPlace& follower = translucentPlaces_[other];
      if (follower.lead != other) continue;  // already in a group led by an earlier slot
      const float depth = std::max(lead.depth, follower.depth);
      lead.depth = depth;
      follower = {depth, slot};
    }
  }
  // A group's lead may have grown deeper after a member took its depth.
  for (std::size_t slot = 0; slot < batchCount_; ++slot) {
    TranslucentPlace& place = translucentPlaces_[slot];
    if (batches_[slot].translucent && place.lead != slot)
      place.depth = translucentPlaces_[place.lead].depth;
  }
}

// The colour of every fragment of a batch whose order cannot show.
glm::vec3 RenderQueue::OneColor(const MeshBatch& batch) const {
  const std::span<const MeshInstance> instances = DrawnInstances(batch);
  glm::vec3 rgb(batch.instancesOf == MeshBatch::kOwnInstances ? instances.front().color
                                                              : batch.color);
  rgb *= glm::vec3(batch.mesh->vertices.front().color);
  if (batch.texture && batch.texture->rgba.size() >= 3) {
    const std::vector<std::uint8_t>& rgba = batch.texture->rgba;
    rgb *= glm::vec3(rgba[0], rgba[1], rgba[2]) / 255.0f;
  }
  return rgb;
}

// Translucent batches blend "over" (source alpha, one minus source alpha) and write no depth, so
// a layer's fragments pass or fail the depth test against the opaque scene alone. Two layers of
// one colour c with alphas a and b leave c (1 - (1 - a)(1 - b)) + d (1 - a)(1 - b) over the colour
// d below, whichever comes first, and alpha likewise: when every fragment of the batch has one
// colour, only their alphas differ and the order cannot show. Fragments share the colour when the
// batch is unlit (no light differs from face to face), its texture has one colour in every pixel
// (only its alpha varies, as a soft shadow's), its mesh's vertices one colour, and its instances'
// colours differ in alpha alone (a batch drawing another's instances gives all one colour).
bool RenderQueue::OrderCannotShow(const MeshBatch& batch) {
  if (!batch.unlit) return false;
  if (batch.instancesOf == MeshBatch::kOwnInstances) {
    if (batch.instances.empty()) return false;
    const glm::vec3 rgb(batch.instances.front().color);
    for (const MeshInstance& instance : batch.instances) {
      if (glm::vec3(instance.color) != rgb) return false;
    }
  }
  return (!batch.texture || HasOneRgb(batch.texture)) && HasOneRgb(batch.mesh);
}

bool RenderQueue::HasOneRgb(const MeshHandle& mesh) {
  for (const MeshRgb& known : meshRgbs_) {
    if (known.mesh == mesh) return known.oneRgb;
  }
  const std::vector<Vertex>& vertices = mesh->vertices;
  const bool oneRgb = std::all_of(vertices.begin(), vertices.end(), [&](const Vertex& vertex) {
    return glm::vec3(vertex.color) == glm::vec3(vertices.front().color);
  });
  meshRgbs_[nextMeshRgb_] = {mesh, oneRgb};
  nextMeshRgb_ = (nextMeshRgb_ + 1) % meshRgbs_.size();
  return oneRgb;
}

bool RenderQueue::HasOneRgb(const SpriteHandle& texture) {
  for (const TextureRgb& known : textureRgbs_) {
    if (known.texture == texture) return known.oneRgb;
  }
  const std::vector<std::uint8_t>& rgba = texture->rgba;
  bool oneRgb = true;
  for (std::size_t at = 4; at + 3 < rgba.size() && oneRgb; at += 4) {
    oneRgb = rgba[at] == rgba[0] && rgba[at + 1] == rgba[1] && rgba[at + 2] == rgba[2];
  }
  textureRgbs_[nextTextureRgb_] = {texture, oneRgb};
  nextTextureRgb_ = (nextTextureRgb_ + 1) % textureRgbs_.size();
  return oneRgb;
}

// The batches are ordered among themselves by their first instance.
void RenderQueue::BringFarthestFirst(std::vector<MeshInstance>& instances,
                                     const glm::vec3& forward) {
  std::size_t farthest = 0;
  float farthestDepth = -std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const float depth = glm::dot(glm::vec3(instances[i].world[3]) - view_.eye, forward);
    if (depth > farthestDepth) {
      farthestDepth = depth;
      farthest = i;
    }
  }
  std::swap(instances.front(), instances[farthest]);
}

void RenderQueue::SortFarthestFirst(std::vector<MeshInstance>& instances,
                                    const glm::vec3& forward) {
  // Each depth is worked out once, and the sort moves integers instead of whole instances: the
  // depth's bits turned so that they order as the depths do, farthest first, then the index.
  std::vector<std::uint64_t>& keys = depthKeys_;
  keys.clear();
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const float depth = glm::dot(glm::vec3(instances[i].world[3]) - view_.eye, forward);
    // std::bit_cast in effect; the browser's standard library does not have it yet.
    std::uint32_t bits;
    std::memcpy(&bits, &depth, sizeof bits);
    const std::uint32_t nearerFirst = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    keys.push_back(static_cast<std::uint64_t>(~nearerFirst) << 32 | i);
  }
  // The indices were made in order, so only the depths' bits need sorting.
  SortByKey(
      keys, keyScratch_, [](std::uint64_t key) { return key; }, 32);
  sortedScratch_.clear();
  for (const std::uint64_t key : keys) sortedScratch_.push_back(instances[key & 0xffffffffu]);
  std::copy(sortedScratch_.begin(), sortedScratch_.end(), instances.begin());
}

// Builds a ribbon with two vertices per point, moved to either side across the ground while
// keeping the point's height.
void RenderQueue::AddLine(const std::vector<glm::vec3>& points, float width,
                          const glm::vec4& color) {
  const std::size_t count = points.size();
  if (count < 2 || width <= 0.0f || color.w <= 0.0f) return;
  // The side direction of each segment on the ground; a segment without length takes its
  // neighbour's.
  std::vector<glm::vec3>& sides = lineSides_;
  std::vector<bool>& known = lineSideKnown_;
  sides.assign(count - 1, glm::vec3(0.0f));
  known.assign(count - 1, false);
  bool any = false;
  for (std::size_t i = 0; i + 1 < count; ++i) {
    bool ok = false;
    sides[i] = Perpendicular(points[i], points[i + 1], ok);
    known[i] = ok;
    any = any || ok;
  }
  // A line that only rises or stands still has no side to take. The two filling passes below need
  // at least one known side.
  if (!any) return;
  // This pass carries known sides forward and the next one fills what is left at the start: ?, ?,
  // A, ?, B becomes ?, ?, A, A, B and then A, A, A, A, B.
  for (std::size_t i = 1; i < sides.size(); ++i) {
    if (!known[i] && known[i - 1]) {
      sides[i] = sides[i - 1];
      known[i] = true;
    }
  }
  // The test runs before the decrement, so the loop goes from the second last side down to 0 and
  // does nothing for a single segment.
  for (std::size_t i = sides.size() - 1; i-- > 0;) {
    if (!known[i]) sides[i] = sides[i + 1];
  }

  const float half = width * 0.5f;
  // All lines share one vertex list, so this line's indices start after the vertices already
  // there.
  const auto first = static_cast<std::uint32_t>(lineVertices_.size());
  for (std::size_t i = 0; i < count; ++i) {
    glm::vec3 offset;
    if (i == 0 || i == count - 1) {
      offset = sides[i == 0 ? 0 : i - 1] * half;
    } else {
      const glm::vec3& before = sides[i - 1];
      const glm::vec3 sum = before + sides[i];
      const float sumLength = glm::length(sum);
      if (sumLength < 1e-4f) {
        offset = before * half;  // the line doubles back on itself
      } else {
        const glm::vec3 miter = sum / sumLength;
        // Along the bisector the offset must be longer than half the width for the ribbon to keep
        // its width. A right-angle turn has a dot product of about 0.707 and gives 1.414 half
        // widths; the lower bound of 1/3 stops the growth at 3.
        offset = miter * (half / std::max(glm::dot(miter, before), 1.0f / kMiterLimit));
      }
    }
    lineVertices_.push_back({points[i] + offset, glm::vec2(0.0f), color});
    lineVertices_.push_back({points[i] - offset, glm::vec2(0.0f), color});
  }
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    // Point i owns vertices 2i and 2i + 1 of its line. For the second segment of the first line a
    // is 2, giving the triangles 2, 3, 5 and 2, 5, 4.
    const std::uint32_t a = first + 2 * i;
    lineIndices_.insert(lineIndices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

void RenderQueue::AddWorldTexts() {
  if (textItems_.empty()) return;
  // Far labels go first so that nearer ones blend over them. The stable sort keeps labels of equal
  // depth in gathering order.
  std::stable_sort(textItems_.begin(), textItems_.end(),
                   [](const TextItem& a, const TextItem& b) { return a.depth > b.depth; });
  QuadSink sink{textVertices_, textRuns_};
  for (const TextItem& item : textItems_) {
    glyphScratch_.clear();
    LayOutBlock(
        *font_, *item.text, item.size, 0.0f, [](float width) { return -width * 0.5f; },
        glyphScratch_);
    // Glyphs are laid out around zero and then spread along the screen's axes, so the text faces
    // the viewer however its object is turned.
    const auto at = [&item, this](float x, float y) {
      return item.position + view_.right * x + view_.up * y;
    };
    for (const GlyphQuad& glyph : glyphScratch_) {
      const glm::vec3 corners[4] = {at(glyph.min.x, glyph.min.y), at(glyph.max.x, glyph.min.y),
                                    at(glyph.max.x, glyph.max.y), at(glyph.min.x, glyph.max.y)};
      sink.Add(font_->Atlas(), corners, glyph.uvMin, glyph.uvMax, item.color);
    }
  }
}

void RenderQueue::AddElement(const UIElement& laidOut) {
  if (std::abs(glm::determinant(laidOut.toCanvas)) < kEdgeOn) return;
  const SceneObject& object = *laidOut.object;
  UIElement element = laidOut;
  element.toCanvas = PressedIn(object, laidOut.toCanvas);
  const glm::vec2 size = element.size;
  QuadSink sink{uiVertices_, uiRuns_};
  const bool haveFont = font_ != nullptr && font_->Loaded();
  // Untextured quads sample the atlas's white spot so that they join the text's draw calls.
  const SpriteHandle plainTexture = haveFont ? font_->Atlas() : nullptr;
  const glm::vec2 plainUv = haveFont ? font_->WhiteUv() : glm::vec2(0.0f);
  const auto plain = [&](glm::vec2 min, glm::vec2 max, const glm::vec4& color) {
    if (color.w > 0.0f && max.x > min.x && max.y > min.y) {
      AddElementRect(sink, element.toCanvas, min, max, plainTexture, plainUv, plainUv, color);
    }
  };

  if (const Image* image = LiveComponent<Image>(object)) {
    glm::vec4 color = image->color;
    const Button* button = LiveComponent<Button>(object);
    if (button != nullptr) color *= button->CurrentColor();
    // Sprite rows run from the top, so the bottom edge samples the last row.
    const auto face = [&](const glm::mat3& toCanvas, const glm::vec4& tint) {
      if (tint.w <= 0.0f) return;
      if (image->sprite) {
        AddElementRect(sink, toCanvas, {0.0f, 0.0f}, size, image->sprite, {0.0f, 1.0f},
                       {1.0f, 0.0f}, tint);
      } else if (size.x > 0.0f && size.y > 0.0f) {
        AddElementRect(sink, toCanvas, {0.0f, 0.0f}, size, plainTexture, plainUv, plainUv, tint);
      }
    };
    // The face's own texture in a dark tint: the shadow takes no texture slot of its own, so it
    // never splits a run of quads.
    if (button != nullptr) face(DroppedShadow(laidOut.toCanvas), ShadowTint(color));
    face(element.toCanvas, color);
  }

  if (const Slider* slider = LiveComponent<Slider>(object)) {
    plain({0.0f, 0.0f}, size, slider->backgroundColor);
    plain({0.0f, 0.0f}, {size.x * slider->Fill(), size.y}, slider->fillColor);
  }

  const TextLabel* label = LiveComponent<TextLabel>(object);
  if (label == nullptr || !haveFont || label->text.empty() || label->fontSize <= 0.0f) return;
  const TextAlign align = label->align;
  glyphScratch_.clear();
  std::string_view text = label->text;
  float fontSize = label->fontSize;
  if (label->wrap) {
    font_->Wrap(text, fontSize, size.x, wrapScratch_);
    text = wrapScratch_;
  }
  // A word too long for a wrapped label shrinks it as well.
  fontSize = font_->SizeToFit(text, fontSize, size.x);
  LayOutBlock(
      *font_, text, fontSize, size.y * 0.5f,
      [align, &size](float width) {
        switch (align) {
          case TextAlign::Left:
            return 0.0f;
          case TextAlign::Right:
            return size.x - width;
          case TextAlign::Center:
            break;
        }
        return (size.x - width) * 0.5f;
      },
      glyphScratch_);
  const auto glyphs = [&](glm::vec2 offset, const glm::vec4& color) {
    for (const GlyphQuad& glyph : glyphScratch_) {
      AddElementRect(sink, element.toCanvas, glyph.min + offset, glyph.max + offset, font_->Atlas(),
                     glyph.uvMin, glyph.uvMax, color);
    }
  };
  if (label->outline) {
    const float d = fontSize * kOutlineWidth;
    const glm::vec4 dark(kOutlineColor, label->color.w * kOutlineAlpha);
    const float diagonal = d * 0.7071f;
    const glm::vec2 offsets[8] = {{d, 0.0f},
                                  {-d, 0.0f},
                                  {0.0f, d},
                                  {0.0f, -d},
                                  {diagonal, diagonal},
                                  {-diagonal, diagonal},
                                  {diagonal, -diagonal},
                                  {-diagonal, -diagonal}};
    for (const glm::vec2& offset : offsets) glyphs(offset, dark);
  }
  glyphs(glm::vec2(0.0f), label->color);
}

}  // namespace engine
