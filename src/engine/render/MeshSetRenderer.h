// Draws a MeshSet's parts on its object, for crowds of one look: each copy costs drawing one
// placement read and one matrix, whatever it hangs under. The placements of its own object and of
// the `keptLevels - 1` objects above it are taken once, when it is switched on; per frame only the
// anchor (the object above those; its own object for keptLevels 0) and the anchor's parents are
// read. So while it is shown, no object from its own up to the anchor may move or change parent:
// a figure's body hangs on its running root through a pose object or two that stay put. Switching
// it off and on again takes the chain, `set` and `keptLevels` anew. Its parts batch with every
// MeshRenderer of their mesh and material, but for parts that share their placement: the first of
// them writes the copies' instances and the others draw those in their own colours, each in a
// batch kept to the set.
#pragma once

#include "engine/DrawnComponent.h"
#include "engine/render/MeshSet.h"

#include <cstddef>

namespace engine {

class MeshSetRenderer : public DrawnComponent {
  ENGINE_COMPONENT(MeshSetRenderer)
 public:
  MeshSetRenderer() : DrawnComponent(DrawnKind::MeshSet) {}

  MeshSetHandle set;
  int keptLevels = 0;  // objects from its own up whose placements are taken at switch-on
  ENGINE_FIELDS(set, keptLevels)

  // For a pool that shows up to `copies` of one look, when it is built: showing them in play then
  // never grows the list the copies join.
  static void MakeRoom(const MeshSetHandle& set, std::size_t copies);

  void OnEnabled() override;
};

}  // namespace engine
