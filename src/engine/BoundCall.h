// A call bound in the scene: an operation of a target component with its argument fixed by the
// content (a button that loads a scene by name, a surface that hands its presses to the line
// drawer). The target is a Ref, so a clone of a tree calls the copy's component, not the
// original's.
#pragma once

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// The operation is shared, never changed once bound: clones and callers that must outlive a
// rebinding keep it by copying a pointer, without reaching the heap.
template <class... Args>
struct BoundCall {
  using Operation = std::function<void(Component&, Args...)>;
  Ref<Component> target;
  std::shared_ptr<const Operation> call;
  std::string description;  // for dumps: "Door.Open(Hall)"

  void operator()(Args... args) const {
    Component* component = target.Get();
    if (component != nullptr && call) (*call)(*component, args...);
  }
};

// Binds `operation` of `target`, with any fixed arguments after the event's own.
template <class... Args, class T, class Operation>
BoundCall<Args...> Bind(T& target, Operation operation, std::string description) {
  return {Ref<Component>(target),
          std::make_shared<const typename BoundCall<Args...>::Operation>(
              [operation](Component& component, Args... args) {
                std::invoke(operation, static_cast<T&>(component), args...);
              }),
          std::move(description)};
}

template <class... Args>
struct FieldTraits<BoundCall<Args...>> {
  static void Copy(BoundCall<Args...>& destination, const BoundCall<Args...>& source,
                   const CloneMap& map) {
    FieldTraits<Ref<Component>>::Copy(destination.target, source.target, map);
    destination.call = source.call;
    destination.description = source.description;
  }
  static void Write(const BoundCall<Args...>& value, FieldWriter& writer) {
    writer.BeginObject();
    writer.Key("target");
    FieldTraits<Ref<Component>>::Write(value.target, writer);
    writer.Key("call");
    writer.Text(value.description);
    writer.End();
  }
};

}  // namespace engine
