#include "bot/Autoplay.h"

#include "battle/DrawableObject.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "battle/SoldierTags.h"
#include "cards/AbilitiesList.h"
#include "cards/ReplaceTemplates.h"
#include "enemy/EnemyDraw.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UILayout.h"
#include "meta/ProgressKeys.h"
#include "track/MultiplicatorGate.h"
#include "track/ShakeOnCollision.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {

// Buttons that go on, as a player looks for them: after a win, after a loss, in the menu.
constexpr std::string_view kGoOnButtons[] = {"NextButton", "RetryButton", "PlayButton"};
// The cards the bot likes best, first; any other card comes after these.
constexpr std::string_view kFavouriteCards[] = {ability_types::kGate, ability_types::kBoot,
                                                ability_types::kLife, ability_types::kArrow,
                                                ability_types::kCoin};

// Real seconds from a button or card coming into sight to the press: a person looks first, and
// a press in the very frame a screen opens would land on whatever it is still animating in.
constexpr double kReactionSec = 0.4;
// Real seconds between two looks at the game while the finger is up, and after a release. Each
// look walks the whole scene, which would cost more than the rest of a frame if done every frame.
constexpr double kLookSec = 0.1;

// The player's half of the track, where lines are drawn. Below about z = -6 the track leaves the
// bottom of the view, and the drawing surface ends at z = 22.
constexpr float kLineHalfWidth = 5.5f;
constexpr float kLowestLineZ = -5.0f;
constexpr float kHighestLineZ = 21.5f;
constexpr float kLineZStep = 1.0f;    // how far a line moves up the track when it does not fit
constexpr float kOutOfReachX = 6.5f;  // an enemy farther out is off the track
constexpr float kUrgentZ = 16.0f;     // an enemy nearer than this is not left to wait
// Soldiers sent at one target stand in a column along the track, about this far apart (one
// soldier's share of drag steps); targets nearer to each other in x than kSameColumn share a
// column.
constexpr float kColumnStep = 0.6f;
constexpr float kSameColumn = 0.3f;
// The line is drawn this far in front of where its targets will be once its soldiers run.
constexpr float kLeadMargin = 1.5f;
constexpr float kFallbackRadius = 0.3f;  // a soldier's, when it has no collider to read
// The first level's opening line, its first touch: across the middle of the player's half.
constexpr float kFirstTouchZ = 10.0f;
constexpr float kFirstTouchHalfWidth = 4.0f;
constexpr float kScreenMargin = 4.0f;  // pixels the finger keeps from the view's edges
// How far past a chain point the finger goes, in links, so that the drag there is sure to come.
constexpr float kOvershoot = 0.01f;

// A person: the real seconds from a line being needed to the press, give or take the jitter; the
// finger's speed in view heights a second, which sweeps a full line in about 0.4 s; and how far
// off the aim is, in soldier widths (the spread of a triangle, about one width either way).
constexpr double kNoviceReactionSec = 0.4;
constexpr double kNoviceReactionJitterSec = 0.1;
constexpr float kNoviceSpeed = 0.55f;
constexpr float kNoviceAimSpread = 2.5f;

// Storage made up front so that steady play never reaches the heap; a soldier cap beyond what
// the stroke can hold gives a shorter line.
constexpr std::size_t kMostTargets = 512;
constexpr std::size_t kMostBosses = 16;
constexpr std::size_t kMostHazards = 64;
constexpr std::size_t kMostSoldiers = 512;
constexpr std::size_t kMostStrokePoints = 1024;

const AbilityHandle kNoAbility;

int ButtonRank(std::string_view name) {
  const auto* button = std::find(std::begin(kGoOnButtons), std::end(kGoOnButtons), name);
  return static_cast<int>(button - std::begin(kGoOnButtons));
}

int CardRank(std::string_view type) {
  const auto* favourite = std::find(std::begin(kFavouriteCards), std::end(kFavouriteCards), type);
  return static_cast<int>(favourite - std::begin(kFavouriteCards));
}

