#include "engine/platform/web/WebPage.h"

#include "engine/AppName.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {
namespace {

EM_JS(char*, QueryText, (), {
  const query = location.search.startsWith('?') ? location.search.substring(1) : location.search;
  return allocateUTF8(query);
});
EM_JS(void, WriteBackSavedFolder, (), { Module.savedFolder.writeBack(); });
EM_JS(void, ArmBackGesture, (), { Module.backKey.arm(); });
EM_JS(void, MarkOnTimeline, (const char* app),
      { performance.mark(UTF8ToString(app) + '-first-frame'); });
EM_JS(void, PrintLine, (const char* app, const char* text),
      { console.log(UTF8ToString(app) + ': ' + UTF8ToString(text)); });
EM_JS(void, Announce, (const char* app, double frames, int status), {
  const name = UTF8ToString(app);
  Module.savedFolder.whenWritten(function() {
    console.log(name + ': finished after ' + frames + ' frames with status ' + status +
                '; progress saved');
  });
});

EM_JS(void, ShowMessage, (const char* text), {
  const message = document.createElement('p');
  message.id = 'message';
  message.textContent = UTF8ToString(text);
  document.body.appendChild(message);
  Module.canvas.style.display = 'none';
});

std::function<bool()>& Frame() {
  static std::function<bool()> frame;
  return frame;
}

// Not owned: the store must live as long as the page can still be hidden.
PreferenceStore* savedStore = nullptr;

EM_BOOL OnAnimationFrame(double, void*) {
  // A hidden page gets few or no animation frames; those it gets are not played, so the game
  // stands still until the page is shown again.
  if (PageHidden()) return EM_TRUE;
  // EM_FALSE ends the browser's loop, so the last frame does not arm the back gesture.
  if (!Frame()()) return EM_FALSE;
  ArmBackGesture();
  return EM_TRUE;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden && savedStore != nullptr) savedStore->Flush();
  return EM_FALSE;
}

}  // namespace

bool PageHidden() {
  EmscriptenVisibilityChangeEvent status;
  // A failed query counts as shown, so frames go on.
  return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

std::string PageQuery() {
  char* text = QueryText();
  std::string query(text);
  // allocateUTF8 took this from the C heap, and the string above has its own copy.
  free(text);
  return query;
}

void RunEveryAnimationFrame(std::function<bool()> frame) {
  Frame() = std::move(frame);
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

void KeepInSavedFolder(PreferenceStore& store) {
  savedStore = &store;
  store.SetFlushListener(WriteBackSavedFolder);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
}

void MarkFirstFrame() { MarkOnTimeline(AppName().c_str()); }

void ReportFrameTimes(const FrameTimes& times) {
  char text[160] = "frame time ";
  const std::size_t start = std::strlen(text);
  times.Describe(text + start, sizeof text - start);
  PrintLine(AppName().c_str(), text);
}

void AnnounceFinished(long frames, int status) {
  Announce(AppName().c_str(), static_cast<double>(frames), status);
}

void ShowOnPage(const std::string& message) { ShowMessage(message.c_str()); }

}  // namespace engine
