// Draws a MeshAnimation's parts on its object as they are at the game time since the object was
// last switched on, counting the whole frame it was switched on in. Nothing about it runs in the
// frame update: the pose is worked out when a frame is gathered for drawing, so a crowd of
// short-lived effects costs a headless run nothing and switches on one object each instead of a
// tree. It restarts whenever it is switched on again (a pooled effect handed out anew), freezes
// while game time stands still, draws nothing once every part is past its end, and its parts batch
// with every MeshRenderer of their mesh. The animation's end is taken as it is switched on, so that
// a frame passes over the spent effects of a large pool without reading them: an animation given
// to a renderer already on shows from its next switching on.
#pragma once

#include "engine/DrawnComponent.h"
#include "engine/render/MeshAnimation.h"

namespace engine {

class AnimatedMeshRenderer : public DrawnComponent {
  ENGINE_COMPONENT(AnimatedMeshRenderer)
 public:
  AnimatedMeshRenderer() : DrawnComponent(DrawnKind::AnimatedMesh) {}

  MeshAnimationHandle animation;
  ENGINE_FIELDS(animation)

  // Game seconds since the start of the frame it was last switched on in.
  float Age() const;

  void OnEnabled() override;

 protected:
  DrawnWhile DrawsWhile() const override;

 private:
  double shownSince_ = 0.0;
};

}  // namespace engine