float RadiusOf(const engine::SceneObject& object) {
  const auto* collider = object.GetComponent<engine::CapsuleCollider>();
  return collider != nullptr ? collider->WorldSegment().radius : kFallbackRadius;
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
      skill_(skill),
      random_(skill == BotSkill::novice
                  ? static_cast<std::uint32_t>(engine::Random::Range(0, INT_MAX))
                  : 0u) {
  bosses_.reserve(kMostBosses);
  hazards_.reserve(kMostHazards);
  targets_.reserve(kMostTargets);
  soldiers_.reserve(kMostSoldiers);
  columns_.reserve(kMostTargets);
  soldierPoints_.reserve(kMostStrokePoints);
  stroke_.reserve(kMostStrokePoints);
}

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
  if (strokeFrame_ == 0) {
    Press(pointer, stroke_.front());
    ++strokeFrame_;
    return;
  }
  const auto last = static_cast<float>(stroke_.size() - 1);
  const float reached = static_cast<float>(strokeFrame_ - 1) * linksPerFrame_;
  if (reached >= last || CardScreenShows()) {
    Release(pointer, AlongStroke(std::min(reached, last)));
    stroking_ = false;
    lastLook_ = engine_.GetClock().realTime;
    return;
  }
  pointer.position = AlongStroke(std::min(static_cast<float>(strokeFrame_) * linksPerFrame_, last));
  ++strokeFrame_;
}

// The point `links` drag steps along the chain, a little past it in the way the finger came.
glm::vec2 Autoplay::AlongStroke(float links) const {
  const auto next = std::min(stroke_.size() - 1, static_cast<std::size_t>(std::ceil(links)));
  if (next == 0) return stroke_.front();
  const glm::vec2 from = stroke_[next - 1];
  const glm::vec2 to = stroke_[next];
  return from + (to - from) * (links - static_cast<float>(next - 1) + kOvershoot);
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
    lineReactionSec_ =
        skill_ == BotSkill::novice
            ? kNoviceReactionSec + Uniform(-kNoviceReactionJitterSec, kNoviceReactionJitterSec)
            : 0.0;
  }
  return now - lineWantedSince_ >= lineReactionSec_;
}

