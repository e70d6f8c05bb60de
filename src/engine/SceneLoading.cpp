/*
 * Turns a scene index or name into a build list entry and hands it to the current engine as a load
 * request, leaving the loaded scene alone when nothing matches. The queries read the world's
 * loaded scene.
 */
#include "engine/SceneLoading.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void Scenes::Load(int buildIndex) {
  Engine& engine = Engine::Current();
  if (const auto* scene = engine.BuildList().FindByIndex(buildIndex)) {
    engine.RequestLoad(*scene);
  } else {
    Log(LogLevel::Warning, "no scene has build index ", buildIndex, "; staying here");
  }
}

void Scenes::Load(const std::string& name) {
  Engine& engine = Engine::Current();
  if (const auto* scene = engine.BuildList().FindByName(name)) {
    engine.RequestLoad(*scene);
  } else {
    Log(LogLevel::Warning, "no scene is named \"", name, "\"; staying here");
  }
}

const std::string& Scenes::ActiveName() {
  // Returned by reference, so the empty name must outlive the call.
  static const std::string none;
  const Scene* scene = World::Current().LoadedScene();
  return scene ? scene->Name() : none;
}

int Scenes::ActiveBuildIndex() {
  const Scene* scene = World::Current().LoadedScene();
  // -1 stands for no loaded scene.
  return scene ? scene->BuildIndex() : -1;
}

}  // namespace engine
