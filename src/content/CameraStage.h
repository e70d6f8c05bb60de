// Keeps a stage in front of a camera that moves (the menu's camera scrolls over the level map), so
// that a page's 3D preview stands in the same place on screen whenever the page is shown. The
// stage faces the camera, its top tipped towards it by `tilt`.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class CameraStage : public engine::Component {
  ENGINE_COMPONENT(CameraStage)
 public:
  engine::Ref<engine::SceneObject> camera;
  float distance = 7.0f;  // world units along the camera's view
  float raise = 0.0f;     // world units along the camera's up
  float tilt = 0.0f;      // degrees
  ENGINE_FIELDS(camera, distance, raise, tilt)

  void OnEnabled() override;
  void OnFrame() override;

 private:
  void FaceCamera();
};
