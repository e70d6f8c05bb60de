// The hints that teach a newcomer each new thing once: a fresh progress meets the first of each
// thing and is taught it (the battle slows, the hand points at it, one line says what it does, a
// tap goes on); the second of each, and every one in a later battle on the same progress, teaches
// nothing. A hint gives way to a card pause or a frozen battle, and the pause pop-up still opens
// over it.
#include "content/NewcomerHints.h"

#include "battle/GameManager.h"
#include "battle/HintDirector.h"
#include "content/Props.h"
#include "content/Ui.h"
#include "enemy/EnemyDraw.h"
#include "engine/EngineFixture.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/PolylineRenderer.h"
#include "meta/ProgressKeys.h"
#include "support/AllocationCounter.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

constexpr float kCardPauseScale = 0.0f;  // what the card flow sets while its cards show
constexpr int kGapFrames = 70;           // a little over the director's gap between two hints
const glm::vec3 kOnTheTrack{1.0f, 0.0f, 10.0f};

struct Taught {
  Hint hint;
  const char* key;
  const char* line;  // a word of it
};

const Taught kEveryHint[] = {
    {Hint::CopyingGate, "TaughtCopyGate", "copy"},
    {Hint::TakingGate, "TaughtTakeGate", "take"},
    {Hint::WallWithLife, "TaughtWall", "Walls"},
    {Hint::Crate, "TaughtCrate", "Crates"},
    {Hint::Pipe, "TaughtPipe", "pipe"},
    {Hint::Thrower, "TaughtThrower", "stars"},
    {Hint::CardPause, "TaughtCards", "card"},
    {Hint::Boss, "TaughtBoss", "boss"},
    {Hint::Leaker, "TaughtLeaker", "got past"},
};

std::string ThingName(Hint hint, int copy) {
  return "Thing" + std::to_string(static_cast<int>(hint)) + "_" + std::to_string(copy);
}

class NewcomerHintsTest : public engine_test::EngineFixture {
 protected:
  // Two of every track thing, hidden, in view of the battle camera; a card screen with one card
  // that is the card pause's source; a first-level drawing hint, hidden.
  void StartBattle() {
    showHints = true;
    buildFirst = [](engine::Scene& scene) {
      content::props::BattleCamera(scene);
      engine::SceneObject& canvas = content::ui::Canvas(scene, "CardCanvas", 5);
      engine::SceneObject& cards = content::ui::Dim(canvas, "Cards", glm::vec4(0.5f)).Owner();
      engine::SceneObject& card = cards.AddChild("Card");
      content::ui::Rect(card, {{0.5f, 0.5f}, {300.0f, 500.0f}});
      content::TeachOnce(card, Hint::CardPause, {0.5f, 0.45f, 0.0f});
      cards.SetActive(false);
      engine::SceneObject& drawHint = scene.CreateObject("DrawHint");
      drawHint.SetActive(false);
      for (const Taught& taught : kEveryHint) {
        if (taught.hint == Hint::CardPause) continue;
        for (int copy = 1; copy <= 2; ++copy) {
          engine::SceneObject& thing = scene.CreateObject(ThingName(taught.hint, copy));
          thing.localPosition = kOnTheTrack;
          // The leaker's source rides on a marker object, as the enemies' markers carry it.
          content::TeachOnce(thing, taught.hint);
          thing.SetActive(false);
        }
      }
      content::NewcomerHints(scene, &cards, {&drawHint});
    };
    Start();
    Game().SetInputSource([this](engine::PointerState& pointer) {
      pointer.BeginFrame();
      if (tap_) {
        pointer.down = pointer.held = true;
        pointer.position = {100.0f, 150.0f};  // low on the screen, far from every thing
      } else if (pointer.held) {
        pointer.held = false;
        pointer.up = true;
      }
      tap_ = false;
    });
    Step(kGapFrames);
  }

  // A second battle on the same progress: the scene is built afresh.
  void NextBattle() {
    Game().RequestLoad(*Game().BuildList().FindByIndex(kFirstScene));
    Step(kGapFrames);
  }

  void Tap() {
    tap_ = true;
    Step();
    Step();  // the release
  }

