// The game's own battle scene, driven by a scripted finger on the player's half of the track: the
// line it draws, the soldiers that appear on it and the run they start, a finger on the grass
// beside the track, and a stroke refused while a batch is being placed.
#include "battle/DrawableObject.h"
#include "battle/GameManager.h"
#include "battle/GroundPoint.h"
#include "battle/NinjaPoolManager.h"
#include "battle/NumberToInstantiate.h"
#include "battle/Player.h"
#include "battle/RefusedTrace.h"
#include "bot/Autoplay.h"
#include "engine/InputScript.h"
#include "engine/SceneObject.h"
#include "engine/StateDump.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "hud/RefreshCount.h"
#include "hud/SoldierBar.h"
#include "meta/ProgressKeys.h"
#include "support/GameFixture.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class BattleSceneStrokes : public GameFixture {
 protected:
  static constexpr float kPace = 4.0f;  // pixels a frame: a finger crossing the track in a second

  // A press at `from`, moves of `pace` pixels a frame to `to` and a release there, from the next
  // frame on; the frames are run, the release's included. Window pixels from the top left, as on a
  // screenshot of the 540 x 960 window.
  void Stroke(glm::vec2 from, glm::vec2 to, float pace = kPace) {
    const float height = Game().GetViewport().size.y;
    const auto event = [height](long frame, const char* kind, glm::vec2 at) {
      return "{\"frame\": " + std::to_string(frame) + ", \"" + kind + "\": [" +
             std::to_string(at.x) + ", " + std::to_string(height - at.y) + "], \"touch\": true}";
    };
    const long first = Game().GetClock().frame + 1;
    const int moves = std::max(1, static_cast<int>(glm::distance(from, to) / pace));
    std::string script = "[" + event(first, "down", from);
    for (int i = 1; i <= moves; ++i) {
      script +=
          "," + event(first + i, "move", from + (to - from) * (static_cast<float>(i) / moves));
    }
    script += "," + event(first + moves + 1, "up", to) + "]";
    std::string error;
    auto parsed = engine::InputScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    Game().SetInputScript(std::move(*parsed));
    Step(moves + 2);
  }

  static GameManager& Battle() { return *GameManager::instance; }

  static std::vector<engine::SceneObject*> LiveSoldiers() {
    std::vector<engine::SceneObject*> live;
    for (const auto& soldier : Battle().PlayerPool()->objectPool) {
      if (soldier->ActiveInScene()) live.push_back(soldier.Get());
    }
    return live;
  }
};

class BattleSceneDrawing : public BattleSceneStrokes, public testing::WithParamInterface<int> {
 protected:
  // A press on the track in front of the player, `drags` moves to the right and a release.
  void DrawLine(int drags) {
    // One drag step per frame: each move is one drag.
    const float step = engine::PointerEvents::kDragStep * Game().GetViewport().size.y;
    Stroke({120.0f, 660.0f}, {120.0f + step * static_cast<float>(drags), 660.0f}, step);
  }
};

