#include "bot/Autoplay.h"

#include "battle/DrawableObject.h"
#include "battle/GameManager.h"
#include "bot/CardChoice.h"
#include "bot/LineArea.h"
#include "cards/ReplaceTemplates.h"
#include "enemy/EnemyDraw.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UILayout.h"
#include "meta/ProgressKeys.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string_view>

namespace {

// Buttons that go on, as a player looks for them: after a win, after a loss, in the menu.
constexpr std::string_view kGoOnButtons[] = {"NextButton", "RetryButton", "PlayButton"};

// Real seconds from a button or card coming into sight to the press: a person looks first, and
// a press in the very frame a screen opens would land on whatever it is still animating in.
constexpr double kReactionSec = 0.4;
// Real seconds between two looks at the game while the finger is up, and after a release. Each
// look walks the whole scene, which would cost more than the rest of a frame if done every frame.
constexpr double kLookSec = 0.1;

constexpr float kLineZStep = 1.0f;  // how far a line moves up the track when it does not fit
constexpr float kUrgentZ = 16.0f;   // an enemy nearer than this is not left to wait
// The first level's opening line, its first touch: across the middle of the player's half.
constexpr float kFirstTouchZ = 10.0f;
constexpr float kFirstTouchHalfWidth = 4.0f;

// A person: the real seconds from a line being needed to the press, give or take the jitter; the
// finger's speed in view heights a second, which sweeps a full line in about 0.4 s; and how far
// off the aim is, in soldier widths (the spread of a triangle, about one width either way).
constexpr double kNoviceReactionSec = 0.4;
constexpr double kNoviceReactionJitterSec = 0.1;
constexpr float kNoviceSpeed = 0.55f;
constexpr float kNoviceAimSpread = 2.5f;

int ButtonRank(std::string_view name) {
  const auto* button = std::find(std::begin(kGoOnButtons), std::end(kGoOnButtons), name);
  return static_cast<int>(button - std::begin(kGoOnButtons));
}

void Press(engine::PointerState& pointer, glm::vec2 pixel) {
  pointer.position = pixel;
  pointer.down = true;
  pointer.held = true;
  pointer.touchCount = 1;
}

void Release(engine::PointerState& pointer, glm::vec2 pixel) {
  pointer.position = pixel;
  pointer.up = true;
  pointer.held = false;
  pointer.touchCount = 0;
}

}  // namespace

// The expert draws nothing at random, so it leaves the game's random sequence as it finds it.
Autoplay::Autoplay(engine::Engine& engine, BotSkill skill)
    : engine_(engine),
      stroke_(engine),
      skill_(skill),
      random_(skill == BotSkill::novice
                  ? static_cast<std::uint32_t>(engine::Random::Range(0, INT_MAX))
                  : 0u) {}

void Autoplay::Drive(engine::PointerState& pointer) {
  pointer.BeginFrame();
  if (!stroking_ && engine_.GetClock().realTime - lastLook_ >= kLookSec) {
    lastLook_ = engine_.GetClock().realTime;
    Look();
    Decide();
  }
  if (stroking_) Step(pointer);
}

// The press, then the finger moves on along the chain, the expert one link a frame and the
// novice at its own speed; it lets go a frame after reaching the end, where it stands. A person
// lifts the finger when a card screen comes up.
void Autoplay::Step(engine::PointerState& pointer) {
  const std::vector<glm::vec2>& points = stroke_.Points();
  if (strokeFrame_ == 0) {
    Press(pointer, points.front());
    ++strokeFrame_;
    return;
  }
  const auto last = static_cast<float>(points.size() - 1);
  const float reached = static_cast<float>(strokeFrame_ - 1) * linksPerFrame_;
  if (reached >= last || CardScreenShows()) {
    Release(pointer, stroke_.Along(std::min(reached, last)));
    stroking_ = false;
    lastLook_ = engine_.GetClock().realTime;
    return;
  }
  pointer.position =
      stroke_.Along(std::min(static_cast<float>(strokeFrame_) * linksPerFrame_, last));
  ++strokeFrame_;
}

bool Autoplay::CardScreenShows() const {
  const EnemyDraw* director = director_.Get();
  return director != nullptr && director->AbilitiesScreen &&
         director->AbilitiesScreen->ActiveInScene();
}

void Autoplay::StartStroke() {
  stroking_ = true;
  strokeFrame_ = 0;
  noticed_ = {};
  lineWantedSince_ = -1.0;
  const engine::Clock& clock = engine_.GetClock();
  const float frame = clock.realDeltaTime > 0.0f ? clock.realDeltaTime : 1.0f / 60.0f;
  linksPerFrame_ =
      skill_ == BotSkill::novice ? kNoviceSpeed * frame / engine::PointerEvents::kDragStep : 1.0f;
}

void Autoplay::Decide() {
  lineWanted_ = false;
  if (!PressButtonToGoOn() && !PickCard()) DrawLineIfWorthIt();
  if (!lineWanted_) lineWantedSince_ = -1.0;
}

