// A weak handle to a scene object or a component. It never keeps its target alive and reads as
// none once the target is destroyed, so "is there a live instance" is a test, not a guess. Game
// code keeps Refs across frames, never raw pointers.
#pragma once

#include "engine/Object.h"

#include <type_traits>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? target->GetHandle() : Handle{}) {}
  Ref(T& target) : handle_(target.GetHandle()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.GetHandle()) {}

  // The handle always names a T or a class derived from it, or a slot whose generation has moved
  // on, so the cast below is safe whenever Resolve finds the object.
  T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  Handle GetHandle() const { return handle_; }
  static Ref FromHandle(Handle handle) {
    Ref ref;
    ref.handle_ = handle;
    return ref;
  }

  bool operator==(const Ref& other) const { return handle_ == other.handle_; }
  bool operator==(const T* target) const { return Get() == target; }

 private:
  Handle handle_;
};

}  // namespace engine
