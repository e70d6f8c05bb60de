// The player's line, drawn with scripted presses, drags and releases on the ground: which line
// points become soldier positions, when the line is handed to the spawning, and what the slider
// and the two labels show.
#include "BattleFixture.h"

#include <cstddef>
#include <string>
#include <vector>

namespace battle_test {
namespace {

class LineDrawing : public BattleFixture {
 protected:
  std::vector<glm::vec3>& Positions() { return Battle().PlayerPositions; }

  // Whether the drawer has handed the line over: a batch is being placed or has been placed.
  bool HandedOver() { return !Surface().canDraw && !Surface().canUp; }
};

struct LineCase {
  int cap;
  int variator;
  int drags;                        // moves after the press, all over the ground
  std::vector<int> positionPoints;  // 1-based line points that became positions
  int linePoints;                   // points of the line afterwards
  bool handedOverByTheLastDrag;
};

std::string Name(const testing::TestParamInfo<LineCase>& info) {
  return "Cap" + std::to_string(info.param.cap) + "Step" + std::to_string(info.param.variator) +
         "Drags" + std::to_string(info.param.drags);
}

class LineCapacity : public LineDrawing, public testing::WithParamInterface<LineCase> {};

// The finger stays down, so only reaching the cap can hand the line over.
TEST_P(LineCapacity, RecordsEveryStepthPointUpToTheCapAndHandsOverAtTheCap) {
  const LineCase& line = GetParam();
  setup.drawingVariator = line.variator;
  StartBattle(line.cap);

  Stroke(kOnGround, line.drags, /*release=*/false);

  ASSERT_EQ(Line().PointCount(), line.linePoints);
  ASSERT_EQ(Positions().size(), line.positionPoints.size());
  for (std::size_t i = 0; i < line.positionPoints.size(); ++i) {
    const glm::vec3& point = Line().points[static_cast<std::size_t>(line.positionPoints[i] - 1)];
    EXPECT_FLOAT_EQ(Positions()[i].x, point.x) << "position " << i;
    EXPECT_FLOAT_EQ(Positions()[i].z, point.z) << "position " << i;
  }
  EXPECT_EQ(HandedOver(), line.handedOverByTheLastDrag);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineCapacity,
    testing::Values(
        // The tenth point is drawn without a position; the drag after it hands the line over.
        LineCase{10, 1, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, false},
        LineCase{10, 1, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, true},
        // The touch point, then every second point up to 18; point 20 ends the line.
        LineCase{10, 2, 19, {1, 2, 4, 6, 8, 10, 12, 14, 16, 18}, 20, false},
        LineCase{10, 2, 20, {1, 2, 4, 6, 8, 10, 12, 14, 16, 18}, 20, true},
        LineCase{4, 3, 11, {1, 3, 6, 9}, 12, false},
        // A cap of one: the touch point is drawn, nothing is recorded, the first drag hands over.
        LineCase{1, 1, 1, {}, 1, true}, LineCase{1, 2, 1, {}, 2, false}),
    Name);

TEST_F(LineDrawing, TheLineLiesOnTheGroundPlaneWhileSoldiersKeepTheHeightTheRayHit) {
  StartBattle();
  Stroke(kOnGround, 3, /*release=*/false);

  ASSERT_EQ(Positions().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Line().points[i].y, 0.0f);
    EXPECT_NEAR(Positions()[i].y, kGroundTop, 1e-4f);
  }
  EXPECT_GT(Positions()[3].x - Positions()[0].x, 0.1f) << "the drag moved across the ground";
}

TEST_F(LineDrawing, APointerOverNothingAddsNoPointAndTheDragGoesOn) {
  StartBattle(/*cap=*/1000);  // the long way off the ground does not fill the line
  const auto at = [this](const char* kind, float x, float y) {
    Play("[{\"frame\": " + std::to_string(Frame() + 1) + ", \"" + kind + "\": [" +
         std::to_string(x) + ", " + std::to_string(y) + "]}]");
    Tick();
    return Line().PointCount();
  };
  at("down", 60, 200);
  const int onTheGround = at("move", 60 + DragStep(), 200);
  ASSERT_EQ(onTheGround, 2);
  const int offTheGround = at("move", 270, 800);
  EXPECT_EQ(at("move", 270 + DragStep(), 800), offTheGround) << "a drag over nothing drew";

  EXPECT_GT(at("move", 270 + DragStep(), 200), offTheGround) << "the drag did not go on";
}

TEST_F(LineDrawing, AReleaseHandsTheLineOverAndTheFirstSoldierStandsOnTheTouchPoint) {
  StartBattle();
  Stroke(kOnGround, 4);

  EXPECT_TRUE(HandedOver());
  ASSERT_EQ(Positions().size(), 5u) << "positions stay after the hand-over";
  ASSERT_FALSE(Live(PlayerPool()).empty());
  const glm::vec3 first = Live(PlayerPool()).front()->Position();
  EXPECT_NEAR(first.x, Positions()[0].x, 1e-4f);
  EXPECT_NEAR(first.y, kGroundTop, 1e-4f);
  EXPECT_NEAR(first.z, Positions()[0].z, 1e-4f);
}

// A release with no position still runs the spawning, which kills the soldiers of the last line.
TEST_F(LineDrawing, ALineWithNoPositionStillHandsOverAndClearsTheField) {
  StartBattle(1);
  SpawnPlayers(2);
  Stroke(kOnGround, 0);

  EXPECT_TRUE(HandedOver());
  EXPECT_TRUE(Positions().empty());
  EXPECT_TRUE(Live(PlayerPool()).empty());
  EXPECT_EQ(Showing(PlayerEffects()).size(), 2u);
}

TEST_F(LineDrawing, APressWhileTheLastBatchIsBeingPlacedIsIgnoredWithItsDragsAndRelease) {
  setup.waitSec = 1.0f;
  StartBattle();
  Stroke(kOnGround, 4);  // five soldiers, one a second
  const std::vector<glm::vec3> placed = Positions();
  const std::vector<glm::vec3> drawn = Line().points;
  ASSERT_EQ(Live(PlayerPool()).size(), 1u);

  Stroke({300.0f, 100.0f}, 3);

  EXPECT_EQ(Positions(), placed);
  EXPECT_EQ(Line().points, drawn);
  EXPECT_TRUE(HandedOver());

  // Once the batch is complete the next press starts a new line.
  Tick(100);
  ASSERT_EQ(Live(PlayerPool()).size(), 5u);
  Stroke({300.0f, 100.0f}, 2, /*release=*/false);
  EXPECT_EQ(Positions().size(), 3u);
  EXPECT_EQ(Line().PointCount(), 3);
  EXPECT_FALSE(HandedOver());
}

TEST_F(LineDrawing, DragsBeforeAnyPressExtendTheLineButAReleaseHandsNothingOver) {
  StartBattle();
  Game().Pointer().position = kOnGround;
  Surface().OnDrag();
  Surface().OnDrag();
  Surface().OnUp();

  EXPECT_EQ(Line().PointCount(), 2);
  EXPECT_TRUE(Surface().canDraw);
  Tick(20);
  EXPECT_TRUE(Live(PlayerPool()).empty()) << "a release before any press started a batch";
}

TEST_F(LineDrawing, TheSliderShowsTheShareOfTheCapUntilTheNextPress) {
  StartBattle();
  Stroke(kOnGround, 8, /*release=*/false);
  EXPECT_FLOAT_EQ(SliderBar().value, 0.9f);
  EXPECT_EQ(CountLabel().text, "9");

  Release();
  Tick(60);
  ASSERT_EQ(Live(PlayerPool()).size(), 9u) << "the batch is complete";
  EXPECT_FLOAT_EQ(SliderBar().value, 0.9f);
  EXPECT_EQ(CountLabel().text, "9");

  Stroke(kOnGround, 0, /*release=*/false);
  EXPECT_FLOAT_EQ(SliderBar().value, 0.1f);
  EXPECT_EQ(CountLabel().text, "1");
}

// The cap label is written once, on its first frame; the slider follows the cap at every frame.
TEST_F(LineDrawing, TheCapLabelShowsTheCapOfTheFirstFrame) {
  StartBattle(7);
  EXPECT_EQ(CapLabel().text, "/7");
  EXPECT_EQ(CountLabel().text, "0");

  Stroke(kOnGround, 1, /*release=*/false);
  Game().Prefs().SetInt("NbMaxSoldiers", 4);
  Tick();
  EXPECT_EQ(CapLabel().text, "/7");
  EXPECT_FLOAT_EQ(SliderBar().value, 0.5f);
}

}  // namespace
}  // namespace battle_test
