// What the engine needs of the machine when it plays in a window: the window with its GL context,
// the input events of a frame, and a real clock. The desktop backend lives in platform/sdl, the
// browser's in platform/web; the build takes one of them.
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
  std::string title;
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
  // The player has switched away: the window lost the input focus or was minimised (a phone's
  // app went to the background). As of the last PumpEvents.
  virtual bool InBackground() const = 0;
};

// Opens the desktop window with a GL 3.3 core context, or gives none with a one-line reason.
std::unique_ptr<Platform> OpenSdlPlatform(const WindowSettings& settings, std::string& error);

// Opens the back end this build was made with: the SDL window on the desktop, the page's canvas
// with a WebGL 2 context in the browser. Gives none with a one-line reason.
std::unique_ptr<Platform> OpenPlatform(const WindowSettings& settings, std::string& error);

}  // namespace engine
