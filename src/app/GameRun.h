// One run of the game as the command line asked for it, in three steps so that a plain loop on
// the desktop and the browser's animation-frame callback drive it alike: set up the engine with
// the game's scenes, step it one frame at a time, then write the dump and flush the progress.
#pragma once

#include "app/BattleLog.h"
#include "app/CommandLine.h"
#include "app/Window.h"
#include "bot/Autoplay.h"

#include "engine/DataFolderLock.h"
#include "engine/Engine.h"

#include <memory>
#include <optional>

class GameRun {
 public:
  // Opens the window (unless headless) and loads the first scene. On a bad option value or a
  // missing window it gives none, having said why, and `status` is the exit status to end with.
  static std::unique_ptr<GameRun> Start(const LaunchOptions& options, int& status);

  // One frame; false once the run is over (its frame count reached, the game quit, the window
  // closed), when no further frame may be run.
  bool Frame();
  // After the last frame: the dump, the screenshot and the progress flush. Returns the exit
  // status: 1 when any of them could not be written.
  int Finish();

  engine::Engine& GetEngine() { return *engine_; }

 private:
  explicit GameRun(const LaunchOptions& options) : options_(options) {}
  bool Over() const;

  LaunchOptions options_;
  std::unique_ptr<engine::DataFolderLock> dataFolderLock_;  // held until the engine has saved
  std::unique_ptr<Window> window_;
  std::unique_ptr<engine::Engine> engine_;  // after the window, so that it goes first
  std::optional<Autoplay> bot_;
  BattleLog battles_;
  long frame_ = 0;
};

// The desktop's run: Start, frames until it is over or the process is interrupted, Finish.
// Returns the process exit status.
int RunGame(const LaunchOptions& options);
