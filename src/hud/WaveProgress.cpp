#include "hud/WaveProgress.h"

#include <algorithm>
#include <cstdio>

void WaveProgress::OnFrame() {
  const EnemyDraw* schedule = director.Get();
  if (schedule == nullptr || schedule->ScheduledWaves() <= 0) return;
  const int waves = schedule->ScheduledWaves();
  if (total) {
    // Formatted in place: a frame tick of a running battle does not reach the heap.
    char text[16];
    std::snprintf(text, sizeof text, "/%d", waves);
    if (total->text != text) total->text = text;
  }
  if (bar) {
    bar->value =
        std::clamp(static_cast<float>(schedule->wave) / static_cast<float>(waves), 0.0f, 1.0f);
  }
}
