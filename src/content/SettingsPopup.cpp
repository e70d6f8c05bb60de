/*
 * Puts the settings sheet on a canvas of its own and wires its three buttons to components outside
 * the sheet. The sound switch drives a SoundSettings on a separate scene object, while the
 * frame-rate and close buttons call the components passed in. Nothing here reads or stores a
 * setting; the click handlers leave that to those components. The tree is built active and
 * switched off as the last step.
 */
#include "content/SettingsPopup.h"

#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sprites.h"
#include "meta/SoundSettings.h"

namespace content {
namespace {

constexpr int kPopupSortOrder = 10;  // above every page
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.05f, 0.55f};
constexpr glm::vec4 kSheet{0.12f, 0.16f, 0.34f, 0.96f};
constexpr glm::vec4 kSwitch{0.25f, 0.55f, 0.95f, 1.0f};
constexpr glm::vec4 kCloseRed{0.9f, 0.3f, 0.25f, 1.0f};
constexpr glm::vec2 kSheetSize{860, 960};
constexpr glm::vec2 kSwitchSize{620, 170};
constexpr float kSpeakerSize = 120.0f;

}  // namespace

engine::SceneObject& SettingsPopup(engine::Scene& scene, ChangeScene& navigation,
                                   FrameRateSwitch& frameRate) {
  engine::SceneObject& canvas = ui::Canvas(scene, "PopupCanvas", kPopupSortOrder);
  // The page below stays out of reach while the pop-up is open.
  engine::SceneObject& popup = ui::Dim(canvas, "SettingsPopup", kDim).Owner();

  engine::SceneObject& sheet =
      ui::Panel(
          popup, "Sheet", {{0.5f, 0.5f}, kSheetSize},
          procedural::RoundedRect(256, 224, 36, kSheet, procedural::Border{4, look::kPanelBorder}))
          .Owner();
  ui::Label(sheet, "Title", "SETTINGS", {{0.5f, 0.87f}, {800, 140}}, look::kButtonTextSize,
            look::kGold);

  engine::Button& toggle =
      ui::CaptionButton(sheet, "SoundButton", "", {{0.5f, 0.64f}, kSwitchSize}, kSwitch);
  // CaptionButton returns the button and not its label, so the label is reached as child 0.
  // Another child order there would break this lookup and the same one for the frame-rate button.
  engine::TextLabel& caption = *toggle.Owner().Child(0)->GetComponent<engine::TextLabel>();
  // Shifts the caption right to make room for the speaker, whose centre is 0.15 * 620 = 93 units
  // from the switch's left edge; at 120 wide it spans 33 to 153.
  caption.Owner().GetComponent<engine::UIRect>()->position = {70.0f, 0.0f};
  caption.fontSize = look::kLabelSize;
  const ui::Place speakerPlace{{0.15f, 0.5f}, glm::vec2(kSpeakerSize)};
  engine::SceneObject& on =
      ui::Panel(toggle.Owner(), "SoundOnIcon", speakerPlace, procedural::Speaker(128)).Owner();
  engine::SceneObject& off = ui::Panel(toggle.Owner(), "SoundOffIcon", speakerPlace,
                                       procedural::Speaker(128, procedural::kIconWhite, false))
                                 .Owner();
  // A child of the "off" icon, so it appears and disappears with it.
  ui::Panel(off, "Cross", {{0.75f, 0.5f}, glm::vec2(kSpeakerSize * 0.5f)}, procedural::Cross(64));

  // The switch is worked by a component outside the pop-up, which applies the stored choice as
  // soon as the menu starts.
  auto& sound = scene.CreateObject("SoundSettings").AddComponent<SoundSettings>();
  // Both icons occupy the same place and are active at this point, so it is up to SoundSettings to
  // leave one showing.
  sound.onLook = on;
  sound.offLook = off;
  sound.caption = caption;
  toggle.onClick.push_back(engine::Bind(
      sound, [](SoundSettings& settings) { settings.ToggleSound(); },
      "SoundSettings.ToggleSound()"));

  engine::Button& fps =
      ui::CaptionButton(sheet, "FrameRateButton", "", {{0.5f, 0.4f}, kSwitchSize}, kSwitch);
  frameRate.caption = *fps.Owner().Child(0)->GetComponent<engine::TextLabel>();
  frameRate.caption->fontSize = look::kLabelSize;
  fps.onClick.push_back(engine::Bind(
      frameRate, [](FrameRateSwitch& shown) { shown.ToggleShown(); },
      "FrameRateSwitch.ToggleShown()"));

  engine::Button& close =
      ui::CaptionButton(sheet, "CloseButton", "CLOSE", {{0.5f, 0.14f}, {420, 150}}, kCloseRed);
  close.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.LeavePopUpUI(); },
      "ChangeScene.LeavePopUpUI()"));

  // Only the dimmed root is switched off, not its canvas, so the caller shows the pop-up by
  // activating the returned object.
  popup.SetActive(false);
  return popup;
}

}  // namespace content
