#include "content/Ui.h"

#include "content/Look.h"
#include "content/procedural/Sprites.h"
#include "engine/ui/Canvas.h"
#include "meta/FPSdisplay.h"

namespace content::ui {
namespace {

constexpr int kButtonSpriteWidth = 256;
constexpr int kButtonSpriteHeight = 96;
constexpr float kButtonCorner = 40.0f;
constexpr float kButtonBorder = 6.0f;
constexpr float kIconShare = 0.8f;  // of the balance's height
// A caption keeps this share of its button's width clear on each side, clear of the rounded
// corners; a longer caption shrinks rather than reach the edge.
constexpr float kCaptionMargin = 0.1f;
constexpr glm::vec4 kSheet{0.12f, 0.16f, 0.34f, 1.0f};
constexpr int kSheetSpriteWidth = 256;
constexpr float kSheetCorner = 36.0f;
constexpr float kSheetBorder = 4.0f;
constexpr float kSheetTitleInset = 30.0f;
constexpr float kSheetTitleHeight = 140.0f;
constexpr float kSheetTitleDrop = 110.0f;  // from the sheet's top to the title's middle
// The sheet's shadow: a blurred dark copy a little larger than it and dropped below it, as if
// the sheet floated over the page under a light from above.
constexpr glm::vec4 kSheetShadow{0.0f, 0.0f, 0.05f, 0.45f};
constexpr float kSheetShadowBlur = 12.0f;    // sprite pixels each side of the edge
constexpr float kSheetShadowSpread = 36.0f;  // canvas units added to each side
constexpr float kSheetShadowDrop = 22.0f;

}  // namespace

engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::SceneObject& canvas = scene.CreateObject(name);
  canvas.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  return canvas;
}

engine::UIRect& Rect(engine::SceneObject& object, const Place& place) {
  auto& rect = object.AddComponent<engine::UIRect>();
  rect.anchor = place.anchor;
  rect.size = place.size;
  rect.position = place.offset;
  return rect;
}

engine::UIRect& Fill(engine::SceneObject& object, bool blocksPointer) {
  // With a size of zero and a stretch of 1 on both axes, the rectangle takes its whole extent from
  // the parent.
  engine::UIRect& rect = Rect(object, {{0.5f, 0.5f}, glm::vec2(0.0f)});
  rect.stretch = glm::vec2(1.0f);
  rect.blocksPointer = blocksPointer;
  return rect;
}

engine::Image& Dim(engine::SceneObject& parent, const std::string& name, glm::vec4 colour) {
  engine::SceneObject& dim = parent.AddChild(name);
  Fill(dim, true);
  auto& image = dim.AddComponent<engine::Image>();
  image.color = colour;
  return image;
}

engine::Image& Panel(engine::SceneObject& parent, const std::string& name, const Place& place,
                     engine::SpriteHandle sprite, glm::vec4 color) {
  engine::SceneObject& panel = parent.AddChild(name);
  Rect(panel, place);
  auto& image = panel.AddComponent<engine::Image>();
  image.sprite = std::move(sprite);
  image.color = color;
  return image;
}