// With a step of 1 the tenth point carries no soldier; with 2 the touch point and every second
// point up to 18 do.
TEST_P(BattleSceneDrawing, AFingerDrawnLinePlacesOneSoldierPerWaitThenTheyAllRun) {
  const int variator = GetParam();
  const std::size_t expected = variator == 1 ? 9 : 10;
  StartScene("Battle");
  Step();
  engine::FindComponent<DrawableObject>()->drawingVariator = variator;
  GameManager& battle = *GameManager::instance;

  DrawLine(variator == 1 ? 9 : 19);

  ASSERT_EQ(battle.PlayerPositions.size(), expected);
  EXPECT_EQ(
      engine::FindComponent<NumberToInstantiate>()->Owner().GetComponent<engine::TextLabel>()->text,
      std::to_string(expected));
  EXPECT_EQ(engine::FindComponent<RefreshCount>()->Owner().GetComponent<engine::TextLabel>()->text,
            "/10");
  // The bar says what it counts.
  const engine::SceneObject& controls = engine::FindComponent<SoldierBar>()->Owner();
  std::vector<std::string> captions;
  for (std::size_t i = 0; i < controls.ChildCount(); ++i) {
    if (const auto* label = controls.Child(i)->GetComponent<engine::TextLabel>()) {
      captions.push_back(label->text);
    }
  }
  EXPECT_NE(std::find(captions.begin(), captions.end(), "SOLDIERS"), captions.end());
  EXPECT_FLOAT_EQ(engine::FindComponent<DrawableObject>()->timeSlider->value,
                  static_cast<float>(expected) / 10.0f);

  // The first soldier stands on the touch point at once, the others follow one per wait.
  const double start = Game().GetClock().time;
  std::vector<double> placed;
  while (Game().GetClock().time - start < battle.waitSec * static_cast<float>(expected) - 0.02) {
    const std::size_t live = LiveSoldiers().size();
    while (placed.size() < live) placed.push_back(Game().GetClock().time - start);
    for (engine::SceneObject* soldier : LiveSoldiers()) {
      ASSERT_FALSE(soldier->GetComponent<Player>()->canMove) << "ran before the line was placed";
    }
    Step();
  }
  ASSERT_EQ(placed.size(), expected);
  for (std::size_t k = 0; k < expected; ++k) {
    EXPECT_NEAR(placed[k], battle.waitSec * static_cast<double>(k), 1.0 / 60.0 + 1e-6)
        << "soldier " << k + 1;
  }
  const std::vector<engine::SceneObject*> soldiers = LiveSoldiers();
  for (std::size_t k = 0; k < expected; ++k) {
    EXPECT_NEAR(soldiers[k]->Position().x, battle.PlayerPositions[k].x, 1e-4f);
    EXPECT_NEAR(soldiers[k]->Position().z, battle.PlayerPositions[k].z, 1e-4f);
  }

  Step(6);
  const float runSpeed = 2.0f * (battle.bonus.bootSpeed + 1.0f);
  std::vector<float> before;
  for (engine::SceneObject* soldier : soldiers) {
    ASSERT_TRUE(soldier->GetComponent<Player>()->canMove);
    EXPECT_FLOAT_EQ(soldier->GetComponent<Player>()->speed, runSpeed);
    before.push_back(soldier->Position().z);
  }
  Step(30);
  for (std::size_t k = 0; k < soldiers.size(); ++k) {
    EXPECT_NEAR(soldiers[k]->Position().z - before[k], runSpeed * 0.5f, 1e-3f)
        << "soldier " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, BattleSceneDrawing, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& param) {
                           return "Step" + std::to_string(param.param);
                         });

// A finger that starts on the grass beside the track: its points all come onto the track's edge,
// and those that would pile up there are left out, so that its soldiers stand as far apart as those
// of a stroke drawn wholly on the track at the same pace. The first two soldiers of any line stand
// closer than the others (the touch point counts, then every third point), so the gaps are
// compared one by one.
TEST_F(BattleSceneStrokes, AStrokeFromTheGrassSpacesItsSoldiersAsOneOnTheTrack) {
  const auto gapsOfAStroke = [this](glm::vec2 from, glm::vec2 to) {
    StartOver();
    StartScene("3");  // the first level, which teaches drawing
    Step();
    Stroke(from, to);
    const std::vector<glm::vec3>& positions = Battle().PlayerPositions;
    std::vector<float> gaps;
    for (std::size_t i = 1; i < positions.size(); ++i) {
      gaps.push_back(glm::distance(positions[i - 1], positions[i]));
    }
    return gaps;
  };
  const std::vector<float> onTheTrack = gapsOfAStroke({130, 600}, {420, 600});
  const std::vector<float> fromTheGrass = gapsOfAStroke({10, 600}, {300, 600});

  // The soldiers lie along one straight line, so neighbours are the closest pairs.
  ASSERT_GE(onTheTrack.size(), 6u);
  ASSERT_GE(fromTheGrass.size(), 6u) << "the stroke reached the track with too few soldiers";
  for (std::size_t i = 0; i < std::min(onTheTrack.size(), fromTheGrass.size()); ++i) {
    EXPECT_GE(fromTheGrass[i], 0.8f * onTheTrack[i]) << "soldiers " << i + 1 << " and " << i + 2;
  }
}

