// Builds one level variant's track from its level file entry: the gates, the crates soldiers
// shove, the volumes that make soldiers clonable again, obstacles and pipes.
#pragma once

#include "content/LevelFile.h"
#include "engine/Scene.h"

namespace content {

// The templates a variant's pieces are cloned from.
struct TrackTemplates {
  const engine::SceneObject* gate = nullptr;
  const engine::SceneObject* badGate = nullptr;
  const engine::SceneObject* obstacle = nullptr;
  const engine::SceneObject* pipe = nullptr;
  const engine::SceneObject* crate = nullptr;
  const engine::SceneObject* clonable = nullptr;
};

// A crate that soldiers of both sides shove and die on.
engine::SceneObject& CrateTemplate(engine::Scene& scene);
// A volume across the track after which a gate may copy a soldier again, shown as a faint stripe.
engine::SceneObject& ClonableTemplate(engine::Scene& scene);

void BuildVariant(engine::SceneObject& variant, const LevelFile::Variant& layout,
                  const TrackTemplates& templates);

}  // namespace content