float Autoplay::Uniform(float min, float max) {
  const double t = static_cast<double>(random_()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(min + (max - min) * t);
}

// The same error for every soldier of a stroke: a person misplaces the whole line.
glm::vec2 Autoplay::AimError() {
  if (skill_ != BotSkill::novice) return glm::vec2(0.0f);
  const GameManager* battle = GameManager::instance.Get();
  const float width = 2.0f * (battle != nullptr ? SoldierReach(*battle) : kFallbackRadius);
  const float spread = kNoviceAimSpread * width * 0.5f;
  const float x = Uniform(-spread, spread) + Uniform(-spread, spread);
  const float z = Uniform(-spread, spread) + Uniform(-spread, spread);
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
  stroke_.clear();
  stroke_.push_back(centre);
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
  bosses_.clear();
  hazards_.clear();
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
    if (object.tag == tags::kBoss && bosses_.size() < bosses_.capacity()) bosses_.push_back(object);
    if (skill_ == BotSkill::expert) SeeHazard(object);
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
  const engine::SceneObject* best = nullptr;
  int bestRank = 0;
  int live = 0;
  for (std::size_t i = 0; i < presenter->cards.size(); ++i) {
    const engine::SceneObject* card = presenter->cards[i].Get();
    if (card == nullptr || !card->ActiveInScene()) continue;
    const auto* trigger = card->GetComponent<engine::PointerEventTrigger>();
    if (trigger == nullptr || !trigger->IsLive()) continue;
    ++live;
    if (skill_ == BotSkill::novice) {
      // A card once chosen stays chosen; until then each live card is as likely.
      const bool chosen = best != nullptr && best->GetHandle() == noticed_;
      if (!chosen && (card->GetHandle() == noticed_ ||
                      Uniform(0.0f, 1.0f) * static_cast<float>(live) < 1.0f)) {
        best = card;
      }
      continue;
    }
    const AbilityHandle& ability =
        i < presenter->selectedAbilities.size() ? presenter->selectedAbilities[i] : kNoAbility;
    const int rank = CardRank(ability ? std::string_view(ability->type) : std::string_view());
    if (best == nullptr || rank < bestRank) {
      best = card;
      bestRank = rank;
    }
  }
  if (best != nullptr) PressWhenNoticed(*best);
  return true;
}

// The first level waits for the player's first touch before its waves.
bool Autoplay::AwaitsFirstTouch(const EnemyDraw* director) const {
  return director != nullptr && director->wave == 0 && !director->haveToWait &&
         progress::kLevel.ReadFrom(engine_.Prefs()) == 1;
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

  CountSoldierPoints(GameManager::NumberMax(), std::max(surface->drawingVariator, 1),
                     LinksBetween(-kLineHalfWidth, kLowestLineZ, *camera));
  if (AwaitsFirstTouch(director)) {
    if (!Noticed(*director)) return;
    engine_.Layout().Build(engine_.GetWorld());
    PlanAcross(kFirstTouchZ, kFirstTouchHalfWidth, *camera);
    if (StrokeFits(*camera, *surface)) StartStroke();
    return;
  }
  if (soldierPoints_.empty()) return;
  SeeTargets(*battle);
  // A wave still being placed is waited for, so that one line meets all of it, unless an enemy
  // already on the track is coming near.
  if (targets_.empty() || (!battle->enemies.empty() && targets_.front().z > kUrgentZ)) return;
  SeeSoldiers(*battle);
  int demand = 0;
  for (const Target& target : targets_) demand += target.demand;
  const int soldiers = static_cast<int>(soldierPoints_.size());
  // A new line takes the soldiers still on the track off it, so it is only drawn when it would
  // meet more of the enemy than they will.
  const int covered = TargetsCovered();
  if (covered >= std::min(soldiers, demand) || !ReactedToLineWanted()) return;

  ShareSoldiers(soldiers);
  float z = kHighestLineZ;
  for (const Target& target : targets_) {
    if (target.slots > 0) z = std::min(z, target.z - LeadFor(target, *battle));
  }
  ShapeColumns();
  int tallest = 1;
  for (const Column& column : columns_) tallest = std::max(tallest, column.slots);
  // The columns' far ends stay on the drawing surface.
  const float highest =
      std::max(kHighestLineZ - kColumnStep * static_cast<float>(tallest - 1), kLowestLineZ);
  engine_.Layout().Build(engine_.GetWorld());
  const glm::vec2 aimError = AimError();
  // Of the lines that fit, the one whose soldiers run through the most good gates and the fewest
  // bad ones and walls on their way; the nearest of equals.
  const float reach = SoldierReach(*battle);
  float best = highest + 1.0f;
  int bestScore = 0;
  for (z = std::clamp(z, kLowestLineZ, highest); z <= highest; z += kLineZStep) {
    // A line that would not meet more than the soldiers on the track is not worth their loss.
    if (!PlanWithSpentSoldiers(z, aimError, soldiers, demand, *camera, *surface, covered)) continue;
    const int score = LineScore(z, reach, *battle);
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
  ShareSoldiers(shared);
  ShapeColumns();
  int placed = 0;
  while (PlanLineAt(z, aimError, camera, surface, placed)) {
    if (placed >= shared || shared <= fewest) return std::min(placed, fewest) > covered;
    shared = std::max(fewest, placed);
    ShareSoldiers(shared);
    ShapeColumns();
  }
  return false;
}

void Autoplay::SeeHazard(const engine::SceneObject& object) {
  const auto* gate = object.GetComponent<MultiplicatorGate>();
  const auto* wall = object.GetComponent<ShakeOnCollision>();
  const bool liveGate = gate != nullptr && gate->IsLive() && object.ActiveInScene();
  const bool takes =
      (liveGate && (gate->isDeadGate || gate->multiplicator < 0)) ||
      (wall != nullptr && wall->IsLive() && wall->life > 0 && object.ActiveInScene());
  const bool gives = liveGate && gate->isPos && !gate->isDeadGate && gate->multiplicator > 1;
  const auto* box = object.GetComponent<engine::BoxCollider>();
  if (!(takes || gives) || box == nullptr || hazards_.size() == hazards_.capacity()) return;
  const glm::vec3 at = object.Position();
  hazards_.push_back({at.x, at.z, box->size.x * 0.5f, gives});
}

// For each target, what its soldiers meet on the way from a line at `z`: a good gate counts
// for it; a bad gate or a wall, or a line too far up to meet it in time, far more against it.
int Autoplay::LineScore(float z, float soldierReach, const GameManager& battle) const {
  constexpr int kGood = 1;
  constexpr int kBad = -10;
  int score = 0;
  for (const Target& target : targets_) {
    if (target.slots > 0 && target.z - LeadFor(target, battle) < z) score += kBad * target.slots;
  }
  for (const Hazard& hazard : hazards_) {
    if (hazard.z <= z) continue;
    for (const Target& target : targets_) {
      if (target.slots > 0 && hazard.z < target.z &&
          std::abs(target.x - hazard.x) < hazard.halfWidth + soldierReach) {
        score += hazard.good ? kGood * target.slots : kBad * target.slots;
      }
    }
  }
  return score;
}

// Enemies too near the player's end for a line in front of them are left out: no soldier can
// reach them any more.
void Autoplay::SeeTargets(const GameManager& battle) {
  targets_.clear();
  const float soldierReach = SoldierReach(battle);
  const auto see = [this, soldierReach, &battle](const engine::SceneObject& object, int demand) {
    const auto* enemy = object.GetComponent<Enemy>();
    if (enemy == nullptr || !enemy->IsLive() || targets_.size() == targets_.capacity()) return;
    const glm::vec3 at = object.Position();
    Target target{at.x, at.z, soldierReach + RadiusOf(object), enemy->speed, demand, 0};
    if (std::abs(target.x) > kOutOfReachX) return;
    if (target.z - LeadFor(target, battle) < kLowestLineZ) return;
    targets_.push_back(target);
  };
  if (const auto* pool = battle.EnemyPool()) {
    for (const auto& soldier : pool->objectPool) {
      if (soldier && soldier->ActiveInScene()) see(*soldier, 1);
    }
  }
  for (const auto& object : bosses_) {
    // A boss out of life stays on the track until the schedule next looks at it.
    const auto* boss = object ? object->GetComponent<Enemy>() : nullptr;
    if (boss != nullptr && object->ActiveInScene() && boss->life > 0) see(*object, boss->life);
  }
  std::sort(targets_.begin(), targets_.end(),
            [](const Target& a, const Target& b) { return a.z < b.z; });
}

void Autoplay::SeeSoldiers(const GameManager& battle) {
  soldiers_.clear();
  const auto* pool = battle.PlayerPool();
  if (pool == nullptr) return;
  for (const auto& soldier : pool->objectPool) {
    if (!soldier || !soldier->ActiveInScene() || soldiers_.size() == soldiers_.capacity()) continue;
    const glm::vec3 at = soldier->Position();
    soldiers_.push_back({at.x, at.z, false});
  }
}

float Autoplay::SoldierReach(const GameManager& battle) const {
  const auto* pool = battle.PlayerPool();
  if (pool == nullptr || pool->objectPool.empty() || !pool->objectPool.front()) {
    return kFallbackRadius;
  }
  return RadiusOf(*pool->objectPool.front());
}

// Soldiers run straight up the track and enemies straight down it, so a soldier meets the
// targets ahead of it in its own lane; each soldier is counted once, nearest targets first.
int Autoplay::TargetsCovered() {
  int covered = 0;
  for (const Target& target : targets_) {
    int needed = target.demand;
    for (Soldier& soldier : soldiers_) {
      if (needed == 0) break;
      if (soldier.counted || soldier.z >= target.z ||
          std::abs(soldier.x - target.x) >= target.reach) {
        continue;
      }
      soldier.counted = true;
      --needed;
      ++covered;
    }
  }
  return covered;
}

// Where the target will be when the line's soldiers start running: it walks on while the line is
// drawn, one link a frame (a person a little faster), and while its soldiers are placed one by one.
float Autoplay::LeadFor(const Target& target, const GameManager& battle) const {
  const engine::Clock& clock = engine_.GetClock();
  const float frame = clock.deltaTime > 0.0f ? clock.deltaTime : clock.realDeltaTime;
  const float drawing =
      static_cast<float>(soldierPoints_.empty() ? 0 : soldierPoints_.back()) * frame;
  const float placing = static_cast<float>(soldierPoints_.size()) * battle.waitSec;
  return target.speed * (drawing + placing) + kLeadMargin;
}

// The drawing surface's rule, followed as a finger meets it: the touch point always records a
// soldier, later points every drawingVariator-th one, until the cap; a drag past the cap ends
// the line. A person lifts the finger once the line has crossed the track, so a high cap's line
// ends after `mostLinks` links: planned to the cap, it would take so long to draw that every
// enemy would have passed before it was done.
void Autoplay::CountSoldierPoints(int cap, int drawingVariator, int mostLinks) {
  soldierPoints_.clear();
  if (cap >= 2) soldierPoints_.push_back(1);
  for (int n = 2; (n - 1) / drawingVariator < cap; ++n) {
    if (static_cast<std::size_t>(n) > kMostStrokePoints || n - 1 > mostLinks) break;
    if (n % drawingVariator == 0 && n / drawingVariator < cap) soldierPoints_.push_back(n);
  }
}

// Nearest targets first, each gets what it takes until the line's soldiers run out; soldiers
// left over go round the chosen targets again, nearest first.
void Autoplay::ShareSoldiers(int soldiers) {
  std::sort(targets_.begin(), targets_.end(),
            [](const Target& a, const Target& b) { return a.z < b.z; });
  int left = soldiers;
  std::size_t chosen = 0;
  for (Target& target : targets_) {
    target.slots = std::min(target.demand, left);
    left -= target.slots;
    if (target.slots > 0) ++chosen;
  }
  for (std::size_t i = 0; left > 0 && chosen > 0; i = (i + 1) % chosen, --left) {
    ++targets_[i].slots;
  }
}

// Targets side by side in x become columns from left to right; targets almost in one lane share
// a column at their mean x.
void Autoplay::ShapeColumns() {
  std::sort(targets_.begin(), targets_.end(),
            [](const Target& a, const Target& b) { return a.x < b.x; });
  columns_.clear();
  float laneStart = 0.0f;
  float weightedX = 0.0f;
  for (const Target& target : targets_) {
    if (target.slots == 0) continue;
    if (columns_.empty() || target.x - laneStart >= kSameColumn) {
      columns_.push_back({target.x, 0});
      laneStart = target.x;
      weightedX = 0.0f;
    }
    Column& column = columns_.back();
    weightedX += target.x * static_cast<float>(target.slots);
    column.slots += target.slots;
    column.x =
        std::clamp(weightedX / static_cast<float>(column.slots), -kLineHalfWidth, kLineHalfWidth);
  }
}

// The columns, left to right, each walked up or down in turn so the finger never doubles back.
// When the press would land where it cannot, the same line is drawn from its other end.
// Counts the slots the chain reaches in `placed`.
bool Autoplay::PlanLineAt(float z, glm::vec2 aimError, const engine::Camera& camera,
                          const DrawableObject& surface, int& placed) {
  placed = StrokeThroughColumns(z, aimError, camera, false);
  if (!StrokeFits(camera, surface)) {
    placed = StrokeThroughColumns(z, aimError, camera, true);
    if (!StrokeFits(camera, surface)) return false;
  }
  ExtendWithSpareSoldiers(camera, surface);
  return true;
}

// Soldiers left over go on the way the line was going, as far as the drawing surface goes, so
// that the whole cap takes the field.
void Autoplay::ExtendWithSpareSoldiers(const engine::Camera& camera,
                                       const DrawableObject& surface) {
  if (stroke_.size() < 2 || soldierPoints_.empty()) return;
  const glm::vec2 direction = glm::normalize(stroke_.back() - stroke_[stroke_.size() - 2]);
  const auto points = static_cast<std::size_t>(soldierPoints_.back());
  while (stroke_.size() < points && stroke_.size() < stroke_.capacity()) {
    const glm::vec2 next = stroke_.back() + direction * DragStep();
    if (!OnSurface(next, camera, surface)) return;
    stroke_.push_back(next);
  }
}

// Soldiers sent at one column stand kColumnStep apart up the track; between them, and between
// columns, the chain goes to the next slot as straight as its links allow, and a soldier that
// falls on the way before the slot is reached is spent on the way. Counts the slots it reached.
int Autoplay::StrokeThroughColumns(float z, glm::vec2 aimError, const engine::Camera& camera,
                                   bool fromRight) {
  stroke_.clear();
  std::size_t soldier = 0;
  int placed = 0;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const Column& column = columns_[fromRight ? columns_.size() - 1 - i : i];
    for (int j = 0; j < column.slots; ++j) {
      const int step = i % 2 == 0 ? j : column.slots - 1 - j;
      const glm::vec3 slot{column.x + aimError.x, 0.0f,
                           z + aimError.y + kColumnStep * static_cast<float>(step)};
      if (!LandSoldier(Pixel(camera, slot), soldier)) return placed;
      ++placed;
    }
  }
  return placed;
}

// Chains on to `target` with the links of the next soldiers until one of them stands on it;
// false when the line's soldiers run out first.
bool Autoplay::LandSoldier(glm::vec2 target, std::size_t& soldier) {
  if (stroke_.empty()) {
    stroke_.push_back(target);
    ++soldier;
    return true;
  }
  while (soldier < soldierPoints_.size()) {
    const int links = soldierPoints_[soldier] - soldierPoints_[soldier - 1];
    const bool reached =
        glm::length(target - stroke_.back()) <= DragStep() * static_cast<float>(links) + kOvershoot;
    ChainTo(target, links);
    ++soldier;
    if (reached) return true;
  }
  return false;
}

// `links` drag steps that end on `target` when it is near enough, else as near it as they get.
// Nearer than that, the chain bends out sideways as a tent of two straight runs meeting at its
// apex, which stands where the runs' lengths meet.
void Autoplay::ChainTo(glm::vec2 target, int links) {
  const float step = DragStep();
  const glm::vec2 gap = target - stroke_.back();
  const float distance = glm::length(gap);
  const glm::vec2 along = distance > 1.0e-4f ? gap / distance : glm::vec2(1.0f, 0.0f);
  if (links <= 1 || distance >= step * static_cast<float>(links)) {
    StraightChain(along, links);
    return;
  }
  const int first = links / 2;
  const int second = links - first;
  const float r1 = step * static_cast<float>(first);
  const float r2 = step * static_cast<float>(second);
  if (r2 - r1 > distance) {
    // An odd number of links over less than one: one sideways first leaves an even number.
    StraightChain({-along.y, along.x}, 1);
    ChainTo(target, links - 1);
    return;
  }
  const float a = (r1 * r1 - r2 * r2 + distance * distance) / (2.0f * distance);
  const float h = std::sqrt(std::max(r1 * r1 - a * a, 0.0f));
  const glm::vec2 apex = stroke_.back() + along * a + glm::vec2(-along.y, along.x) * h;
  StraightChain(glm::normalize(apex - stroke_.back()), first);
  StraightChain(glm::normalize(target - stroke_.back()), second);
}

void Autoplay::StraightChain(glm::vec2 direction, int links) {
  const float step = DragStep();
  for (int n = 0; n < links && stroke_.size() < stroke_.capacity(); ++n) {
    stroke_.push_back(stroke_.back() + direction * step);
  }
}

// A line straight across the track from `halfWidth` left of its middle, as long as a full line's
// links make it, and no longer than it takes to reach the track's far edge.
void Autoplay::PlanAcross(float z, float halfWidth, const engine::Camera& camera) {
  stroke_.clear();
  const glm::vec2 from = Pixel(camera, {-halfWidth, 0.0f, z});
  const glm::vec2 to = Pixel(camera, {halfWidth, 0.0f, z});
  stroke_.push_back(from);
  const int full = soldierPoints_.empty() ? 1 : std::max(soldierPoints_.back() - 1, 1);
  StraightChain(glm::normalize(to - from), std::min(full, LinksBetween(-halfWidth, z, camera)));
}

// The drag steps of a line straight across the track at `z`, from `x` to the track's right edge.
int Autoplay::LinksBetween(float x, float z, const engine::Camera& camera) const {
  const float across =
      glm::length(Pixel(camera, {kLineHalfWidth, 0.0f, z}) - Pixel(camera, {x, 0.0f, z}));
  return std::max(static_cast<int>(across / DragStep()), 1);
}

float Autoplay::DragStep() const {
  return engine::PointerEvents::kDragStep * engine_.GetViewport().size.y;
}

glm::vec2 Autoplay::Pixel(const engine::Camera& camera, glm::vec3 world) const {
  return glm::vec2(camera.WorldToScreenPoint(world, engine_.GetViewport().size));
}

bool Autoplay::OnSurface(glm::vec2 pixel, const engine::Camera& camera,
                         const DrawableObject& surface) const {
  const engine::Viewport& viewport = engine_.GetViewport();
  if (pixel.x < kScreenMargin || pixel.y < kScreenMargin ||
      pixel.x > viewport.size.x - kScreenMargin || pixel.y > viewport.size.y - kScreenMargin) {
    return false;
  }
  engine::RaycastHit hit;
  return engine::Physics::Raycast(camera.ScreenPointToRay(pixel, viewport.size), hit) &&
         &hit.collider->Owner() == &surface.Owner();
}

// Every point must be on screen and over the drawing surface, which is what gives it a line
// point, and the press must land on the surface itself, not on a label or panel over it; the
// layout has been built for this frame.
bool Autoplay::StrokeFits(const engine::Camera& camera, const DrawableObject& surface) {
  if (stroke_.empty()) return false;
  for (const glm::vec2& pixel : stroke_) {
    if (!OnSurface(pixel, camera, surface)) return false;
  }
  const engine::Viewport& viewport = engine_.GetViewport();
  const glm::vec2 canvasPoint = viewport.ToCanvas(stroke_.front());
  for (const engine::UIElement& element : engine_.Layout().Elements()) {
    if (element.Contains(canvasPoint)) return false;
  }
  return true;
}
