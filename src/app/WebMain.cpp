// main() of the browser build: the options come from the page address's query, and the
// browser's animation frames drive the run, which goes on after main() has returned.
#include "app/CommandLine.h"
#include "app/GameName.h"
#include "app/GameRun.h"
#include "app/QueryOptions.h"

#include "engine/AppName.h"
#include "engine/Log.h"
#include "engine/platform/web/WebPage.h"

#include <memory>
#include <string>
#include <string_view>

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

// Starts `run` from the page's query; the status main() ends with when it does not start.
int StartRun() {
  const QueryArguments query = ArgumentsFromQuery(engine::PageQuery());
  if (!query.arguments) {
    ReportBadOptions(query.error);
    return 2;
  }
  int status = 0;
  const auto options = OptionsToRun(*query.arguments, status);
  if (!options) return status;
  run = GameRun::Start(*options, status);
  return status;
}

}  // namespace

int main() {
  engine::SetAppName(kGameName);
  // Whatever stops the game before it starts (a refused option, a bad value, no WebGL) is said
  // by its first error line, which the page shows as well as the console: a blank page would
  // leave the player no way of knowing.
  std::string firstError;
  engine::SetLogSink([&firstError](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Error && firstError.empty()) {
      firstError = message.substr(0, message.find('\n'));
    }
    engine::WriteStandardError(message);
  });
  const int status = StartRun();
  engine::SetLogSink(nullptr);
  if (!run) {
    if (status != 0) engine::ShowOnPage(firstError);
    return status;
  }
  engine::KeepInSavedFolder(run->GetEngine().Prefs());
  engine::RunEveryAnimationFrame(PlayFrame);
  return 0;
}
