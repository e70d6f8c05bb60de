#include "app/GameRun.h"

#include "app/BattleLog.h"
#include "content/GameScenes.h"
#include "engine/DataFolderLock.h"
#include "engine/Log.h"
#include "engine/StateDump.h"
#include "engine/render/ScreenFinish.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>

namespace {

// A signal handler may do little more than set a flag of this type, so the ending itself is left
// to the loop in RunGame.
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

// "-" is standard output, where the dump goes on one line, so that a pipe (or the browser's
// console) takes it whole. The engine dumps its scene; the run adds what it has seen of the
// battles since it began.
bool WriteDump(engine::Engine& engine, const BattleLog& battles,
               const std::filesystem::path& file) {
  nlohmann::ordered_json dump = DumpState(engine);
  dump["battles"] = battles.ToJson();
  if (file == "-") {
    std::cout << dump.dump() << std::endl;
    // std::endl has flushed by now, so a failed write already shows in the stream's state.
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(file);
  out << dump.dump(2) << '\n';
  // Closed before the test because buffered text may be written only now, and that failure would
  // otherwise go unseen.
  out.close();
  if (!out) {
    engine::Log(engine::LogLevel::Error, "could not write the dump to ", file);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<GameRun> GameRun::Start(const LaunchOptions& options, int& status) {
  std::optional<engine::InputScript> script;
  if (options.inputScript) {
    std::string error;
    script = engine::InputScript::Load(*options.inputScript, error);
    if (!script) {
      engine::Log(engine::LogLevel::Error, error);
      status = 2;
      return nullptr;
    }
  }

  const std::filesystem::path dataDir = options.dataDir.value_or(engine::DefaultDataDir());
  std::string lockError;
  auto dataFolderLock = engine::DataFolderLock::Claim(dataDir, lockError);
  if (!dataFolderLock) {
    engine::Log(engine::LogLevel::Error, lockError,
                ", or give this one its own folder with --data-dir");
    status = 1;
    return nullptr;
  }

  auto run = std::unique_ptr<GameRun>(new GameRun(options));
  run->dataFolderLock_ = std::move(dataFolderLock);
  if (!options.headless) {
    std::string error;
    run->window_ = Window::Open(error);
    if (!run->window_) {
      engine::Log(engine::LogLevel::Error, error);
      status = 1;
      return nullptr;
    }
  }

  engine::EngineSettings settings;
  settings.dataDir = dataDir;
  settings.seed = options.seed;
  settings.sound = !options.headless;
  settings.showFrameRate = options.showFrameRate;
  settings.showHints = ShowsHints(options);
  settings.lookEffects = !options.headless;
  // A script or the bot replays frame for frame, in a window as well as without one.
  if (!options.headless && !script && !options.autoplay) {
    settings.sceneFadeOutSeconds = engine::kSceneFadeOutSeconds;
  }
  run->engine_ = std::make_unique<engine::Engine>(settings, content::GameScenes());
  engine::Engine& engine = *run->engine_;

  const engine::SceneList& scenes = engine.BuildList();
  const engine::SceneList::Entry* first =
      options.scene ? scenes.Find(*options.scene) : scenes.First();
  if (first == nullptr) {
    ReportBadOptions("no scene \"" + *options.scene + "\" in the build; the scenes are " +
                     SceneNames(scenes));
    status = 2;
    return nullptr;
  }
  // A script or the bot drives the pointer in a window too, so that its run can be watched.
  std::function<void(engine::PointerState&)> finger;
  if (script) {
    finger = [&engine, script = std::move(*script)](engine::PointerState& pointer) mutable {
      script.BeginFrame(engine.GetClock().frame, engine.GetClock().realTime, pointer);
    };
  } else if (options.autoplay) {
    run->bot_.emplace(engine, options.skill.value_or(BotSkill::expert));
    finger = [bot = &*run->bot_](engine::PointerState& pointer) { bot->Drive(pointer); };
  }
  if (run->window_) {
    run->window_->Attach(engine, std::move(finger));
  } else if (finger) {
    engine.SetInputSource(std::move(finger));
  }
  engine.Start(*first);
  status = 0;
  return run;
}

bool GameRun::Over() const {
  return engine_->QuitRequested() || (window_ && window_->CloseRequested()) ||
         (options_.frames && frame_ >= *options_.frames);
}

bool GameRun::Frame() {
  if (Over()) return false;
  if (window_) {
    window_->SetDrawing(frame_ >= options_.fastForward);
    window_->RunFrame(*engine_, options_.fixedFrameTime ? std::optional<double>(options_.frameTime)
                                                        : std::nullopt);
  } else {
    engine_->RunFrame(options_.frameTime);
  }
  battles_.Watch(*engine_);
  ++frame_;
  return !Over();
}

int GameRun::Finish() {
  bool written = !options_.dumpFile || WriteDump(*engine_, battles_, *options_.dumpFile);
  if (window_ && options_.screenshotFile) {
    std::string error;
    if (!window_->SaveScreenshot(*engine_, *options_.screenshotFile, error)) {
      engine::Log(engine::LogLevel::Error, error);
      written = false;
    }
  }
  // The store has said why it could not save; a script that runs the game sees it in the status.
  const bool saved = engine_->Shutdown();
  return written && saved ? 0 : 1;
}

int RunGame(const LaunchOptions& options) {
  int status = 0;
  const std::unique_ptr<GameRun> run = GameRun::Start(options, status);
  if (!run) return status;
  std::signal(SIGINT, RequestQuit);
  std::signal(SIGTERM, RequestQuit);
  // The flag is read between frames, so a signal that arrives during one lets it finish first.
  while (!quitRequested && run->Frame()) {
  }
  return run->Finish();
}
