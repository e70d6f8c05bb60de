// A battle with card pauses: the catalogue reader on a catalogue the test writes, the enemy
// director with its wave counter, win screen and card screen (three cards in a canvas, each laid
// out as the screen expects: background, icon holder, two decorations, two star rows, description),
// one icon template per type, the gate templates and spawn points, and one long route for the
// waves.
#pragma once

#include "battle/BattleFixture.h"
#include "cards/AbilityReader.h"
#include "cards/ReplaceTemplates.h"
#include "content/TrackPieces.h"
#include "enemy/EnemyDraw.h"
#include "engine/Resources.h"
#include "engine/RoutePath.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cards_test {

// Two dealable abilities beside "surprise" are the fewest a deal needs; these have options on
// both sides of every star bound, and options no deal may use (stars 6 and -1).
inline const char* const kCatalogue = R"({"abilities": [
  {"type": "gate", "gameObjectId": "icons/gate", "backgroundId": "backs/gate", "options": [
    {"description": "gate 0", "value": 2, "star": 0}, {"description": "gate 3", "value": 3, "star": 3},
    {"description": "gate 4", "value": 4, "star": 4}, {"description": "gate 5", "value": 5, "star": 5},
    {"description": "gate 6", "value": 6, "star": 6}, {"description": "gate -1", "value": 7, "star": -1}]},
  {"type": "boot", "gameObjectId": "icons/boot", "backgroundId": "backs/boot", "options": [
    {"description": "boot 2", "value": 0.5, "star": 2}, {"description": "boot 5", "value": 1, "star": 5}]},
  {"type": "life", "gameObjectId": "icons/life", "backgroundId": "backs/life", "options": [
    {"description": "life 1", "value": 0.2, "star": 1}, {"description": "life 4", "value": 0.4, "star": 4}]},
  {"type": "surprise", "gameObjectId": "icons/surprise", "backgroundId": "backs/surprise", "options": [
    {"description": "surprise 5", "value": 0, "star": 5}, {"description": "surprise 2", "value": 0, "star": 2}]},
  {"type": "-wave", "gameObjectId": "icons/-wave", "backgroundId": "backs/bad", "options": [
    {"description": "waves", "value": 0.5, "star": 1}]},
  {"type": "-gate", "gameObjectId": "icons/-gate", "backgroundId": "backs/bad", "options": [
    {"description": "bad gate", "value": -3, "star": 2}]}
]})";

inline const char* const kTypes[] = {"gate",  "boot",  "life",  "surprise",
                                     "-wave", "-gate", "arrow", "coin"};

class CardFixture : public battle_test::BattleFixture {
 protected:
  static constexpr int kCards = 3;
  static constexpr float kWavePause = 100.0f;
  static constexpr float kCardColumns[kCards] = {0.2f, 0.5f, 0.8f};
  // Where each card is on screen (the view is 540 x 960 pixels for a 1080 x 1920 canvas).
  static glm::vec2 CardPixel(int card) { return {kCardColumns[card] * 540.0f, 480.0f}; }

  int level = 3;  // the stored level the battle is set up for
  // Whatever a test adds to the scene after the card pause's own pieces.
  std::function<void(engine::Scene&)> buildAfterCards;

  std::filesystem::path CatalogueFile() { return DataDir() / "shipped" / AbilityReader::kFileName; }

  // Writes the catalogue the reader will find (none without one), then starts the battle.
  void StartWithCatalogue(std::optional<std::string> catalogue = std::string(kCatalogue)) {
    const std::filesystem::path folder = CatalogueFile().parent_path();
    std::filesystem::create_directories(folder);
    if (catalogue) {
      std::ofstream(CatalogueFile()) << *catalogue;
    } else {
      std::filesystem::remove(CatalogueFile());
    }
    if (shippedDataFolder.empty()) shippedDataFolder = folder;
    buildMore = [this](engine::Scene& scene) { BuildCardPause(scene); };
    StartBattle();
  }

  EnemyDraw& Director() { return *director_; }
  ReplaceTemplates& Presenter() { return *presenter_; }
  AbilityReader& Reader() { return *reader_; }
  engine::SceneObject& Card(int i) { return *Presenter().cards[static_cast<std::size_t>(i)]; }
  engine::SceneObject& IconHolder(int i) { return *Card(i).Child(ReplaceTemplates::kIconHolder); }
  engine::SceneObject& ControlsPanel() { return *controls_; }
  engine::SceneObject& WinScreen() { return *winScreen_; }
  bool ScreenShown() { return Director().AbilitiesScreen->ActiveSelf(); }
  float CardAngle(int i) { return Card(i).GetComponent<engine::UIRect>()->rotationY; }

  static bool TriggerEnabled(engine::SceneObject& card) {
    return card.GetComponent<engine::PointerEventTrigger>()->IsEnabled();
  }
  static int StarsShown(engine::SceneObject& card, std::size_t row) {
    int shown = 0;
    engine::SceneObject& marks = *card.Child(row);
    for (std::size_t i = 0; i < marks.ChildCount(); ++i) shown += marks.Child(i)->ActiveSelf();
    return shown;
  }
  std::string Type(int card) { return Presenter().selectedAbilities[card]->type; }
  const AbilityOption& Option(int card) { return *Presenter().selectedOptions[card]; }

  // The dealt card of this type, or -1.
  int CardOfType(const std::string& type) {
    for (int i = 0; i < static_cast<int>(Presenter().selectedAbilities.size()); ++i) {
      if (Type(i) == type) return i;
    }
    return -1;
  }

