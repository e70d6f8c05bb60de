// Builders for the UI pieces the scenes share: a canvas, panels, labels, buttons, a balance with
// its icon, the frame-rate label. A scene builder reads like a description of its screen.
#pragma once

#include "content/Look.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "meta/FrameRateSwitch.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace content::ui {

// Where an element sits in its parent: `anchor` is a point of the parent (0..1), the element's
// centre goes there, offset by `offset` canvas units.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 size{100.0f};
  glm::vec2 offset{0.0f};
};

engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
engine::UIRect& Rect(engine::SceneObject& object, const Place& place);
// A rectangle that fills its parent; one that blocks the pointer keeps presses from what is behind.
engine::UIRect& Fill(engine::SceneObject& object, bool blocksPointer = false);
// A plain colour over the whole of its parent that takes every press on it: the backdrop of a
// screen or pop-up shown over the game.
engine::Image& Dim(engine::SceneObject& parent, const std::string& name, glm::vec4 colour);
engine::Image& Panel(engine::SceneObject& parent, const std::string& name, const Place& place,
                     engine::SpriteHandle sprite, glm::vec4 color = glm::vec4(1.0f));
engine::TextLabel& Label(engine::SceneObject& parent, const std::string& name,
                         const std::string& text, const Place& place, float fontSize,
                         glm::vec4 color = glm::vec4(1.0f));
// The caption of a button of `buttonSize`, a little above its middle, with a margin each side.
engine::TextLabel& Caption(engine::SceneObject& button, const std::string& caption,
                           glm::vec2 buttonSize, float captionSize = look::kButtonTextSize);
// The panel of a pop-up, in the middle of `popup`, with its title in gold across the top.
engine::SceneObject& PopupSheet(engine::SceneObject& popup, glm::vec2 size,
                                const std::string& title);
// A rounded button with a caption; the caller binds its clicks.
engine::Button& CaptionButton(engine::SceneObject& parent, const std::string& name,
                              const std::string& caption, const Place& place, glm::vec4 color,
                              float captionSize = look::kButtonTextSize);
// The "<" button in the top left corner of a page, named "BackButton"; the caller binds it.
engine::Button& BackButton(engine::SceneObject& page, glm::vec4 color);
// An icon with a number beside it (coins, gems); returns the number's label.
engine::TextLabel& Balance(engine::SceneObject& parent, const std::string& name,
                           engine::SpriteHandle icon, const Place& place);
engine::Slider& Bar(engine::SceneObject& parent, const std::string& name, const Place& place);
// The smoothed frame rate in the top left corner, and the switch that shows it only when asked.
FrameRateSwitch& FrameRateLabel(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace content::ui
