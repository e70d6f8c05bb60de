#include "app/GameRun.h"

#include "app/Autoplay.h"
#include "app/Window.h"

#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/StateDump.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

namespace {

volatile std::sig_atomic_t quitRequested = 0;

void RequestQuit(int) { quitRequested = 1; }

std::string SceneNames(const engine::SceneList& scenes) {
  std::string names;
  for (const auto& entry : scenes.Entries()) {
    if (!names.empty()) names += ", ";
    names += std::to_string(entry.buildIndex) + " \"" + entry.name + "\"";
  }
  return names;
}

bool WriteDump(engine::Engine& engine, const std::filesystem::path& file) {
  std::ofstream out(file);
  out << DumpState(engine).dump(2) << '\n';
  out.close();
  if (!out) {
    std::cerr << "line-legion: could not write the dump to " << file << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
  std::optional<engine::InputScript> script;
  if (options.inputScript) {
    std::string error;
    script = engine::InputScript::Load(*options.inputScript, error);
    if (!script) {
      std::cerr << "line-legion: " << error << "\n";
      return 2;
    }
  }

  std::unique_ptr<Window> window;
  if (!options.headless) {
    std::string error;
    window = Window::Open(error);
    if (!window) {
      std::cerr << "line-legion: " << error << "\n";
      return 1;
    }
  }

  engine::EngineSettings settings;
  settings.dataDir = options.dataDir.value_or(engine::DefaultDataDir());
  settings.seed = options.seed;
  settings.sound = !options.headless;
  settings.showFrameRate = options.showFrameRate;
  engine::Engine engine(settings, content::GameScenes());

  const engine::SceneList& scenes = engine.BuildList();
  const engine::SceneList::Entry* first =
      options.scene ? scenes.Find(*options.scene) : scenes.First();
  if (first == nullptr) {
    std::cerr << "line-legion: no scene \"" << *options.scene << "\" in the build; the scenes are "
              << SceneNames(scenes) << "\n"
              << Usage();
    return 2;
  }
  // A script or the bot drives the pointer in a window too, so that its run can be watched.
  std::optional<Autoplay> bot;
  std::function<void(engine::PointerState&)> finger;
  if (script) {
    finger = [&engine, script = std::move(*script)](engine::PointerState& pointer) mutable {
      script.BeginFrame(engine.GetClock().frame, engine.GetClock().realTime, pointer);
    };
  } else if (options.autoplay) {
    bot.emplace(engine);
    finger = [&bot](engine::PointerState& pointer) { bot->Drive(pointer); };
  }
  if (window) {
    window->Attach(engine, std::move(finger));
  } else if (finger) {
    engine.SetInputSource(std::move(finger));
  }

  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  engine.Start(*first);
  for (long frame = 0;
       !quitRequested && !engine.QuitRequested() && !(window && window->CloseRequested()) &&
       (!options.frames || frame < *options.frames);
       ++frame) {
    if (window) {
      window->RunFrame(
          engine, options.fixedFrameTime ? std::optional<double>(options.frameTime) : std::nullopt);
    } else {
      engine.RunFrame(options.frameTime);
    }
  }

  bool written = !options.dumpFile || WriteDump(engine, *options.dumpFile);
  if (window && options.screenshotFile) {
    std::string error;
    if (!window->SaveScreenshot(engine, *options.screenshotFile, error)) {
      std::cerr << "line-legion: " << error << "\n";
      written = false;
    }
  }
  engine.Shutdown();
  return written ? 0 : 1;
}
