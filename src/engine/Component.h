// A behaviour or a piece of data attached to one scene object. The engine calls the hooks below
// in the order of the object model: OnCreate once when the object is first active in the scene,
// OnEnabled/OnDisabled as the component becomes live or stops being so, OnFirstFrame at the start
// of its first live frame, OnFrame every frame while live, OnDestroyed last.
#pragma once

#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class SceneObject;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Live: enabled and its object active in the scene. Only live components get frame calls.
  bool IsLive() const { return live_; }

  // Runs the routine's first step now; the rest follows in the routine phase of later frames.
  // Does nothing when the object is not active in the scene, since its routines would end at once.
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  virtual const char* TypeName() const = 0;
  virtual void ListFields(FieldList&) {}
  std::string Describe() const override;

  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerContact(Collider&) {}
  virtual void OnCollisionContact(Collision&) {}

 protected:
  Component() = default;

  // A component whose frame tick has nothing to do for a while (a finished animation) leaves the
  // tick walk until it asks back in: a crowd of idle components then costs the walk nothing.
  // Asking back in during the ticks of a frame counts from the next frame, as becoming live does.
  void SetFrameTicks(bool wanted);

 private:
  friend class SceneObject;
  friend class World;
  friend class RoutineScheduler;

  virtual std::unique_ptr<Component> NewOfSameType() const = 0;
  virtual bool HasFrameTick() const = 0;

  // Brings the hooks up to date with the object's activity and the enabled flag.
  void UpdateLifecycle();

  SceneObject* owner_ = nullptr;
  std::uint64_t creationOrder_ = 0;  // ticks and first frames run in this order
  int routineCount_ = 0;
  // The flags last, in bits, so that a component's own fields begin in the space they leave: a
  // crowd's small components then fit a size of block smaller.
  bool enabled_ : 1 = true;
  bool created_ : 1 = false;
  bool live_ : 1 = false;
  bool firstFrameDone_ : 1 = false;
  bool destroyed_ : 1 = false;
  bool ticks_ : 1 = false;       // has a frame tick of its own
  bool ticksWanted_ : 1 = true;  // see SetFrameTicks
  bool inTickList_ : 1 = false;
  bool inFirstFrameList_ : 1 = false;
};

}  // namespace engine

// Declares the engine's view of a component class: its type name, a fresh instance for cloning,
// and whether it has a frame tick at all (components without one stay off the tick list).
#define ENGINE_COMPONENT(Type)                                                         \
 public:                                                                               \
  const char* TypeName() const override { return #Type; }                              \
                                                                                       \
 private:                                                                              \
  std::unique_ptr<::engine::Component> NewOfSameType() const override {                \
    return std::make_unique<Type>();                                                   \
  }                                                                                    \
  bool HasFrameTick() const override {                                                 \
    return !std::is_same_v<decltype(&Type::OnFrame), void (::engine::Component::*)()>; \
  }                                                                                    \
                                                                                       \
 public:
