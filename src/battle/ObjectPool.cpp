#include "battle/ObjectPool.h"

#include "engine/World.h"
#include "engine/render/MeshSetRenderer.h"

namespace object_pool {
namespace {
// A level's crowds (copies through gates, a wave's deaths at once) outgrow what a low cap
// builds by this much.
constexpr int kGrowthRoom = 4;

// Room in the lists that the looks of `original`'s copies draw from, so that showing them in play
// never grows a list.
void MakeRoomForLooks(const engine::SceneObject& original, std::size_t copies) {
  for (std::size_t i = 0; i < original.ComponentCount(); ++i) {
    const auto* look = dynamic_cast<const engine::MeshSetRenderer*>(&original.ComponentAt(i));
    if (look != nullptr) engine::MeshSetRenderer::MakeRoom(look->set, copies);
  }
  for (std::size_t i = 0; i < original.ChildCount(); ++i)
    MakeRoomForLooks(*original.Child(i), copies);
}

}  // namespace

engine::SceneObject& Add(Objects& objects, FreeObjects& free, const engine::SceneObject& original,
                         engine::SceneObject* parent) {
  engine::SceneObject& object = engine::Instantiate(original, parent);
  object.SetActive(false);
  // Taken before the push, the size is the index the new object is about to get.
  free.Track(object, static_cast<std::uint32_t>(objects.size()));
  objects.push_back(object);
  return object;
}

void Fill(Objects& objects, FreeObjects& free, const engine::SceneObject& original,
          engine::SceneObject* parent, int count) {
  free.Release(objects);
  objects.clear();
  // Room to grow to a few times the first size, so that a pool growing in play does not reach
  // the heap.
  const auto room = static_cast<std::size_t>(count > 0 ? kGrowthRoom * count : 0);
  objects.reserve(room);
  free.Reserve(room);
  MakeRoomForLooks(original, room);
  for (int i = 0; i < count; ++i) Add(objects, free, original, parent);
}

engine::SceneObject* FirstFree(const Objects& objects, FreeObjects& free) {
  for (std::uint32_t index = free.First(); index != FreeObjects::kNone; index = free.First()) {
    engine::SceneObject* object = index < objects.size() ? objects[index].Get() : nullptr;
    if (object != nullptr && !object->ActiveInScene()) return object;
    // Dropping the entry lets the next First move on; otherwise the loop would meet the same index
    // again.
    free.Forget(index);  // destroyed
  }
  return nullptr;
}

}  // namespace object_pool
