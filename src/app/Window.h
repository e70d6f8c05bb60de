// Everything a windowed run adds to the engine: the platform window, the GL renderer with the
// game's font, sound through the audio device, and frame pacing. Opening it reports what is
// missing (no display, no GL 3.3, no font) in one line.
#pragma once

#include "engine/Engine.h"
#include "engine/PointerState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderQueue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Window {
 public:
  static std::unique_ptr<Window> Open(std::string& error);

  // Feeds the engine's input phase from the window, or from `finger` (a script or the bot) when
  // one is given, while the window still answers its close button; and draws each frame.
  void Attach(engine::Engine& engine, std::function<void(engine::PointerState&)> finger);
  // One frame at real time (or of `fixedFrameTime` seconds, so that a run can be replayed),
  // paced to the target frame rate when vsync does not pace it.
  void RunFrame(engine::Engine& engine, std::optional<double> fixedFrameTime = std::nullopt);
  // Undrawn frames are neither drawn nor paced, so that a replay reaches a late moment at once;
  // the layout of the UI is still built, as pointer events are placed by it.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool CloseRequested() const { return closeRequested_; }
  // Draws the game as it stands once more and saves that picture as a PNG.
  bool SaveScreenshot(engine::Engine& engine, const std::filesystem::path& file,
                      std::string& error);

 private:
  void Render(engine::Engine& engine);
  void Pace(double frameStart, int targetFrameRate) const;

  std::unique_ptr<engine::Platform> platform_;
  engine::Font font_;
  engine::GlRenderer renderer_;
  engine::RenderQueue queue_;
  std::function<void(engine::PointerState&)> finger_;
  engine::PointerState windowPointer_;  // what the real pointer did while something else drives
  double lastFrame_ = 0.0;
  bool closeRequested_ = false;
  bool drawing_ = true;
};
