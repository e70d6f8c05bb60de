#include "engine/ui/Canvas.h"

#include "engine/World.h"

namespace engine {

Canvas::~Canvas() { listed_.Leave(*this); }

void Canvas::OnEnabled() { listed_.Join(World::Current().Canvases(), *this); }

void Canvas::OnDisabled() { listed_.Leave(*this); }

}  // namespace engine