class RefusedStroke : public BattleSceneStrokes {
 protected:
  static constexpr int kRefusedMoves = 20;

  // The first level's first line, then, 0.3 s after its release, a stroke below it while its
  // soldiers are being placed; `during` runs at each frame of that stroke, with the moves made.
  void DrawThenStrokeDuringTheBatch(const std::function<void(int)>& during) {
    StartScene("3");
    Step();
    Stroke({110, 620}, {330, 620});
    Step(18);
    const float height = Game().GetViewport().size.y;
    const auto event = [height](long frame, const char* kind, float x) {
      return "{\"frame\": " + std::to_string(frame) + ", \"" + kind + "\": [" + std::to_string(x) +
             ", " + std::to_string(height - 700.0f) + "], \"touch\": true}";
    };
    const long first = Game().GetClock().frame + 1;
    std::string script = "[" + event(first, "down", 250);
    for (int i = 1; i <= kRefusedMoves; ++i) script += "," + event(first + i, "move", 250 + 4 * i);
    script += "," + event(first + kRefusedMoves + 1, "up", 250 + 4 * kRefusedMoves) + "]";
    std::string error;
    auto parsed = engine::InputScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    Game().SetInputScript(std::move(*parsed));
    for (int moves = 0; moves <= kRefusedMoves + 1; ++moves) {
      Step();
      if (during) during(moves);
    }
  }

  static RefusedTrace& Trace() { return *engine::FindComponent<RefusedTrace>(); }
  static SoldierBar& Bar() { return *engine::FindComponent<SoldierBar>(); }

  // The dumped object at `path`.
  static const nlohmann::ordered_json* Dumped(const nlohmann::ordered_json& dump,
                                              const std::string& path) {
    for (const auto& object : dump["objects"]) {
      if (object["path"] == path) return &object;
    }
    return nullptr;
  }
};

TEST_F(RefusedStroke, LeavesAGreyTraceThatFadesAndTheBarShowsTheBatchBeingPlaced) {
  std::vector<glm::vec3> line;
  std::vector<glm::vec3> positions;
  DrawThenStrokeDuringTheBatch([&](int moves) {
    if (moves == 0) {
      ASSERT_FALSE(Battle().players.empty()) << "the batch was over before the stroke";
      line = engine::FindComponent<DrawableObject>()->_draw->_line->points;
      positions = Battle().PlayerPositions;
    }
    if (moves != kRefusedMoves / 2) return;
    const nlohmann::ordered_json dump = engine::DumpState(Game());
    const auto* trace = Dumped(dump, "RefusedTrace/Line");
    ASSERT_NE(trace, nullptr);
    EXPECT_TRUE((*trace)["activeInScene"].get<bool>());
    const auto* bar = Dumped(dump, "Canvas/DrawingControls");
    ASSERT_NE(bar, nullptr);
    for (const auto& component : (*bar)["components"]) {
      if (component["type"] == "SoldierBar") {
        EXPECT_TRUE(component["fields"]["busy"].get<bool>());
      }
    }
    EXPECT_TRUE(Bar().busySign->IsEnabled()) << "no busy sign on the bar";

    // The trace follows the finger, and the placed soldiers fill the bar in their own colour.
    glm::vec3 finger;
    ASSERT_TRUE(GroundPointUnder(Game().Pointer().position, finger));
    ASSERT_FALSE(Trace()._line->points.empty());
    EXPECT_LT(glm::distance(Trace()._line->points.back(), glm::vec3(finger.x, 0.0f, finger.z)),
              0.5f);
    const float placed = Bar().placed->value;
    EXPECT_GT(placed, 0.0f);
    EXPECT_LE(placed, Bar().line->value);
    EXPECT_NE(Bar().placed->fillColor, Bar().line->fillColor);
  });

  // The battle took nothing of the stroke.
  EXPECT_EQ(engine::FindComponent<DrawableObject>()->_draw->_line->points, line);
  EXPECT_EQ(Battle().PlayerPositions, positions);

  // Once the finger is up the trace fades out and is put away.
  const float shown = Trace()._line->color.w;
  Step();
  EXPECT_LT(Trace()._line->color.w, shown);
  Step(static_cast<int>(Trace().fadeSec / kFrameTime) + 1);
  EXPECT_FALSE(Trace()._line->Owner().ActiveInScene());
  EXPECT_FALSE(Bar().busy);
  EXPECT_FALSE(Bar().busySign->IsEnabled());
}

