// The drawn parts of an animation at one age, worked out once in a frame for every renderer that
// shows it at that age: a pool hands out many copies of one effect in the same frame, and they
// share their age to the last bit, so each copy costs only its own placement. The render queue
// keeps one and forgets it with every frame, as the batches the parts fall in are the frame's own.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class MeshAnimation;

class PoseCache {
 public:
  // One shown part that draws: the batch it falls in, where it lies in its renderer's object's
  // space (the parts it hangs on included) and its colour, the material's times the part's tint.
  struct DrawnPart {
    std::size_t batch;
    glm::mat4 toObject;
    glm::vec4 color;
  };

  void Clear();
  // Whether the pose is known in this frame; if so, `parts` are its drawn parts.
  bool Find(const MeshAnimation& animation, float age, std::span<const DrawnPart>& parts);
  // Records the pose that Find did not know: the parts added since the last Keep make it up.
  void Add(const DrawnPart& part) { parts_.push_back(part); }
  std::span<const DrawnPart> Keep(const MeshAnimation& animation, float age);

 private:
  struct Pose {
    const MeshAnimation* animation = nullptr;  // none: a free slot
    std::uint32_t ageBits = 0;
    std::uint32_t first = 0;  // in parts_
    std::uint32_t count = 0;
  };
  static std::uint32_t BitsOf(float age);
  std::size_t SlotOf(const MeshAnimation* animation, std::uint32_t ageBits) const;
  std::span<const DrawnPart> PartsOf(const Pose& pose) const;
  void Grow();

  // Open addressing, at most half full, so that a probe ends soon at a free slot. It keeps its
  // size from frame to frame, and starts with room for a few effects lasting a few seconds each.
  std::vector<Pose> slots_ = std::vector<Pose>(1024);
  std::size_t posesKept_ = 0;
  std::size_t lastFound_ = 0;  // copies shown in one frame tend to be drawn one after another
  std::size_t keptFrom_ = 0;   // where the parts of the pose being recorded begin
  std::vector<DrawnPart> parts_;
};

}  // namespace engine
