#include "app/Window.h"

#include "app/GameName.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// A frame longer than this (a debugger stop, a dragged window) is taken as this long, so the
// battle never jumps ahead.
constexpr double kLongestFrame = 0.1;

}  // namespace

std::unique_ptr<Window> Window::Open(std::string& error) {
  auto window = std::unique_ptr<Window>(new Window());
  window->platform_ = engine::OpenPlatform(engine::WindowSettings{.title = kGameTitle}, error);
  if (!window->platform_) return nullptr;
  if (!window->renderer_.Init(error)) return nullptr;
  if (!window->font_.Load(engine::Font::kDefaultPath, error)) return nullptr;
  window->queue_.SetFont(&window->font_);
  window->lastFrame_ = window->platform_->Seconds();
  return window;
}

void Window::Attach(engine::Engine& engine, std::function<void(engine::PointerState&)> finger) {
  finger_ = std::move(finger);
  engine.SetViewport(engine::Viewport::Letterbox(platform_->DrawableSize()));
  engine.SetInputSource([this, &engine](engine::PointerState& pointer) {
    engine::PlatformEvents events;
    platform_->PumpEvents(finger_ ? windowPointer_ : pointer, events, engine.GetViewport());
    if (finger_) finger_(pointer);
    if (events.quit) closeRequested_ = true;
    if (events.back) engine.PressBack();
    // A script or the bot plays on: its run must replay frame for frame.
    engine.SetSuspended(!finger_ && platform_->InBackground());
    if (events.leaving) engine.Prefs().FlushIfChanged();
  });
  engine.SetPresenter([this, &engine] {
    if (!drawing_) {
      engine.Layout().Build(engine.GetWorld());
      return;
    }
    Render(engine);
    platform_->Present();
  });
}

void Window::RunFrame(engine::Engine& engine, std::optional<double> fixedFrameTime) {
  const double frameStart = platform_->Seconds();
  const double frameTime =
      fixedFrameTime.value_or(std::min(frameStart - lastFrame_, kLongestFrame));
  lastFrame_ = frameStart;
  engine.SetViewport(engine::Viewport::Letterbox(platform_->DrawableSize()));
  engine.RunFrame(frameTime);
  // Nothing is presented while suspended, so vsync paces nothing then.
  if (drawing_ && (!platform_->VsyncOn() || engine.Suspended())) {
    Pace(frameStart, engine.GetClock().targetFrameRate);
  }
}

void Window::Render(engine::Engine& engine) {
  const engine::Viewport& viewport = engine.GetViewport();
  engine::UILayout& layout = engine.Layout();
  layout.Build(engine.GetWorld());
  queue_.SetScreenFinish({.vignette = true, .fadeCover = engine.SceneCover()});
  queue_.Build(engine.GetWorld(), engine::Camera::Main(), viewport.size.x / viewport.size.y,
               layout);
  renderer_.Submit(queue_, viewport, glm::ivec2(platform_->DrawableSize()));
}

void Window::Pace(double frameStart, int targetFrameRate) const {
  if (targetFrameRate <= 0) return;
  const double remaining = 1.0 / targetFrameRate - (platform_->Seconds() - frameStart);
  if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

// The picture is read before it is presented: after a swap the back buffer holds nothing defined.
bool Window::SaveScreenshot(engine::Engine& engine, const std::filesystem::path& file,
                            std::string& error) {
  Render(engine);
  const glm::ivec2 size(platform_->DrawableSize());
  const bool saved = engine::WritePng(file, size.x, size.y, renderer_.ReadPixels(size), error);
  platform_->Present();
  return saved;
}
