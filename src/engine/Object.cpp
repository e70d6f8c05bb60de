#include "engine/Object.h"

#include <vector>
#include "engine/Assert.h"

namespace engine {
namespace {

// Packed without padding: a crowd holds hundreds of thousands of objects, and on a 64-bit build
// the four bytes after the generation were a quarter of the table. Reading a pointer that is not
// on 8 bytes costs nothing extra on the processors the game runs on.
#pragma pack(push, 4)
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
#pragma pack(pop)
static_assert(sizeof(Slot) == sizeof(Object*) + sizeof(std::uint32_t));

// Slots are never given back to the allocator: pooled objects live for a whole scene and the
// table only grows to the largest number of objects alive at once.
struct HandleTable {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;

  Handle Register(Object* object) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
      // Every slot may come free at once; the list has room for that when it happens, which may
      // be in play, long after the slots were made.
      if (freeSlots.capacity() < slots.capacity()) freeSlots.reserve(slots.capacity());
    }
    slots[index].object = object;
    return {index, slots[index].generation};
  }

  void KeepSpare(std::size_t count) {
    const std::size_t live = slots.size() - freeSlots.size();
    if (slots.capacity() < live + count) slots.reserve(live + count);
    if (freeSlots.capacity() < slots.capacity()) freeSlots.reserve(slots.capacity());
  }

  void Unregister(Handle handle) {
    ENGINE_ASSERT(handle.index < slots.size() && slots[handle.index].object != nullptr &&
                      slots[handle.index].generation == handle.generation,
                  "an object unregisters once, with the handle it was given");
    Slot& slot = slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(handle.index);
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() : handle_(Table().Register(this)) {}

void Object::KeepSpareHandles(std::size_t count) { Table().KeepSpare(count); }

Object::~Object() {
  Table().Unregister(handle_);
  ++destroyedCount_;
}

Object* Object::Resolve(Handle handle) {
  const auto& slots = Table().slots;
  if (handle.generation == 0 || handle.index >= slots.size()) return nullptr;
  const Slot& slot = slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