engine::TextLabel& Label(engine::SceneObject& parent, const std::string& name,
                         const std::string& text, const Place& place, float fontSize,
                         glm::vec4 color) {
  engine::SceneObject& object = parent.AddChild(name);
  Rect(object, place);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::SceneObject& PopupSheet(engine::SceneObject& popup, glm::vec2 size,
                                const std::string& title) {
  const int spriteHeight = static_cast<int>(kSheetSpriteWidth * size.y / size.x);
  // Laid before the sheet so that it is drawn under it; shown and hidden with the pop-up.
  const glm::vec2 shadowSize = size + 2.0f * kSheetShadowSpread;
  Panel(popup, "SheetShadow", {{0.5f, 0.5f}, shadowSize, {0.0f, -kSheetShadowDrop}},
        procedural::SoftRoundedRect(
            kSheetSpriteWidth, static_cast<int>(kSheetSpriteWidth * shadowSize.y / shadowSize.x),
            kSheetCorner, kSheetShadowBlur, kSheetShadow));
  engine::SceneObject& sheet =
      Panel(popup, "Sheet", {{0.5f, 0.5f}, size},
            procedural::RoundedRect(kSheetSpriteWidth, spriteHeight, kSheetCorner, kSheet,
                                    procedural::Border{kSheetBorder, look::kPanelBorder}))
          .Owner();
  Label(sheet, "Title", title,
        {{0.5f, 1.0f},
         {size.x - 2.0f * kSheetTitleInset, kSheetTitleHeight},
         {0.0f, -kSheetTitleDrop}},
        look::kButtonTextSize, look::kGold);
  return sheet;
}

engine::TextLabel& Caption(engine::SceneObject& button, const std::string& caption,
                           glm::vec2 buttonSize, float captionSize) {
  const glm::vec2 area(buttonSize.x * (1.0f - 2.0f * kCaptionMargin), buttonSize.y);
  return Label(button, "Caption", caption, {{0.5f, 0.55f}, area}, captionSize);
}

engine::Button& CaptionButton(engine::SceneObject& parent, const std::string& name,
                              const std::string& caption, const Place& place, glm::vec4 color,
                              float captionSize) {
  engine::Image& face =
      Panel(parent, name, place,
            procedural::RoundedRect(kButtonSpriteWidth, kButtonSpriteHeight, kButtonCorner, color,
                                    procedural::Border{kButtonBorder, look::kButtonBorder}));
  engine::SceneObject& button = face.Owner();
  Caption(button, caption, place.size, captionSize);
  return button.AddComponent<engine::Button>();
}

engine::Button& BackButton(engine::SceneObject& page, glm::vec4 color) {
  constexpr glm::vec2 kCorner{0.1f, 0.865f};
  constexpr glm::vec2 kSize{150.0f, 130.0f};
  return CaptionButton(page, "BackButton", "<", {kCorner, kSize}, color);
}

engine::TextLabel& Balance(engine::SceneObject& parent, const std::string& name,
                           engine::SpriteHandle icon, const Place& place) {
  engine::SceneObject& balance = parent.AddChild(name);
  Rect(balance, place);
  // In a row of 360 by 90 the icon is 72 units square, and its centre sits 36 units in, so its
  // left side lies on the row's left edge.
  const float iconSize = place.size.y * kIconShare;
  Panel(balance, "Icon", {{0.0f, 0.5f}, glm::vec2(iconSize), {iconSize * 0.5f, 0.0f}},
        std::move(icon));
  // The number gets the width the icon leaves. In the same row that is 288 units, shifted right by
  // 36, so it spans 72 to 360 and starts where the icon ends.
  engine::TextLabel& amount =
      Label(balance, "Amount", "0",
            {{0.5f, 0.5f}, {place.size.x - iconSize, place.size.y}, {iconSize * 0.5f, 0.0f}},
            look::kLabelSize, look::kGold);
  amount.align = engine::TextAlign::Left;
  return amount;
}

engine::Slider& Bar(engine::SceneObject& parent, const std::string& name, const Place& place) {
  engine::SceneObject& bar = parent.AddChild(name);
  Rect(bar, place);
  return bar.AddComponent<engine::Slider>();
}

FrameRateSwitch& FrameRateLabel(engine::Scene& scene, engine::SceneObject& canvas) {
  // The offset below places the label's centre, so 130 less half of this width leaves 10 units to
  // the canvas's left edge.
  constexpr glm::vec2 kSize{240.0f, 50.0f};
  // Below the top row of the HUD, so that it covers none of the game's own labels.
  engine::TextLabel& text = Label(canvas, "FrameRate", "", {{0.0f, 1.0f}, kSize, {130.0f, -160.0f}},
                                  look::kSmallLabelSize);
  text.align = engine::TextAlign::Left;
  text.Owner().AddComponent<FPSdisplay>().fpsText = text;
  // The switch sits on an object of its own, so turning the label's object off leaves the switch's
  // object active.
  auto& shown = scene.CreateObject("FrameRateSwitch").AddComponent<FrameRateSwitch>();
  shown.label = text.Owner();
  return shown;
}

}  // namespace content::ui
