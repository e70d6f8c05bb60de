#include "meta/FPSdisplay.h"

#include "engine/Time.h"

#include <cmath>
#include <cstdio>

namespace {

// The share of each new frame time in the smoothed one.
constexpr float kSmoothing = 0.1f;

}  // namespace

void FPSdisplay::OnFirstFrame() {
  if (targetFPS > 0) engine::Time::SetTargetFrameRate(targetFPS);
}

void FPSdisplay::OnFrame() {
  deltaTime += (engine::Time::DeltaTime() - deltaTime) * kSmoothing;
  if (!fpsText) return;
  char text[32];
  FormatRate(1.0f / deltaTime, text, sizeof text);
  fpsText->text = text;
}

void FPSdisplay::FormatRate(float rate, char* text, std::size_t capacity) {
  // A paused game from its very first frame has no frame time at all: the rate is unbounded.
  if (!std::isfinite(rate)) {
    std::snprintf(text, capacity, "\u221e fps");
    return;
  }
  std::snprintf(text, capacity, "%.0f fps", static_cast<double>(std::round(rate)));
}
