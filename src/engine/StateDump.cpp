#include "engine/StateDump.h"

#include "engine/Engine.h"
#include "engine/FieldJson.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILayout.h"

#include <glm/mat3x3.hpp>

#include <unordered_map>

namespace engine {
namespace {

// Where each laid-out UI element's centre shows: x and y from 0 to 1 over the game view.
using UIPlaces = std::unordered_map<const SceneObject*, glm::vec2>;

UIPlaces PlacesOnScreen(Engine& engine) {
  UILayout& layout = engine.Layout();
  layout.Build(engine.GetWorld());
  const Viewport& viewport = engine.GetViewport();
  const float scale = viewport.CanvasScale();
  UIPlaces places;
  for (const UIElement& element : layout.Elements()) {
    const glm::vec2 centre(element.toCanvas * glm::vec3(element.size * 0.5f, 1.0f));
    places[element.object] = centre * scale / viewport.size;
  }
  return places;
}

// Where the object shows: a UI element on the screen, at depth 0; anything else under the main
// camera, x and y from 0 to 1 over the game view (origin bottom left), and its depth in world
// units along the view, negative behind the camera. Without a main camera there is nothing to say
// of a scene object.
nlohmann::ordered_json ViewportPosition(const Camera* camera, const SceneObject& object,
                                        glm::vec2 viewSize, const UIPlaces& places) {
  if (const auto place = places.find(&object); place != places.end()) {
    return FieldToJson(glm::vec3(place->second.x, place->second.y, 0.0f));
  }
  if (camera == nullptr) return nullptr;
  const glm::vec3 screen = camera->WorldToScreenPoint(object.Position(), viewSize);
  return FieldToJson(glm::vec3(screen.x / viewSize.x, screen.y / viewSize.y, screen.z));
}

nlohmann::ordered_json DumpObject(SceneObject& object, const Camera* camera, glm::vec2 viewSize,
                                  const UIPlaces& places) {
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
          {"tag", object.tag.Text()},
          {"active", object.ActiveSelf()},
          {"activeInScene", object.ActiveInScene()},
          {"position", FieldToJson(object.Position())},
          {"viewport", ViewportPosition(camera, object, viewSize, places)},
          {"components", std::move(components)}};
}

}  // namespace

nlohmann::ordered_json DumpState(Engine& engine) {
  World& world = engine.GetWorld();
  const Clock& clock = engine.GetClock();
  const Camera* camera = Camera::Main();
  const glm::vec2 viewSize = engine.GetViewport().size;
  const UIPlaces places = PlacesOnScreen(engine);
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  world.ForEachObject([&](SceneObject& object) {
    objects.push_back(DumpObject(object, camera, viewSize, places));
  });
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
