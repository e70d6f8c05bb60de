// A hidden window with a current OpenGL 3.3 core context, for the GL tests and the render
// benchmark; where there is none, the reason why.
#pragma once

#include "support/DriverAllocations.h"

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include <string>

class GlWindow {
 public:
  // Each step needs the one before it, so a failure returns at once with its text in reason_ and
  // context_ still null, which is what Ready() tests.
  explicit GlWindow(glm::ivec2 size) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      reason_ = std::string("no video: ") + SDL_GetError();
      return;
    }
    // SDL reads these while it creates the window and the context, so they have to be set before
    // either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ =
        SDL_CreateWindow("line-legion offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
      reason_ = std::string("no window: ") + SDL_GetError();
      return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) reason_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
  }
  // The context goes before the window it was made for, and the null checks cover a constructor
  // that stopped halfway. SDL_Quit ends every SDL subsystem, so no other use of SDL may outlive
  // this object.
  ~GlWindow() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  bool Ready() const { return context_ != nullptr; }
  const std::string& Reason() const { return reason_; }
  // A context is current on one thread at a time: the thread holding it calls this before another
  // calls MakeCurrent().
  void Release() { SDL_GL_MakeCurrent(window_, nullptr); }
  void MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

 private:
  [[maybe_unused]] DriverAllocations driver_;  // first, so it outlives the driver's use below
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string reason_;
};
