#include "battle/ObjectPool.h"

#include "engine/World.h"

namespace object_pool {

engine::SceneObject& Add(Objects& objects, const engine::SceneObject& original,
                         engine::SceneObject* parent) {
  engine::SceneObject& object = engine::Instantiate(original, parent);
  object.SetActive(false);
  objects.push_back(object);
  return object;
}

void Fill(Objects& objects, const engine::SceneObject& original, engine::SceneObject* parent,
          int count) {
  objects.clear();
  objects.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) Add(objects, original, parent);
}

engine::SceneObject* FirstFree(const Objects& objects) {
  for (const auto& object : objects) {
    if (object && !object->ActiveInScene()) return object.Get();
  }
  return nullptr;
}

}  // namespace object_pool
