// What the engine needs of the machine when it plays in a window: the window with its GL context,
// the input events of a frame, and a real clock. The desktop backend lives in platform/sdl; a
// browser backend can sit beside it.
#pragma once

#include "engine/PointerState.h"
#include "engine/ui/UILayout.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
  int width = 540;  // logical size; a high-DPI screen gives more pixels
  int height = 960;
  std::string title = "Line Legion";
  bool vsync = true;
};

// What happened besides the pointer in one frame.
struct PlatformEvents {
  bool quit = false;     // the window was closed
  bool back = false;     // Escape, or the phone's back key
  bool leaving = false;  // the window lost focus or was hidden, or the app goes to the background
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The input phase of a frame: pointer edges, position in game-view pixels (origin bottom left
  // of `viewport`), touches; window closing and the back key.
  virtual void PumpEvents(PointerState& pointer, PlatformEvents& events,
                          const Viewport& viewport) = 0;
  virtual glm::vec2 DrawableSize() const = 0;  // pixels of the GL surface
  virtual void Present() = 0;
  virtual double Seconds() const = 0;  // real time since the platform opened
  virtual bool VsyncOn() const = 0;
};

// Opens the desktop window with a GL 3.3 core context, or gives none with a one-line reason.
std::unique_ptr<Platform> OpenSdlPlatform(const WindowSettings& settings, std::string& error);

}  // namespace engine
