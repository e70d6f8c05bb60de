/*
 * Checks the row of level islands built for the stored level: which group shows, how its islands
 * look, where the camera centres and how a drag moves it. The tests open the menu at a level and,
 * where they need the islands, step the frames that building takes before reading names,
 * materials, labels and positions from the scene. Helpers turn an island's parts into one word, so
 * that a whole group can be compared with a simple rule.
 */
#include "content/WaterSurface.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldTextLabel.h"
#include "meta/CameraScroll.h"
#include "meta/Instantiator.h"
#include "meta/IslandInitiate.h"
#include "meta/MenuFixture.h"
#include "support/AllocationCounter.h"

#include <glm/common.hpp>

#include <climits>
#include <string>
#include <vector>

namespace {

class LevelMapTest : public MenuFixture {
 protected:
  static constexpr int kFramesToBuild = 3;  // camera first frame, builder first frame, one more

  engine::SceneObject& Group(int index) { return *Map().Islands.at(index); }

  // The islands of a group in child order, from its first island on.
  std::vector<std::string> IslandNames(const engine::SceneObject& group) {
    // Children without an IslandInitiate, such as the water, are passed over.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
      if (group.Child(i)->GetComponent<IslandInitiate>()) names.push_back(group.Child(i)->name);
    }
    return names;
  }

  // Returns null when there is no label, which is how a validated island is expected to be.
  static engine::SceneObject* LabelOf(const engine::SceneObject& island) {
    for (std::size_t i = 0; i < island.ChildCount(); ++i) {
      if (island.Child(i)->name == "LevelLabel") return island.Child(i);
    }
    return nullptr;
  }

  // What a player sees of an island: "validated", "number", "locked" or something broken.
  static std::string LookOf(const engine::SceneObject& island) {
    const auto& look = *island.GetComponent<IslandInitiate>();
    const bool green = look.GroundColor->material == look.greenOK;
    const bool red = look.GroundColor->material == look.redKO;
    const engine::SceneObject* label = LabelOf(island);
    if (green && look.blue->ActiveSelf() && !look.red->ActiveSelf() && label == nullptr) {
      return "validated";
    }
    // From here on an island must be entirely in its unfinished state: red ground, red marker, no
    // blue marker and a label. A mixture of the two states counts as broken.
    if (!red || !look.red->ActiveSelf() || look.blue->ActiveSelf() || label == nullptr) {
      return "broken";
    }
    const bool numberShown = label->Child(1)->ActiveSelf();
    const bool lockShown = label->Child(2)->ActiveSelf();
    // Child 1 is the number and child 2 the lock. Exactly one may show, and the number must match
    // the island's own name.
    if (numberShown && !lockShown &&
        label->Child(1)->GetComponent<engine::WorldTextLabel>()->text == island.name) {
      return "number";
    }
    return !numberShown && lockShown ? "locked" : "broken";
  }
};

