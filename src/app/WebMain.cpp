// main() of the browser build: the options come from the page address's query, and the
// browser's animation frames drive the run, which goes on after main() has returned.
#include "app/CommandLine.h"
#include "app/GameName.h"
#include "app/GameRun.h"
#include "app/QueryOptions.h"

#include "engine/AppName.h"
#include "engine/platform/web/WebPage.h"

#include <memory>

namespace {

// What the frames cost goes to the console this often (ten seconds at 60 frames a second) and at
// the end, so that a phone's frame time can be read from a run without flooding its console.
constexpr long kFramesPerTimeReport = 600;

std::unique_ptr<GameRun> run;
long framesRun = 0;

bool PlayFrame() {
  const bool goesOn = run->Frame();
  if (++framesRun == 1) engine::MarkFirstFrame();
  if (framesRun % kFramesPerTimeReport == 0 || !goesOn) {
    engine::ReportFrameTimes(run->GetEngine().GetFrameTimes());
  }
  if (goesOn) return true;
  engine::AnnounceFinished(framesRun, run->Finish());
  return false;
}

}  // namespace

int main() {
  engine::SetAppName(kGameName);
  const QueryArguments query = ArgumentsFromQuery(engine::PageQuery());
  if (!query.arguments) {
    ReportBadOptions(query.error);
    return 2;
  }
  int status = 0;
  const auto options = OptionsToRun(*query.arguments, status);
  if (!options) return status;
  run = GameRun::Start(*options, status);
  if (!run) return status;
  engine::KeepInSavedFolder(run->GetEngine().Prefs());
  engine::RunEveryAnimationFrame(PlayFrame);
  return 0;
}
