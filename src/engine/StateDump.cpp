#include "engine/StateDump.h"

#include "engine/Engine.h"
#include "engine/FieldJson.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Where the object shows under the main camera: x and y from 0 to 1 over the game view (origin
// bottom left), and its depth in world units along the view, negative behind the camera. Without
// a main camera there is nothing to say.
nlohmann::ordered_json ViewportPosition(const Camera* camera, const SceneObject& object,
                                        glm::vec2 viewSize) {
  if (camera == nullptr) return nullptr;
  const glm::vec3 screen = camera->WorldToScreenPoint(object.Position(), viewSize);
  return FieldToJson(glm::vec3(screen.x / viewSize.x, screen.y / viewSize.y, screen.z));
}

nlohmann::ordered_json DumpObject(SceneObject& object, const Camera* camera, glm::vec2 viewSize) {
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    FieldList fields;
    component.ListFields(fields);
    components.push_back({{"type", component.TypeName()},
                          {"enabled", component.IsEnabled()},
                          {"fields", FieldsToJson(fields)}});
  }
  return {{"path", object.Path()},
          {"name", object.name},
          {"tag", object.tag},
          {"active", object.ActiveSelf()},
          {"activeInScene", object.ActiveInScene()},
          {"position", FieldToJson(object.Position())},
          {"viewport", ViewportPosition(camera, object, viewSize)},
          {"components", std::move(components)}};
}

}  // namespace

nlohmann::ordered_json DumpState(Engine& engine) {
  World& world = engine.GetWorld();
  const Clock& clock = engine.GetClock();
  const Camera* camera = Camera::Main();
  const glm::vec2 viewSize = engine.GetViewport().size;
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  world.ForEachObject(
      [&](SceneObject& object) { objects.push_back(DumpObject(object, camera, viewSize)); });
  const Scene* scene = world.LoadedScene();
  return {{"frame", clock.frame},
          {"time", clock.time},
          {"realTime", clock.realTime},
          {"timeScale", FloatToJson(clock.timeScale)},
          {"scene", scene ? nlohmann::ordered_json{{"name", scene->Name()},
                                                   {"buildIndex", scene->BuildIndex()}}
                          : nlohmann::ordered_json(nullptr)},
          {"preferences", engine.Prefs().ToJson()},
          {"objects", std::move(objects)}};
}

}  // namespace engine