// The expert draws a line as soon as it is worth it; a person takes a moment to see that it is.
bool Autoplay::ReactedToLineWanted() {
  lineWanted_ = true;
  const double now = engine_.GetClock().realTime;
  if (lineWantedSince_ < 0.0) {
    lineWantedSince_ = now;
    lineReactionSec_ = skill_ == BotSkill::novice
                           ? kNoviceReactionSec + random_.Uniform(-kNoviceReactionJitterSec,
                                                                  kNoviceReactionJitterSec)
                           : 0.0;
  }
  return now - lineWantedSince_ >= lineReactionSec_;
}

// The same error for every soldier of a stroke: a person misplaces the whole line.
glm::vec2 Autoplay::AimError() {
  if (skill_ != BotSkill::novice) return glm::vec2(0.0f);
  const float width = 2.0f * SoldierReach(GameManager::instance.Get());
  const float spread = kNoviceAimSpread * width * 0.5f;
  const float x = random_.Uniform(-spread, spread) + random_.Uniform(-spread, spread);
  const float z = random_.Uniform(-spread, spread) + random_.Uniform(-spread, spread);
  return {x, z};
}

bool Autoplay::Noticed(const engine::Object& thing) {
  const double now = engine_.GetClock().realTime;
  if (thing.GetHandle() != noticed_) {
    noticed_ = thing.GetHandle();
    noticedAt_ = now;
  }
  return now - noticedAt_ >= kReactionSec;
}

// The screen's layout is only looked at for the press itself: building it is the costly part.
void Autoplay::PressWhenNoticed(const engine::SceneObject& thing) {
  glm::vec2 centre;
  if (!Noticed(thing) || !CentreOnScreen(thing, centre)) return;
  stroke_.PressOnly(centre);
  StartStroke();
}

// The layout is built afresh: the one kept from the last frame may name objects that a scene
// load has destroyed since.
bool Autoplay::CentreOnScreen(const engine::SceneObject& object, glm::vec2& pixel) {
  engine::UILayout& layout = engine_.Layout();
  layout.Build(engine_.GetWorld());
  for (const engine::UIElement& element : layout.Elements()) {
    if (element.object != &object) continue;
    const glm::vec2 canvasPoint =
        glm::vec2(element.toCanvas * glm::vec3(element.size * 0.5f, 1.0f));
    // A card turned edge-on cannot be hit, not even in its middle.
    if (!element.Contains(canvasPoint)) return false;
    const engine::Viewport& viewport = engine_.GetViewport();
    pixel = canvasPoint * viewport.CanvasScale();
    return pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x <= viewport.size.x &&
           pixel.y <= viewport.size.y;
  }
  return false;
}

bool Autoplay::PressButtonToGoOn() {
  const engine::SceneObject* button = goOnButton_.Get();
  if (button == nullptr) return false;
  PressWhenNoticed(*button);
  return true;
}

// One walk over the scene for everything that comes and goes: the buttons on screen, the bosses,
// and the battle's director and drawing surface once a battle is loaded.
void Autoplay::Look() {
  goOnButton_ = nullptr;
  aim_.ForgetTrack();
  int buttonRank = static_cast<int>(std::size(kGoOnButtons));
  const bool findDirector = !director_;
  const bool findSurface = !surface_;
  engine_.GetWorld().ForEachActiveObject([&](engine::SceneObject& object) {
    if (const int rank = ButtonRank(object.name); rank < buttonRank) {
      const auto* button = object.GetComponent<engine::Button>();
      if (button != nullptr && button->IsLive() && button->interactable) {
        goOnButton_ = object;
        buttonRank = rank;
      }
    }
    aim_.See(object, skill_ == BotSkill::expert);
    if (findDirector && !director_) {
      if (auto* director = object.GetComponent<EnemyDraw>(); director && director->IsLive()) {
        director_ = director;
      }
    }
    if (findSurface && !surface_) {
      if (auto* surface = object.GetComponent<DrawableObject>(); surface && surface->IsLive()) {
        surface_ = surface;
      }
    }
  });
  if (!camera_ || !camera_->IsLive()) camera_ = engine::Camera::Main();
}

// While the card screen shows, nothing else is pressed: after the pick the cards stay on screen,
// unclickable, until the battle resumes.
bool Autoplay::PickCard() {
  EnemyDraw* director = director_.Get();
  if (director == nullptr || !director->AbilitiesScreen ||
      !director->AbilitiesScreen->ActiveInScene()) {
    return false;
  }
  const auto* presenter = director->AbilitiesScreen->GetComponent<ReplaceTemplates>();
  if (presenter == nullptr) return true;
  if (const engine::SceneObject* card = ChooseCard(*presenter, skill_, noticed_, random_)) {
    PressWhenNoticed(*card);
  }
  return true;
}

// The first level waits for the player's first touch before its waves.
bool Autoplay::AwaitsFirstTouch(const EnemyDraw* director) const {
  return director != nullptr && director->wave == 0 && !director->haveToWait &&
         progress::kLevel.ReadFrom(engine_.Prefs()) == 1;
}