  HintDirector& Director() { return *TheWorld().FindComponent<HintDirector>(); }
  engine::SceneObject& Object(const std::string& name) {
    engine::SceneObject* found = nullptr;
    TheWorld().ForEachObject([&](engine::SceneObject& object) {
      if (object.name == name && found == nullptr) found = &object;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Shows the thing of a hint (the card pause: opens the cards and stops the battle, as the card
  // flow does) and runs until a hint could have come.
  void Meet(Hint hint, int copy) {
    if (hint == Hint::CardPause) {
      Object("Cards").SetActive(true);
      engine::Time::SetScale(kCardPauseScale);
    } else {
      Object(ThingName(hint, copy)).SetActive(true);
    }
    Step(kGapFrames);
  }
  void Leave(Hint hint, int copy) {
    if (hint == Hint::CardPause) {
      Object("Cards").SetActive(false);
      engine::Time::SetScale(1.0f);
    } else {
      Object(ThingName(hint, copy)).SetActive(false);
    }
    Step(kGapFrames);
  }

  std::string LineShown() {
    for (const auto& line : Director().lines) {
      if (line && line->ActiveInScene()) return line->GetComponent<engine::TextLabel>()->text;
    }
    return "";
  }

 private:
  bool tap_ = false;
};

TEST_F(NewcomerHintsTest, AFreshProgressIsTaughtTheFirstOfEachThingOnceAndALaterBattleNothing) {
  StartBattle();
  for (const Taught& taught : kEveryHint) {
    SCOPED_TRACE(taught.key);
    const bool cardPause = taught.hint == Hint::CardPause;
    Meet(taught.hint, 1);
    ASSERT_EQ(Director().Shown(), taught.hint);
    EXPECT_NE(LineShown().find(taught.line), std::string::npos) << LineShown();
    EXPECT_EQ(Game().Prefs().GetInt(taught.key, 0), 1) << "remembered as it shows";
    if (cardPause) {
      EXPECT_EQ(engine::Time::Scale(), kCardPauseScale) << "the card pause keeps its own pace";
    } else {
      EXPECT_FLOAT_EQ(engine::Time::Scale(), Director().slowScale);
      // The hand's fingertip is on the thing.
      const auto& thing = *Object(ThingName(taught.hint, 1)).GetComponent<HintSource>();
      EXPECT_LT(glm::distance(Director().hand->anchor, *thing.ScreenPoint()), 1e-4f);
    }

    Tap();
    EXPECT_FALSE(Director().Shown()) << "a tap goes on";
    EXPECT_EQ(engine::Time::Scale(), cardPause ? kCardPauseScale : 1.0f) << "at the pace it found";
    EXPECT_FALSE(Director().overlay->ActiveInScene());

    Leave(taught.hint, 1);
    Meet(taught.hint, 2);
    EXPECT_FALSE(Director().Shown()) << "the second one teaches nothing";
    Leave(taught.hint, 2);
  }

  NextBattle();
  ASSERT_EQ(HintDirector::instance.Get(), &Director()) << "the new battle's director teaches";
  for (const Taught& taught : kEveryHint) {
    Meet(taught.hint, 1);
    EXPECT_FALSE(Director().Shown()) << taught.key << " came again in the next battle";
    EXPECT_NE(engine::Time::Scale(), Director().slowScale);
    Leave(taught.hint, 1);
  }
}

// One hint at a time; the rest wait their turn, in the order they came into view.
TEST_F(NewcomerHintsTest, ThingsMetTogetherAreTaughtOneAfterAnother) {
  StartBattle();
  Object(ThingName(Hint::Crate, 1)).SetActive(true);
  Object(ThingName(Hint::Pipe, 1)).SetActive(true);
  Step(kGapFrames);
  EXPECT_EQ(Director().Shown(), Hint::Crate);
  Tap();
  EXPECT_FALSE(Director().Shown());
  Step(kGapFrames);
  EXPECT_EQ(Director().Shown(), Hint::Pipe);
}

// A card pause opening over a hint, or a battle frozen by its loss, takes the hint's moment: the
// hint goes without touching the pace someone else set, and is not counted as taught.
TEST_F(NewcomerHintsTest, AHintGivesWayToACardPauseAndComesBackAfterIt) {
  StartBattle();
  Meet(Hint::CopyingGate, 1);
  ASSERT_EQ(Director().Shown(), Hint::CopyingGate);
  Object("Cards").SetActive(true);
  Step();
  EXPECT_NE(Director().Shown(), Hint::CopyingGate);
  EXPECT_FALSE(Game().Prefs().HasKey("TaughtCopyGate"));
  EXPECT_EQ(engine::Time::Scale(), 1.0f) << "the pace it found, until the card flow sets its own";
  Object("Cards").SetActive(false);
  Step(kGapFrames);
  EXPECT_EQ(Director().Shown(), Hint::CopyingGate) << "it comes back after the pause";

  engine::Time::SetScale(0.0f);  // the battle is lost under it
  Step();
  EXPECT_FALSE(Director().Shown());
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
}

// The pause pop-up holds time still over a hint and lets it be; no hint starts under it, nor while
// the first level's drawing hint shows.
TEST_F(NewcomerHintsTest, NoHintStartsWhilePausedOrUnderTheDrawingHint) {
  StartBattle();
  Object("DrawHint").SetActive(true);
  Meet(Hint::Crate, 1);
  EXPECT_FALSE(Director().Shown());
  Object("DrawHint").SetActive(false);
  engine::Time::SetPaused(true);
  Step(kGapFrames);
  EXPECT_FALSE(Director().Shown());
  engine::Time::SetPaused(false);
  Step();
  ASSERT_EQ(Director().Shown(), Hint::Crate);

  engine::Time::SetPaused(true);
  Step(kGapFrames);
  EXPECT_EQ(Director().Shown(), Hint::Crate) << "a pause keeps the hint";
  engine::Time::SetPaused(false);
  Tap();
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

// A run that shows no hints builds nothing of them, so that its dump stays as it was.
TEST_F(NewcomerHintsTest, ARunWithoutHintsBuildsNoneOfThem) {
  buildFirst = [](engine::Scene& scene) {
    engine::SceneObject& thing = scene.CreateObject("Gate");
    content::TeachOnce(thing, Hint::CopyingGate);
    content::NewcomerHints(scene, nullptr, {});
  };
  Start();
  EXPECT_EQ(TheWorld().FindComponent<HintSource>(), nullptr);
  EXPECT_EQ(TheWorld().FindComponent<HintDirector>(), nullptr);
  EXPECT_EQ(TheWorld().Find("HintCanvas"), nullptr);
}

// The game's own battle on a fresh progress, past the first level: the card pause's hint shows
// over the dealt cards and its tap picks none; then the first gate's slows the battle, and its
// tap draws nothing, while the next press draws.
class BattleHintsTest : public GameFixture {
 protected:
  static constexpr glm::vec2 kMiddleCard{270.0f, 480.0f};
  static constexpr glm::vec2 kPlayersHalf{270.0f, 200.0f};

  void StartBattle() {
    showHints_ = true;
    StoredProgress().SetInt(progress::kLevel.name, 2);
    StartScene("Battle");
    Game().SetInputSource([this](engine::PointerState& pointer) {
      pointer.BeginFrame();
      if (press_) {
        pointer.down = pointer.held = true;
        pointer.position = *press_;
      } else if (move_ && pointer.held) {
        pointer.position += *move_;
      } else if (pointer.held) {
        pointer.held = false;
        pointer.up = true;
      }
      press_.reset();
    });
  }
  void Tap(glm::vec2 at) {
    press_ = at;
    Step(2);
  }
  // Presses and drags up the player's half for a few frames, still held at the end.
  void PressAndDrag(glm::vec2 from) {
    press_ = from;
    move_ = glm::vec2(0.0f, 12.0f);
    Step(10);
  }
  void Release() {
    move_.reset();
    Step();
  }
  bool RunUntil(const std::function<bool()>& done, int frames = kPauseFrames) {
    for (int frame = 0; frame < frames && !done(); ++frame) Step();
    return done();
  }
  HintDirector& Hints() { return *Game().GetWorld().FindComponent<HintDirector>(); }
  int LinePoints() {
    return Game()
        .GetWorld()
        .Find("PlayerLine")
        ->GetComponent<engine::PolylineRenderer>()
        ->PointCount();
  }

 private:
  std::optional<glm::vec2> press_;
  std::optional<glm::vec2> move_;
};

TEST_F(BattleHintsTest, TheTapThatGoesOnNeitherPicksACardNorDraws) {
  StartBattle();
  ASSERT_TRUE(RunUntil([&] { return Hints().Shown().has_value(); }));
  EXPECT_EQ(Hints().Shown(), Hint::CardPause);
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  Tap(kMiddleCard);
  EXPECT_FALSE(Hints().Shown());
  Step(kPauseFrames / 2);  // three seconds: a picked card would have ended the pause by now
  EXPECT_EQ(engine::Time::Scale(), 0.0f) << "the tap on the hint picked a card";
  EXPECT_TRUE(Game().GetWorld().FindComponent<EnemyDraw>()->haveToWait);

  Tap(kMiddleCard);
  ASSERT_TRUE(RunUntil([] { return engine::Time::Scale() == 1.0f; })) << "no card was picked";
  ASSERT_TRUE(RunUntil([&] { return Hints().Shown().has_value(); }));
  EXPECT_EQ(Hints().Shown(), Hint::CopyingGate);
  EXPECT_FLOAT_EQ(engine::Time::Scale(), Hints().slowScale);

  PressAndDrag(kPlayersHalf);
  EXPECT_FALSE(Hints().Shown());
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_EQ(LinePoints(), 0) << "the tap that went on drew";
  Release();
  PressAndDrag(kPlayersHalf);
  EXPECT_GT(LinePoints(), 0) << "the next press does not draw";
  Release();
}

// Only showing a hint writes to the progress (once per player); following the thing while it is
// up and the tap that takes it down reach no heap.
TEST_F(BattleHintsTest, AHintUpAndItsTapAllocateNothing) {
  StartBattle();
  ASSERT_TRUE(RunUntil([&] { return Hints().Shown() == Hint::CardPause; }));
  Tap(kPlayersHalf);  // the first press lays the UI out, the card screen's with it
  PassTheCardPause();
  ASSERT_TRUE(RunUntil([&] { return Hints().Shown() == Hint::CopyingGate; }));
  long allocations = 0;
  {
    AllocationCounter counter;
    Step(120);
    Tap(kPlayersHalf);
    allocations = counter.Count();
  }
  EXPECT_FALSE(Hints().Shown());
  EXPECT_EQ(allocations, 0);
}

}  // namespace
