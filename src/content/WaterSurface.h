// The level map's water: one shared water look for a list of surface renderers (a sea plane, the
// shallows round each island). The look is handed out when the component is created, that is when
// its object first becomes active, so the list has to be complete by then. The colour swells
// slowly between two tints, which keeps still water from reading as a painted floor.
#pragma once

#include "meta/IslandWater.h"

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace content {

class WaterSurface : public IslandWater {
  ENGINE_COMPONENT(WaterSurface)
 public:
  std::vector<engine::Ref<engine::MeshRenderer>>
      surfaces;  // every entry filled before the first activation
  glm::vec4 calmColor{0.16f, 0.62f, 0.86f, 1.0f};
  glm::vec4 swellColor{0.24f, 0.74f, 0.9f, 1.0f};
  float swellSeconds = 4.0f;  // scaled seconds of one full swell and back; 0 or less holds still
  ENGINE_FIELDS(surfaces, calmColor, swellColor, swellSeconds)

  // The shared look, once created; none before.
  engine::MaterialHandle Look() const { return look_; }
  // The colour of the look at a scaled time of `seconds`.
  glm::vec4 ColorAt(double seconds) const;

  void Join(std::size_t entry, engine::Ref<engine::MeshRenderer> surface) override;

  void OnCreate() override;
  void OnFrame() override;

 private:
  // Owned here and lent to the renderers read-only, so the swell changes every surface at once
  // without touching them.
  std::shared_ptr<engine::Material> look_;
};

}  // namespace content
