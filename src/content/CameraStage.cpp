/*
 * Rebuilds the owner's whole pose from the camera on enabling and each frame; without a camera it
 * stays put.
 */
#include "content/CameraStage.h"

void CameraStage::OnEnabled() { FaceCamera(); }
void CameraStage::OnFrame() { FaceCamera(); }

void CameraStage::FaceCamera() {
  if (!camera) return;
  Owner().SetPosition(camera->Position() + camera->Forward() * distance + camera->Up() * raise);
  Owner().SetRotation(camera->Rotation() * engine::RotationFromEulerDegrees({tilt, 180.0f, 0.0f}));
}
