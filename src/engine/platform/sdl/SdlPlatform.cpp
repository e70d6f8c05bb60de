// The desktop backend: an SDL2 window with an OpenGL 3.3 core context. Mouse and touch both drive
// the primary pointer; SDL's own mouse events made from touches are ignored so that one finger is
// never seen twice.
#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Owns the window, its GL context and SDL's video and timer subsystems. Open must succeed before
// any other call, since the methods use window_ without a check. All state changes during
// PumpEvents, which polls the queue and passes each event to Handle.
class SdlPlatform final : public Platform {
 public:
  // Also cleans up after an Open that stopped halfway, hence the null checks. The context goes
  // before the window it was made for.
  ~SdlPlatform() override {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
  }

  bool Open(const WindowSettings& settings, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction: a mouse that also made finger events would enter fingers_ and press a
    // second time.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
      error = std::string("cannot open a window (") + SDL_GetError() +
              "); no display? run with --headless to play without one";
      return false;
    }
    // Asked only after the init above, because SDL has no current video driver before it.
    if (OnlyAnInvisibleDisplay()) {
      error = "there is no display to open a window on; run with --headless to play without one";
      return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
      error = std::string("cannot open a window (") + SDL_GetError() +
              "); run with --headless to play without one";
      return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
      error = std::string("this display has no OpenGL 3.3 core context (") + SDL_GetError() +
              "); run with --headless to play without a window";
      return false;
    }
    // Swap intervals apply to the current context, which SDL_GL_CreateContext has just made
    // current. A driver that refuses the interval leaves vsync_ false, but the window still opens.
    vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    // Taken last, so that Seconds() leaves out the time spent opening the window.
    start_ = SDL_GetPerformanceCounter();
    return true;
  }

  void PumpEvents(PointerState& pointer, PlatformEvents& events,
                  const Viewport& viewport) override {
    // Comes before the events, whose edges belong to the new frame. The fingers are counted after
    // the queue is empty, so touchCount is the number still down.
    pointer.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, pointer, events, viewport);
    pointer.touchCount = static_cast<int>(fingers_.size());
  }

  glm::vec2 DrawableSize() const override {
    int width = 0;
    int height = 0;
    // Asked of SDL at each call, because the window can be resized at any time.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
  }

  void Present() override { SDL_GL_SwapWindow(window_); }

  double Seconds() const override {
    // The ticks are subtracted as integers and only then converted, so a large counter value costs
    // no precision.
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }

  bool VsyncOn() const override { return vsync_; }

  // The lasting state, whereas PlatformEvents::leaving reports the moment of going.
  bool InBackground() const override { return !focused_ || minimised_; }

 private:
  // Without a real display SDL falls back to drivers that draw nowhere; a window there would
  // look like a game that hangs. They are only taken when asked for by name.
  static bool OnlyAnInvisibleDisplay() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    // The name must match exactly: "dummy" with SDL_VIDEODRIVER unset makes Open fail, while
    // SDL_VIDEODRIVER=dummy lets it go on.
    return invisible && (asked == nullptr || driver != asked);
  }

  // Window coordinates (points, y down) to game-view pixels (y up).
  glm::vec2 FromWindow(float x, float y, const Viewport& viewport) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const glm::vec2 drawable = DrawableSize();
    // On a 540x960 window with 1080x1920 pixels the scale is 2, so the point (100, 200) becomes
    // (200, 1920 - 400) = (200, 1520); a viewport origin of (0, 120) then gives (200, 1400).
    // Nothing is clamped: points outside the viewport come out negative or beyond its size.
    const glm::vec2 scale = drawable / glm::vec2(windowWidth, windowHeight);
    return glm::vec2(x * scale.x, drawable.y - y * scale.y) - viewport.origin;
  }

  void Press(PointerState& pointer, glm::vec2 position) {
    pointer.position = position;
    pointer.down = true;
    pointer.held = true;
  }

  // Leaves `down` alone, so a tap that starts and ends within one frame shows both edges with
  // `held` false.
  void Release(PointerState& pointer, glm::vec2 position) {
    pointer.position = position;
    pointer.up = true;
    pointer.held = false;
  }

  void Handle(const SDL_Event& event, PointerState& pointer, PlatformEvents& events,
              const Viewport& viewport) {
    switch (event.type) {
      case SDL_QUIT:
        events.quit = true;
        break;
      // A phone may kill an app it has sent to the background without another word.
      case SDL_APP_WILLENTERBACKGROUND:
        events.leaving = true;
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        // Handle never takes `leaving` back: focus lost and regained within one frame still
        // reports it, though InBackground() is false by then.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            event.window.event == SDL_WINDOWEVENT_HIDDEN) {
          events.leaving = true;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
          events.back = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
          Press(pointer, FromWindow(event.button.x, event.button.y, viewport));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
          Release(pointer, FromWindow(event.button.x, event.button.y, viewport));
        }
        break;
      case SDL_MOUSEMOTION:
        // The pointer follows the mouse whether or not a button is held.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
          pointer.position = FromWindow(event.motion.x, event.motion.y, viewport);
        }
        break;
      case SDL_FINGERDOWN:
        fingers_.push_back(event.tfinger.fingerId);
        // Only a finger that lands when no other is down presses; later ones just add to
        // touchCount.
        if (fingers_.size() == 1) Press(pointer, FromFinger(event.tfinger, viewport));
        break;
      case SDL_FINGERMOTION:
        if (!fingers_.empty() && fingers_.front() == event.tfinger.fingerId) {
          pointer.position = FromFinger(event.tfinger, viewport);
        }
        break;
      case SDL_FINGERUP:
        HandleFingerUp(event.tfinger, pointer, viewport);
        break;
      default:
        break;
    }
  }

  // Focus and visibility are kept apart because they change independently: a window can be
  // restored without getting the focus back.
  void HandleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        minimised_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        break;
      default:
        break;
    }
  }

  void HandleFingerUp(const SDL_TouchFingerEvent& finger, PointerState& pointer,
                      const Viewport& viewport) {
    if (fingers_.empty()) return;
    // Must be read before the erase, which may put another finger in front. With fingers A and B
    // down, lifting A releases the pointer and leaves B first; the next press comes only after B
    // is up too.
    const bool primary = fingers_.front() == finger.fingerId;
    std::erase(fingers_, finger.fingerId);
    if (primary) Release(pointer, FromFinger(finger, viewport));
  }

  // Touch positions come as shares of the window.
  glm::vec2 FromFinger(const SDL_TouchFingerEvent& finger, const Viewport& viewport) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Half of a 540 point wide window is 270 points, which FromWindow then scales to pixels.
    return FromWindow(finger.x * static_cast<float>(windowWidth),
                      finger.y * static_cast<float>(windowHeight), viewport);
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  // In performance counter ticks, not seconds.
  Uint64 start_ = 0;
  // Whether vsync was really obtained, not whether it was asked for.
  bool vsync_ = false;
  // A window counts as in front until told otherwise: without a window manager (a virtual
  // display) no focus event may ever come.
  bool focused_ = true;
  // Set for a hidden window as well as a minimised one.
  bool minimised_ = false;
  std::vector<SDL_FingerID> fingers_;  // first is the primary pointer
};

}  // namespace

std::unique_ptr<Platform> OpenSdlPlatform(const WindowSettings& settings, std::string& error) {
  auto platform = std::make_unique<SdlPlatform>();
  // On failure the half-opened platform is destroyed here, and `error` holds the reason.
  if (!platform->Open(settings, error)) return nullptr;
  return platform;
}

// WebPlatform.cpp defines this same function, so a build can link only one of the two.
std::unique_ptr<Platform> OpenPlatform(const WindowSettings& settings, std::string& error) {
  return OpenSdlPlatform(settings, error);
}

}  // namespace engine