TEST_F(LevelMapTest, ShowsTheGroupOfTheStoredLevelAndCentresOnItsIsland) {
  struct Case {
    int level;
    int group;
    int firstIsland;
    int validated;  // islands of the group that look completed
    // The island the camera centres on, or none: -1 stays put, 0 centres on the first group.
    int centredOn;
  };
  // Levels 1 to 30 choose group (level - 1) / 10, so 20 is still in group 1 and 21 opens group 2;
  // others fall back to group 0. The first level of a group leaves the camera where it was. The
  // INT_MIN and INT_MAX rows cover the ends of the range, where level - 1 or level + 1 would
  // overflow.
  const Case cases[] = {
      {1, 0, 1, 0, -1},  {15, 1, 11, 4, 15},     {20, 1, 11, 9, 20},    {31, 0, 1, 10, -1},
      {35, 0, 1, 10, 0}, {10, 0, 1, 9, 10},      {21, 2, 21, 0, -1},    {0, 0, 1, 0, 0},
      {-4, 0, 1, 0, 0},  {INT_MAX, 0, 1, 10, 0}, {INT_MIN, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Levels " + std::to_string(c.level));
    StartOver();
    OpenMenu(c.level);
    // Read before the first frame, since centring happens while the map is being built.
    const float startZ = CameraZ();
    Step(kFramesToBuild);

    for (int g = 0; g < 3; ++g) {
      EXPECT_EQ(Group(g).ActiveSelf(), g == c.group) << "group " << g;
      if (g != c.group) {
        EXPECT_EQ(Group(g).ChildCount(), 2u) << "an unshown group stays unbuilt";
      }
    }
    const engine::SceneObject& group = Group(c.group);
    std::vector<std::string> expectedNames;
    for (int k = 0; k < 10; ++k) expectedNames.push_back(std::to_string(c.firstIsland + k));
    EXPECT_EQ(IslandNames(group), expectedNames);
    EXPECT_TRUE(group.Child(1)->ActiveSelf()) << "the water shows once the islands are built";

    for (int k = 0; k < 10; ++k) {
      const int level = c.firstIsland + k;
      const engine::SceneObject& island = *Named(std::to_string(level));
      // For level 15, islands 11 to 14 are validated, 15 shows its number and 16 to 20 are locked.
      // For 35 all ten are validated, and for 0 all ten are locked.
      const char* expected = k < c.validated ? "validated" : level == c.level ? "number" : "locked";
      EXPECT_EQ(LookOf(island), expected) << "island " << level;
    }

    const CameraScroll& map = Map();
    float expectedZ = startZ;
    if (c.centredOn > 0) expectedZ = Named(std::to_string(c.centredOn))->Position().z;
    if (c.centredOn == 0) expectedZ = Group(0).Position().z;
    // The offset and the bounds apply only when the camera was centred; with -1 it must keep its
    // starting z exactly.
    if (c.centredOn >= 0) expectedZ = glm::clamp(expectedZ + map.offset.z, map.minZ, map.maxZ);
    EXPECT_FLOAT_EQ(CameraZ(), expectedZ);
  }
}

TEST_F(LevelMapTest, IslandsStandFiveApartAndLaterOnesAreLarger) {
  OpenMenu(15);
  Step(kFramesToBuild);
  const engine::SceneObject& first = *Named("11");
  const glm::vec3 base = first.localScale;
  for (int k = 1; k < 10; ++k) {
    const engine::SceneObject& island = *Named(std::to_string(11 + k));
    EXPECT_FLOAT_EQ(island.Position().z - first.Position().z, 5.0f * k);
    // The first island is not enlarged and the others grow by 0.01 x (k + 1), so island 12 is 0.02
    // larger than island 11 and island 20 is 0.10 larger.
    EXPECT_FLOAT_EQ(island.localScale.x, base.x + 0.01f * (k + 1)) << "island " << 11 + k;
    EXPECT_EQ(island.localScale.y, island.localScale.z);
  }
}

TEST_F(LevelMapTest, EveryIslandShallowAndTheSeaShareOneAnimatedWaterLook) {
  OpenMenu(15);
  Step(kFramesToBuild);
  const auto& water = *Group(1).Child(1)->GetComponent<content::WaterSurface>();
  // Ten islands' shallows and one sea.
  ASSERT_EQ(water.surfaces.size(), 11u);
  for (std::size_t i = 0; i < water.surfaces.size(); ++i) {
    ASSERT_TRUE(water.surfaces[i]) << "entry " << i;
    // Compares material pointers, not colours: sharing one material is what lets a single colour
    // change animate all the water.
    EXPECT_EQ(water.surfaces[i]->material, water.Look()) << "entry " << i;
  }
  const glm::vec4 before = water.Look()->color;
  Step(60);
  EXPECT_NE(water.Look()->color, before) << "the water swells";
}

TEST_F(LevelMapTest, LabelsHaveOneWorldSizeWhateverTheIsland) {
  OpenMenu(12);
  Step(kFramesToBuild);
  // The label is sized when its island is set up, before the builder grows the island.
  for (int level : {12, 20}) {
    const engine::SceneObject& island = *Named(std::to_string(level));
    const glm::vec3 grown = glm::vec3(0.01f * (level - 11 + 1));
    const glm::vec3 islandScaleThen = island.localScale - grown;
    // A label's world size is its own scale times its island's, here the island's scale before it
    // was enlarged.
    EXPECT_LT(glm::distance(LabelOf(island)->localScale * islandScaleThen, {2.0f, 1.75f, 2.0f}),
              1e-4f)
        << "island " << level;
  }
}

TEST_F(LevelMapTest, DraggingMovesTheCameraAlongTheRowWithinItsBounds) {
  OpenMenu(15);
  Step(kFramesToBuild);
  // The menu opens on the home page, where the map does not scroll.
  Navigation().moveToMenuUI(1);
  CameraScroll& map = Map();
  map.scrollSpeed = 0.1f;
  const float centred = CameraZ();

  Press({270, 400});
  // The press sets the point that the first move is measured from.
  EXPECT_EQ(map.lastMousePosition, glm::vec3(270, 400, 0));
  MoveTo({270, 450});
  EXPECT_FLOAT_EQ(CameraZ(), centred - 5.0f) << "50 pixels up at 0.1 is 5 units back";
  MoveTo({300, 450});
  EXPECT_FLOAT_EQ(CameraZ(), centred - 5.0f) << "only vertical travel counts";
  MoveTo({300, 450});
  EXPECT_EQ(map.lastMousePosition, glm::vec3(300, 450, 0)) << "a finger held still changes nothing";
  // 1550 pixels at 0.1 ask for 155 units, and the next move asks for 500 the other way, so each
  // runs into a bound.
  MoveTo({300, 2000});
  EXPECT_FLOAT_EQ(CameraZ(), map.minZ);
  MoveTo({300, -3000});
  EXPECT_FLOAT_EQ(CameraZ(), map.maxZ);
  Release({300, -3000});

  // Without scrolling (the home page) a drag leaves the camera alone.
  Navigation().moveToMenuUI(0);
  const float still = CameraZ();
  Press({270, 400});
  MoveTo({270, 600});
  Release({270, 600});
  EXPECT_EQ(CameraZ(), still);
}

TEST_F(LevelMapTest, ADragFrameStaysOffTheHeap) {
  OpenMenu(15);
  Step(kFramesToBuild);
  CameraScroll& map = Map();
  Press({270, 400});
  MoveTo({270, 420});
  // Counting starts after the press and the move, so only the direct call to OnFrame is measured.
  AllocationCounter counter;
  map.OnFrame();  // the finger's last move is still this frame's input
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace

namespace {

// Above level 30 the first group's islands stand in, all won; the header names the level so that
// the map does not read as wrong.
TEST_F(LevelMapTest, TheHeaderNamesTheIslandsOrAboveThemTheLevel) {
  // 30 is the last level with a group of its own, so it must still name islands; 35 lies above
  // them all.
  const std::pair<int, const char*> cases[] = {
      {1, "ISLANDS 1 - 10"}, {15, "ISLANDS 11 - 20"}, {30, "ISLANDS 21 - 30"}, {35, "LEVEL 35"}};
  for (const auto& [level, header] : cases) {
    SCOPED_TRACE(level);
    StartOver();
    OpenMenu(level);
    Step();
    const engine::SceneObject* banner = Named("Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Child(0)->GetComponent<engine::TextLabel>()->text, header);
  }
}

}  // namespace
