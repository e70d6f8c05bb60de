// The browser backend: the page's canvas with a WebGL 2 context, driven through emscripten's
// HTML5 API. Mouse and touch both drive the primary pointer; touch handlers take the event, so
// the page never scrolls, zooms or makes mouse events of its own from a finger. Events arrive
// between frames and are kept in order until the input phase, as a desktop event queue would.
#include "engine/platform/Platform.h"
#include "engine/platform/web/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// The page's canvas (shell.html). It may stand off the page's corner (inside a notch's safe
// area), so the events' client coordinates are taken from its own corner.
constexpr const char* kCanvas = "#canvas";

EM_JS(double, CanvasLeft, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, CanvasTop, (), { return Module.canvas.getBoundingClientRect().top; });

// The history entry that the phone's back gesture pops; pre.js keeps it.
EM_JS(int, TakeBackGesture, (), { return Module.backKey.take() ? 1 : 0; });

class WebPlatform final : public Platform {
 public:
  ~WebPlatform() override {
    Listen(nullptr, nullptr, nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
  }

  bool Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
      error = "this browser gives the page no WebGL 2 context";
      return false;
    }
    emscripten_webgl_make_context_current(context_);
    start_ = emscripten_get_now();
    Listen(OnMouse, OnTouch, OnKey);
    return true;
  }

  void PumpEvents(PointerState& pointer, PlatformEvents& events,
                  const Viewport& viewport) override {
    pointer.BeginFrame();
    for (const Event& event : pending_) Handle(event, pointer, events, viewport);
    pending_.clear();
    if (TakeBackGesture() != 0) events.back = true;
    pointer.touchCount = static_cast<int>(fingers_.size());
  }

  // The canvas is kept at the page's size times the device pixel ratio, so that a phone draws
  // every one of its pixels.
  glm::vec2 DrawableSize() const override {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int currentWidth = 0;
    int currentHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &currentWidth, &currentHeight);
    if (currentWidth != width || currentHeight != height) {
      emscripten_set_canvas_element_size(kCanvas, width, height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
  }

  // The browser shows the drawing buffer when the animation-frame callback returns.
  void Present() override {}

  double Seconds() const override { return (emscripten_get_now() - start_) / 1000.0; }

  // Animation frames come at the display's rate.
  bool VsyncOn() const override { return true; }

  bool InBackground() const override { return PageHidden(); }

 private:
  enum class Kind { Press, Release, Move, FingerDown, FingerUp, FingerMove, Back };
  struct Event {
    Kind kind;
    glm::vec2 css;  // position in CSS pixels, y down
    long finger = 0;
  };

  // Null handlers take the listeners away again.
  void Listen(em_mouse_callback_func mouse, em_touch_callback_func touch,
              em_key_callback_func key) {
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, mouse);
    // Released outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, touch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, touch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, key);
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    const glm::vec2 css(static_cast<float>(event->clientX), static_cast<float>(event->clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      platform.pending_.push_back({Kind::Move, css});
      return EM_FALSE;
    }
    if (event->button != 0) return EM_FALSE;
    platform.pending_.push_back(
        {type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::Press : Kind::Release, css});
    return EM_TRUE;
  }

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& platform = *static_cast<WebPlatform*>(self);
    const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::FingerDown
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::FingerMove
                                                           : Kind::FingerUp;
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& touch = event->touches[i];
      if (!touch.isChanged) continue;
      const glm::vec2 css(static_cast<float>(touch.clientX), static_cast<float>(touch.clientY));
      platform.pending_.push_back({kind, css, touch.identifier});
    }
    return EM_TRUE;
  }

  static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    if (std::string(event->key) != "Escape") return EM_FALSE;
    static_cast<WebPlatform*>(self)->pending_.push_back({Kind::Back, {}});
    return EM_TRUE;
  }

  // The page's CSS pixels (y down) to game-view pixels (y up).
  glm::vec2 FromPage(glm::vec2 css, const Viewport& viewport) const {
    const glm::vec2 drawable = DrawableSize();
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    const glm::vec2 inCanvas =
        css - glm::vec2(static_cast<float>(CanvasLeft()), static_cast<float>(CanvasTop()));
    return glm::vec2(inCanvas.x * ratio, drawable.y - inCanvas.y * ratio) - viewport.origin;
  }

  static void Press(PointerState& pointer, glm::vec2 position) {
    pointer.position = position;
    pointer.down = true;
    pointer.held = true;
  }

  static void Release(PointerState& pointer, glm::vec2 position) {
    pointer.position = position;
    pointer.up = true;
    pointer.held = false;
  }

  void Handle(const Event& event, PointerState& pointer, PlatformEvents& events,
              const Viewport& viewport) {
    const glm::vec2 position = FromPage(event.css, viewport);
    switch (event.kind) {
      case Kind::Press:
        Press(pointer, position);
        break;
      case Kind::Release:
        if (pointer.held) Release(pointer, position);
        break;
      case Kind::Move:
        if (fingers_.empty()) pointer.position = position;
        break;
      case Kind::FingerDown:
        fingers_.push_back(event.finger);
        if (fingers_.size() == 1) Press(pointer, position);
        break;
      case Kind::FingerMove:
        if (!fingers_.empty() && fingers_.front() == event.finger) pointer.position = position;
        break;
      case Kind::FingerUp:
        HandleFingerUp(event.finger, pointer, position);
        break;
      case Kind::Back:
        events.back = true;
        break;
    }
  }

  void HandleFingerUp(long finger, PointerState& pointer, glm::vec2 position) {
    if (std::find(fingers_.begin(), fingers_.end(), finger) == fingers_.end()) return;
    const bool primary = fingers_.front() == finger;
    std::erase(fingers_, finger);
    if (primary) Release(pointer, position);
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  double start_ = 0.0;  // milliseconds, the page's clock
  std::vector<Event> pending_;
  std::vector<long> fingers_;  // first is the primary pointer
};

}  // namespace

std::unique_ptr<Platform> OpenPlatform(const WindowSettings&, std::string& error) {
  auto platform = std::make_unique<WebPlatform>();
  if (!platform->Open(error)) return nullptr;
  return platform;
}

}  // namespace engine