// The trace is only a sign: a seeded run with a refused stroke ends as the same run without it,
// apart from the trace itself; and at every frame the bar's fill is the line's count over the cap.
TEST_F(RefusedStroke, ChangesNothingOfTheBattleAndTheBarFillIsTheCountOverTheCap) {
  const auto withoutTheTrace = [this] {
    nlohmann::ordered_json dump = engine::DumpState(Game());
    auto& objects = dump["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const auto& object) {
                                   return object["path"].template get<std::string>().rfind(
                                              "RefusedTrace", 0) == 0;
                                 }),
                  objects.end());
    dump.erase("realTime");
    return dump;
  };
  DrawThenStrokeDuringTheBatch([](int) {
    const engine::Slider& bar = *Bar().line;
    const float share = static_cast<float>(Battle().PlayerPositions.size()) /
                        static_cast<float>(GameManager::NumberMax());
    ASSERT_FLOAT_EQ(bar.value, share);
    ASSERT_FLOAT_EQ(bar.Fill(), share) << "the drawn fill is not the value";
  });
  Step(120);
  const nlohmann::ordered_json refused = withoutTheTrace();

  StartOver();
  StartScene("3");
  Step();
  Stroke({110, 620}, {330, 620});
  Step(18 + kRefusedMoves + 2 + 120);
  EXPECT_EQ(withoutTheTrace(), refused);
}

// A whole seeded battle played by the bot: at every frame the bar's fill is the line's count over
// the cap, drawn as it is, and the soldiers placed so far never fill past it.
TEST_F(BattleSceneStrokes, TheBarFillIsTheCountOverTheCapAtEveryFrameOfABattle) {
  StoredProgress().SetInt(progress::kLevel.name, 2);
  StartScene("Battle");
  Autoplay bot(Game());
  Game().SetInputSource([&bot](engine::PointerState& pointer) { bot.Drive(pointer); });
  Step();
  // The card pause hides the drawing controls, so the bar is looked for among hidden objects too.
  const SoldierBar* found = nullptr;
  Game().GetWorld().ForEachObject([&found](engine::SceneObject& object) {
    if (found == nullptr) found = object.GetComponent<SoldierBar>();
  });
  ASSERT_NE(found, nullptr);
  const SoldierBar& bar = *found;
  const auto ended = [] {
    return engine::Find("WinScreen") != nullptr || engine::Find("LoseScreen") != nullptr;
  };
  int busyFrames = 0;
  for (int frame = 0; frame < 300 * 60 && !ended(); ++frame) {
    Step();
    const float share = static_cast<float>(Battle().PlayerPositions.size()) /
                        static_cast<float>(GameManager::NumberMax());
    ASSERT_FLOAT_EQ(bar.line->value, share) << "frame " << frame;
    ASSERT_FLOAT_EQ(bar.line->Fill(), share) << "frame " << frame;
    ASSERT_LE(bar.placed->value, bar.line->value + 1e-6f) << "frame " << frame;
    if (bar.busy) {
      ++busyFrames;
      ASSERT_GT(bar.placed->value, 0.0f) << "frame " << frame;
    }
  }
  EXPECT_TRUE(ended()) << "the battle did not end";
  EXPECT_GT(busyFrames, 0) << "no batch was seen being placed";
}

}  // namespace