// How long the targets walk on before the planned line's soldiers run: while the line is drawn,
// one link a frame (a person a little faster), and while its soldiers are placed one by one.
float Autoplay::SecondsToRun(const GameManager& battle) const {
  const engine::Clock& clock = engine_.GetClock();
  const float frame = clock.deltaTime > 0.0f ? clock.deltaTime : clock.realDeltaTime;
  const std::vector<int>& soldierPoints = stroke_.SoldierPoints();
  const float drawing =
      static_cast<float>(soldierPoints.empty() ? 0 : soldierPoints.back()) * frame;
  const float placing = static_cast<float>(soldierPoints.size()) * battle.waitSec;
  return drawing + placing;
}

void Autoplay::DrawLineIfWorthIt() {
  GameManager* battle = GameManager::instance.Get();
  DrawableObject* surface = surface_.Get();
  if (battle == nullptr || surface == nullptr) return;
  // The game takes no new line while the last batch is being placed, and none matters once the
  // battle is frozen or over.
  if (battle->isOver || engine_.GetClock().timeScale == 0.0f || !battle->players.empty() ||
      CardScreenShows()) {
    return;
  }
  const EnemyDraw* director = director_.Get();
  if (director != nullptr && director->EndScreen && director->EndScreen->ActiveInScene()) return;
  const engine::Camera* camera = camera_.Get();
  if (camera == nullptr) return;

  stroke_.CountSoldierPoints(
      GameManager::NumberMax(), std::max(surface->drawingVariator, 1),
      stroke_.LinksBetween(-line_area::kHalfWidth, line_area::kLowestZ, *camera));
  if (AwaitsFirstTouch(director)) {
    if (!Noticed(*director)) return;
    engine_.Layout().Build(engine_.GetWorld());
    stroke_.PlanAcross(kFirstTouchZ, kFirstTouchHalfWidth, *camera);
    if (stroke_.Fits(*camera, *surface)) StartStroke();
    return;
  }
  if (stroke_.SoldierPoints().empty()) return;
  aim_.SetSecondsToRun(SecondsToRun(*battle));
  aim_.SeeTargets(*battle);
  // A wave still being placed is waited for, so that one line meets all of it, unless an enemy
  // already on the track is coming near.
  if (!aim_.HasTargets() || (!battle->enemies.empty() && aim_.NearestTargetZ() > kUrgentZ)) {
    return;
  }
  aim_.SeeSoldiers(*battle);
  const int demand = aim_.Demand();
  const int soldiers = static_cast<int>(stroke_.SoldierPoints().size());
  // A new line takes the soldiers still on the track off it, so it is only drawn when it would
  // meet more of the enemy than they will.
  const int covered = aim_.TargetsCovered();
  if (covered >= std::min(soldiers, demand) || !ReactedToLineWanted()) return;

  aim_.ShareSoldiers(soldiers);
  float z = aim_.HighestLineMeetingAll();
  aim_.ShapeColumns();
  // The columns' far ends stay on the drawing surface.
  const float highest = std::max(
      line_area::kHighestZ - StrokePlan::kColumnStep * static_cast<float>(aim_.TallestColumn() - 1),
      line_area::kLowestZ);
  engine_.Layout().Build(engine_.GetWorld());
  const glm::vec2 aimError = AimError();
  // Of the lines that fit, the one whose soldiers run through the most good gates and the fewest
  // bad ones and walls on their way; the nearest of equals.
  const float reach = SoldierReach(battle);
  float best = highest + 1.0f;
  int bestScore = 0;
  for (z = std::clamp(z, line_area::kLowestZ, highest); z <= highest; z += kLineZStep) {
    // A line that would not meet more than the soldiers on the track is not worth their loss.
    if (!PlanWithSpentSoldiers(z, aimError, soldiers, demand, *camera, *surface, covered)) continue;
    const int score = aim_.LineScore(z, reach);
    if (best > highest || score > bestScore) {
      best = z;
      bestScore = score;
    }
  }
  if (best <= highest &&
      PlanWithSpentSoldiers(best, aimError, soldiers, demand, *camera, *surface, covered)) {
    StartStroke();
  }
}

// Whether a line at `z` fits and meets more targets than `covered`. Soldiers spent between
// far-apart columns leave the last slots empty; while some targets have more soldiers than they
// take, those spares go first, so that every target keeps its own.
bool Autoplay::PlanWithSpentSoldiers(float z, glm::vec2 aimError, int soldiers, int demand,
                                     const engine::Camera& camera, const DrawableObject& surface,
                                     int covered) {
  const int fewest = std::min(soldiers, demand);
  int shared = soldiers;
  aim_.ShareSoldiers(shared);
  aim_.ShapeColumns();
  int placed = 0;
  while (stroke_.PlanThrough(aim_.Columns(), z, aimError, camera, surface, placed)) {
    if (placed >= shared || shared <= fewest) return std::min(placed, fewest) > covered;
    shared = std::max(fewest, placed);
    aim_.ShareSoldiers(shared);
    aim_.ShapeColumns();
  }
  return false;
}
