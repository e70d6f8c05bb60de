#include "content/SettingsPopup.h"

#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sprites.h"
#include "meta/SoundSettings.h"

namespace content {
namespace {

constexpr glm::vec4 kSwitch{0.25f, 0.55f, 0.95f, 1.0f};
constexpr glm::vec2 kSheetSize{860, 960};
constexpr glm::vec2 kSwitchSize{620, 130};
constexpr float kSpeakerSize = 120.0f;
constexpr float kCaptionShift = 70.0f;  // the caption's move to the right of the speaker
// Heights of the switches on the sheet, top first: sound, music, vibration, frame rate.
constexpr float kSwitchRows[] = {0.72f, 0.57f, 0.42f, 0.27f};
constexpr float kCloseRow = 0.1f;

// The switch on row `row` of kSwitchRows; its caption is set by the component that works it.
engine::Button& Switch(engine::SceneObject& sheet, const char* name, int row) {
  return ui::CaptionButton(sheet, name, "", {{0.5f, kSwitchRows[row]}, kSwitchSize}, kSwitch);
}

engine::TextLabel& SwitchCaption(engine::Button& button) {
  engine::TextLabel& caption = *button.Owner().Child(0)->GetComponent<engine::TextLabel>();
  caption.fontSize = look::kLabelSize;
  return caption;
}

}  // namespace

engine::SceneObject& SettingsPopup(engine::Scene& scene, ChangeScene& navigation,
                                   FrameRateSwitch& frameRate) {
  engine::SceneObject& canvas = ui::Canvas(scene, "PopupCanvas", look::kPopupSortOrder);
  // The page below stays out of reach while the pop-up is open.
  engine::SceneObject& popup = ui::Dim(canvas, "SettingsPopup", look::kPopupDim).Owner();

  engine::SceneObject& sheet = ui::PopupSheet(popup, kSheetSize, "SETTINGS");

  engine::Button& toggle = Switch(sheet, "SoundButton", 0);
  engine::TextLabel& caption = SwitchCaption(toggle);
  // Moved right of the speaker, and narrowed as much, so that it keeps its margin on the right.
  engine::UIRect& captionArea = *caption.Owner().GetComponent<engine::UIRect>();
  captionArea.position = {kCaptionShift, 0.0f};
  captionArea.size.x -= 2.0f * kCaptionShift;
  const ui::Place speakerPlace{{0.15f, 0.5f}, glm::vec2(kSpeakerSize)};
  engine::SceneObject& on =
      ui::Panel(toggle.Owner(), "SoundOnIcon", speakerPlace, procedural::Speaker(128)).Owner();
  engine::SceneObject& off = ui::Panel(toggle.Owner(), "SoundOffIcon", speakerPlace,
                                       procedural::Speaker(128, procedural::kIconWhite, false))
                                 .Owner();
  ui::Panel(off, "Cross", {{0.75f, 0.5f}, glm::vec2(kSpeakerSize * 0.5f)}, procedural::Cross(64));

  // The switch is worked by a component outside the pop-up, which applies the stored choice as
  // soon as the menu starts.
  auto& sound = scene.CreateObject("SoundSettings").AddComponent<SoundSettings>();
  sound.onLook = on;
  sound.offLook = off;
  sound.caption = caption;
  toggle.onClick.push_back(engine::Bind(
      sound, [](SoundSettings& settings) { settings.ToggleSound(); },
      "SoundSettings.ToggleSound()"));

  engine::Button& music = Switch(sheet, "MusicButton", 1);
  sound.musicCaption = SwitchCaption(music);
  music.onClick.push_back(engine::Bind(
      sound, [](SoundSettings& settings) { settings.ToggleMusic(); },
      "SoundSettings.ToggleMusic()"));

  engine::Button& vibration = Switch(sheet, "VibrationButton", 2);
  sound.vibrationCaption = SwitchCaption(vibration);
  vibration.onClick.push_back(engine::Bind(
      sound, [](SoundSettings& settings) { settings.ToggleVibration(); },
      "SoundSettings.ToggleVibration()"));

  engine::Button& fps = Switch(sheet, "FrameRateButton", 3);
  frameRate.caption = SwitchCaption(fps);
  fps.onClick.push_back(engine::Bind(
      frameRate, [](FrameRateSwitch& shown) { shown.ToggleShown(); },
      "FrameRateSwitch.ToggleShown()"));

  engine::Button& close = ui::CaptionButton(sheet, "CloseButton", "CLOSE",
                                            {{0.5f, kCloseRow}, {420, 130}}, look::kButtonRed);
  close.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.LeavePopUpUI(); },
      "ChangeScene.LeavePopUpUI()"));

  popup.SetActive(false);
  return popup;
}

}  // namespace content
