#include "engine/StateDump.h"

#include "engine/Engine.h"

namespace engine {
namespace {

nlohmann::ordered_json DumpObject(SceneObject& object) {
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    FieldList fields;
    component.ListFields(fields);
    components.push_back({{"type", component.TypeName()},
                          {"enabled", component.IsEnabled()},
                          {"fields", fields.ToJson()}});
  }
  return {{"path", object.Path()},
          {"name", object.name},
          {"tag", object.tag},
          {"active", object.ActiveSelf()},
          {"activeInScene", object.ActiveInScene()},
          {"position", FieldTraits<glm::vec3>::ToJson(object.Position())},
          {"components", std::move(components)}};
}

}  // namespace

nlohmann::ordered_json DumpState(Engine& engine) {
  World& world = engine.GetWorld();
  const Clock& clock = engine.GetClock();
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  world.ForEachObject([&objects](SceneObject& object) { objects.push_back(DumpObject(object)); });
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
