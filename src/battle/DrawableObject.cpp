#include "battle/DrawableObject.h"

#include "battle/GameManager.h"
#include "engine/Input.h"
#include "engine/render/PolylineRenderer.h"

#include <algorithm>

void DrawableObject::OnFirstFrame() {
  if (!_draw) return;
  if (auto* line = _draw->Owner().GetComponent<engine::PolylineRenderer>()) {
    // A cap of 10 and a step of 3 reserve 34 points, a few more than the 30 at which drags stop
    // adding.
    const auto longest = (GameManager::NumberMax() + 1) * std::max(drawingVariator, 1) + 1;
    line->points.reserve(static_cast<std::size_t>(std::max(longest, 0)));
  }
}

void DrawableObject::OnDown() { OnDownAt(engine::Input::PointerPosition()); }

void DrawableObject::OnDrag() { OnDragAt(engine::Input::PointerPosition()); }

void DrawableObject::OnDownAt(glm::vec2 screenPoint) {
  GameManager* battle = GameManager::instance.Get();
  if (battle == nullptr || !_draw || !_draw->_line) return;
  if (!battle->players.empty()) {  // the last batch is still being placed
    if (refusedTrace) refusedTrace->Begin(screenPoint);
    return;
  }
  battle->PlayerPositions.clear();
  _draw->_line->SetPointCount(0);
  // The touch point itself always counts, whatever the step between soldiers.
  _draw->DrawLineAt(1, screenPoint);
  canDraw = true;
  canUp = true;
}

void DrawableObject::OnDragAt(glm::vec2 screenPoint) {
  if (!canDraw) {
    if (refusedTrace) refusedTrace->Follow(screenPoint);
    return;
  }
  if (!_draw || !_draw->_line) return;
  if (_draw->_line->PointCount() / drawingVariator < GameManager::NumberMax()) {
    _draw->DrawLineAt(drawingVariator, screenPoint);
  } else {
    canUp = true;
    OnUp();
  }
}

void DrawableObject::OnUp() {
  GameManager* battle = GameManager::instance.Get();
  if (!canUp) {
    if (refusedTrace) refusedTrace->Release();
    return;
  }
  if (battle == nullptr) return;
  canDraw = false;
  canUp = false;
  battle->SetPlayer();
}

void DrawableObject::OnFrame() {
  const GameManager* battle = GameManager::instance.Get();
  if (!timeSlider || battle == nullptr) return;
  timeSlider->value = static_cast<float>(battle->PlayerPositions.size()) /
                      static_cast<float>(GameManager::NumberMax());
}

void DrawableObject::ListenTo(engine::PointerEventTrigger& trigger) {
  using Event = const engine::PointerEvent&;
  trigger.onDown.push_back(engine::Bind<Event>(
      *this, [](DrawableObject& d, Event e) { d.OnDownAt(e.position); }, "DrawableObject.OnDown"));
  trigger.onDrag.push_back(engine::Bind<Event>(
      *this, [](DrawableObject& d, Event e) { d.OnDragAt(e.position); }, "DrawableObject.OnDrag"));
  trigger.onUp.push_back(engine::Bind<Event>(
      *this, [](DrawableObject& d, Event) { d.OnUp(); }, "DrawableObject.OnUp"));
}
