#include "hud/CoinCounter.h"

#include "battle/GameManager.h"
#include "engine/Time.h"

#include <algorithm>
#include <cstdio>

namespace {
int BattleMoney() {
  const GameManager* battle = GameManager::instance.Get();
  return battle ? battle->Money() : 0;
}
}  // namespace

// Shown at once, so that a screen shown with a reward does not show the whole amount for a frame.
void CoinCounter::OnEnabled() {
  shown = 0.0f;
  target = 0.0f;
  swell = 0.0f;
  Show(0);
}

// Counted in real time, so that coins earned just before a card pause finish counting over it.
void CoinCounter::OnFrame() {
  const float money = static_cast<float>(BattleMoney());
  const int before = Shown();
  if (money <= shown) {
    shown = money;  // a fresh battle starts again from its own amount
    target = money;
  } else {
    // Each rise sets a steady pace that ends the count in about the same time, however many
    // coins came; a rise during a count quickens it.
    if (money > target) {
      target = money;
      perSecond = std::max((money - shown) / catchUpSec, kFewestPerSecond);
    }
    shown = std::min(money, shown + perSecond * engine::Time::RealDeltaTime());
  }
  if (Shown() > before) {
    swell = kSwellSeconds;
    if (tick && !tick->IsPlaying()) tick->Play();
  } else {
    swell = std::max(0.0f, swell - engine::Time::RealDeltaTime());
  }
  Show(Shown());
  if (swelling) {
    const float grown = 1.0f + kSwell * swell / kSwellSeconds;
    swelling->localScale = {grown, grown, 1.0f};
  }
}

void CoinCounter::Show(int amount) {
  if (!label) return;
  // Formatted in place: a frame tick of a running battle does not reach the heap.
  char text[16];
  std::snprintf(text, sizeof text, "%d", amount);
  if (label->text != text) label->text = text;
}
