// The base of everything a Ref can point to: scene objects and components. Each object holds a
// handle (slot index plus generation) in one process-wide table, so that a handle to a destroyed
// object resolves to nothing instead of to freed memory or to the slot's next occupant.
#pragma once

#include "engine/ObjectMemory.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never issued, so a default handle is none

  bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  Handle GetHandle() const { return handle_; }
  // How the object is named in a dump: the path of a scene object, "path#Type" for a component.
  virtual std::string Describe() const = 0;

  static Object* Resolve(Handle handle);
  // Moves on whenever an object is destroyed. While it stands still, every object found since it
  // last moved is still there: a holder of many targets may keep plain pointers to them and look
  // their handles up only when it has moved.
  static std::uint64_t DestroyedCount() { return destroyedCount_; }
  // Makes room for `count` more objects than live now, so that making them does not reach the
  // heap for their handles.
  static void KeepSpareHandles(std::size_t count);

  static void* operator new(std::size_t size) { return object_memory::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept {
    object_memory::Free(block, size);
  }

 protected:
  Object();

 private:
  Handle handle_;
  static inline std::uint64_t destroyedCount_ = 0;
};

}  // namespace engine
