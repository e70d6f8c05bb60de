// A scene with a camera behind the origin looking down +z, gathered for drawing as a window's
// frame would gather it: the fixture of the render queue's tests.
#pragma once

#include "EngineFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/UILayout.h"

#include <functional>
#include <utility>

namespace engine_test {

class QueueFixture : public EngineFixture {
 protected:
  // The camera, plus what `fill` adds.
  void StartScene(std::function<void(engine::Scene&)> fill) {
    buildFirst = [fill = std::move(fill)](engine::Scene& scene) {
      engine::SceneObject& eye = scene.CreateObject("Camera");
      eye.localPosition = {0.0f, 2.0f, -10.0f};
      eye.AddComponent<engine::Camera>();
      fill(scene);
    };
    Start();
  }

  const engine::Camera& MainCamera() {
    return *TheWorld().Find("Camera")->GetComponent<engine::Camera>();
  }

  engine::RenderQueue& Build(const engine::Font* font = nullptr) {
    layout_.Build(TheWorld());
    queue_.SetFont(font);
    queue_.Build(TheWorld(), MainCamera(), 9.0f / 16.0f, layout_);
    return queue_;
  }

  engine::UILayout layout_;
  engine::RenderQueue queue_;
};

}  // namespace engine_test