  // A tap on the card, run as pointer input: a press in the next frame and a release in the one
  // after. Returns the frame of the release, which picks the card.
  long Tap(int card) {
    const glm::vec2 at = CardPixel(card);
    const std::string point = "[" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]";
    const long press = Frame() + 1;
    Play("[{\"frame\": " + std::to_string(press) + ", \"down\": " + point +
         "}, {\"frame\": " + std::to_string(press + 1) + ", \"up\": " + point + "}]");
    Tick(2);
    return press + 1;
  }

  // Runs frames (kTick real seconds each) until `frame` has run.
  void TickTo(long frame) { Tick(static_cast<int>(frame - Frame())); }
  static constexpr long FramesIn(double seconds) {
    return static_cast<long>(seconds / kTick + 0.5);
  }

 private:
  engine::SceneObject& CardObject(engine::SceneObject& row, int place,
                                  const engine::AnimationClipHandle& clip) {
    engine::SceneObject& card = row.AddChild(std::to_string(place));
    auto& rect = card.AddComponent<engine::UIRect>();
    rect.anchor = {kCardColumns[place], 0.5f};
    rect.size = {300.0f, 500.0f};
    card.AddChild("Background").AddComponent<engine::Image>();
    card.AddChild("IconHolder").AddChild("Frame");
    card.AddChild("Decoration");
    card.AddChild("Decoration");
    for (const char* rowName : {"Stars", "BadStars"}) {
      engine::SceneObject& stars = card.AddChild(rowName);
      for (int mark = 0; mark < 5; ++mark) stars.AddChild("Star").SetActive(false);
    }
    card.AddChild("Description").AddComponent<engine::TextLabel>();
    card.AddComponent<engine::PointerEventTrigger>().onClick.push_back(
        engine::Bind<const engine::PointerEvent&>(*director_, &EnemyDraw::NoWaitNeeded,
                                                  "EnemyDraw.NoWaitNeeded"));
    auto& animation = card.AddComponent<engine::AnimationPlayer>();
    animation.clip = clip;
    animation.useRealTime = true;
    animation.SetEnabled(false);
    card.AddComponent<engine::SoundSource>().clip = std::make_shared<engine::SoundClip>();
    return card;
  }

  void BuildCardPause(engine::Scene& scene) {
    engine::Prefs().SetInt("Levels", level);
    for (const char* type : kTypes) {
      engine::SceneObject& icon = scene.CreateTemplate(std::string("Icon ") + type);
      engine::GetResources().AddTemplate(std::string("icons/") + type, icon);
    }
    Battle().gate = content::GateTemplate(scene, true);
    Battle().badGate = content::GateTemplate(scene, false);
    for (float z : {5.0f, 10.0f, 15.0f}) {
      engine::SceneObject& point = scene.CreateObject("GateSpawnPoint");
      point.localPosition = {0.0f, 0.0f, z};
      Battle().gatesSpawner.push_back(point);
    }
    auto& route = scene.CreateObject("Route").AddComponent<engine::RoutePath>();
    route.controlPoints = {{-5, 2, 30}, {-2, 2, 30}, {2, 2, 30}, {5, 2, 30}};
    Battle().paths.push_back(route);

    reader_ = scene.CreateObject("AbilityReader").AddComponent<AbilityReader>();
    Battle().abilityReader = reader_;

    controls_ = scene.CreateObject("DrawingControls");
    engine::SceneObject& director = scene.CreateObject("EnemyDraw");
    director.AddComponent<engine::PolylineRenderer>();
    director_ = director.AddComponent<EnemyDraw>();
    director_->drawFrequency = kWavePause;
    director_->UISlider = controls_;
    director_->textWaves = director.AddComponent<engine::TextLabel>();
    winScreen_ = scene.CreateObject("WinScreen");
    winScreen_->SetActive(false);
    director_->EndScreen = winScreen_;

    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = 0.5f;
    clip->Track("", engine::AnimatedProperty::RectPosition)
        .Key(0.0f, glm::vec2(0.0f))
        .Key(0.5f, glm::vec2(0.0f, -50.0f));

    engine::SceneObject& canvas = scene.CreateObject("CardCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& screen = canvas.AddChild("AbilitiesScreen");
    auto& screenRect = screen.AddComponent<engine::UIRect>();
    screenRect.size = glm::vec2(0.0f);
    screenRect.stretch = glm::vec2(1.0f);
    screenRect.blocksPointer = true;
    presenter_ = screen.AddComponent<ReplaceTemplates>();
    engine::SceneObject& content = screen.AddChild("Content");
    auto& contentRect = content.AddComponent<engine::UIRect>();
    contentRect.size = glm::vec2(0.0f);
    contentRect.stretch = glm::vec2(1.0f);
    content.SetActive(false);
    presenter_->content = content;
    for (int place = 0; place < kCards; ++place) {
      presenter_->cards.push_back(CardObject(content, place, clip));
    }
    screen.SetActive(false);
    director_->AbilitiesScreen = screen;
    if (buildAfterCards) buildAfterCards(scene);
  }

  engine::Ref<EnemyDraw> director_;
  engine::Ref<ReplaceTemplates> presenter_;
  engine::Ref<AbilityReader> reader_;
  engine::Ref<engine::SceneObject> controls_;
  engine::Ref<engine::SceneObject> winScreen_;
};

}  // namespace cards_test
