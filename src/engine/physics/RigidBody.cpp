/*
 * Keeps a body in the current engine's physics registry, which holds raw pointers, only while
 * enabled.
 */
#include "engine/physics/RigidBody.h"

#include "engine/Engine.h"

namespace engine {

void RigidBody::OnEnabled() { Engine::Current().Physics().Add(*this); }

void RigidBody::OnDisabled() { Engine::Current().Physics().Remove(*this); }

}  // namespace engine
