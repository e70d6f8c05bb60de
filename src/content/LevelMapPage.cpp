#include "content/LevelMapPage.h"

#include "content/Look.h"
#include "content/Props.h"
#include "content/Ui.h"
#include "content/WaterSurface.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Sprites.h"
#include "engine/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldTextLabel.h"
#include "meta/Instantiator.h"
#include "meta/IslandInitiate.h"
#include "meta/ProgressKeys.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <string>

namespace content {
namespace {

constexpr int kGroupCount = 3;
constexpr int kIslandsPerGroup = CameraScroll::LevelsPerGroup;
constexpr float kIslandSpacing = 5.0f;  // the builder's spacing along z
constexpr float kRowLength = kIslandSpacing * (kIslandsPerGroup - 1);

// The camera looks down the row from behind; a centred island sits a little below the middle of
// the screen, so the islands still to come fill the view above it.
constexpr float kCameraHeight = 21.0f;
constexpr float kCameraTilt = 55.0f;  // degrees down from level
constexpr float kCameraFieldOfView = 55.0f;
constexpr glm::vec3 kCameraOffset{0.0f, 0.0f, -12.5f};
constexpr float kScrollSlack = 2.0f;  // how far past the first and last island a drag may go
constexpr float kScrollSpeed = 0.06f;

constexpr float kSeaLevel = -0.45f;
constexpr glm::vec2 kSeaSize{140.0f, 180.0f};
constexpr glm::vec4 kDeepSea{0.07f, 0.36f, 0.62f, 1.0f};
constexpr glm::vec4 kSeaTint{0.78f, 0.86f, 0.95f, 1.0f};
constexpr glm::vec4 kShallowsTint{1.35f, 1.25f, 1.12f, 1.0f};

// Island parts, from the water up. Faceted rims show the body's random turn.
constexpr float kShallowsRadius = 2.25f;
constexpr float kSandRadius = 1.75f;
constexpr float kSandHeight = 0.6f;
constexpr float kGroundRadius = 1.45f;
constexpr float kGroundHeight = 0.3f;
constexpr float kGroundTop = 0.3f;
constexpr int kIslandFacets = 10;
constexpr glm::vec4 kSand{0.95f, 0.85f, 0.6f, 1.0f};
constexpr glm::vec4 kRock{0.55f, 0.56f, 0.6f, 1.0f};
constexpr glm::vec4 kValidatedGround{0.36f, 0.76f, 0.32f, 1.0f};
constexpr glm::vec4 kEnemyGround{0.78f, 0.42f, 0.3f, 1.0f};
constexpr glm::vec4 kTrunk{0.5f, 0.32f, 0.18f, 1.0f};
// Each group has its own season, told by its trees.
constexpr std::array<glm::vec4, kGroupCount> kCrowns = {glm::vec4{0.16f, 0.55f, 0.24f, 1.0f},
                                                        glm::vec4{0.95f, 0.55f, 0.15f, 1.0f},
                                                        glm::vec4{0.96f, 0.6f, 0.78f, 1.0f}};

struct TreeSpot {
  glm::vec3 position;
  float scale;
};
constexpr std::array<TreeSpot, 4> kTreeSpots = {{{{0.8f, kGroundTop, 0.45f}, 1.0f},
                                                 {{-0.45f, kGroundTop, -0.8f}, 0.85f},
                                                 {{0.25f, kGroundTop, 0.95f}, 0.7f},
                                                 {{-0.9f, kGroundTop, 0.4f}, 0.9f}}};
constexpr glm::vec3 kRockSpot{1.3f, 0.0f, -0.75f};
constexpr glm::vec3 kFlagSpot{-0.8f, kGroundTop, -0.4f};

// The level label floats over the island, a disc turned to face the camera.
constexpr glm::vec3 kLabelSpot{0.0f, 1.35f, 0.0f};
constexpr float kBadgeRadius = 0.3f;
constexpr float kBadgeDepth = 0.06f;
constexpr float kPadlockScale = 1.5f;
// Towards the camera, which looks along +z and down.
constexpr glm::vec3 kInFrontOfBadge{0.0f, 0.1f, -0.1f};
constexpr glm::vec3 kFacingCamera{-(90.0f - kCameraTilt), 0.0f, 0.0f};
constexpr float kNumberSize = 0.85f;  // world units
constexpr glm::vec4 kBadge{0.1f, 0.13f, 0.28f, 1.0f};
constexpr glm::vec4 kLock{0.86f, 0.88f, 0.92f, 1.0f};
constexpr glm::vec4 kBackButton{0.25f, 0.55f, 0.95f, 1.0f};

// The header reaches from the top of the screen down past the banner's row; its upper rounded
// corners lie above the screen.
constexpr float kHeaderHeight = 360.0f;
constexpr float kHeaderAboveScreen = 40.0f;
constexpr glm::vec4 kHeader{0.05f, 0.2f, 0.4f, 1.0f};

// Things that every group's islands share: made once per scene build.
struct IslandKit {
  engine::MeshHandle shallows = procedural::Cylinder(kShallowsRadius, 0.04f, 20);
  engine::MeshHandle sand = procedural::Cylinder(kSandRadius, kSandHeight, kIslandFacets);
  engine::MeshHandle ground = procedural::Cylinder(kGroundRadius, kGroundHeight, kIslandFacets);
  engine::MeshHandle rock = procedural::Rock(0.35f);
  engine::MeshHandle trunk = procedural::Cylinder(0.08f, 0.45f, 6);
  engine::MeshHandle crown = procedural::Cone(0.42f, 0.95f, 7);
  engine::MeshHandle pole = procedural::Cylinder(0.035f, 1.25f, 6);
  engine::MeshHandle cloth = procedural::Box({0.55f, 0.34f, 0.04f});
  engine::MaterialHandle sandLook = props::Flat("sand", kSand);
  engine::MaterialHandle rockLook = props::Flat("rock", kRock);
  engine::MaterialHandle trunkLook = props::Flat("trunk", kTrunk);
  engine::MaterialHandle poleLook = props::Flat("flag pole", look::kText);
  engine::MaterialHandle greenOK = props::Flat("validated ground", kValidatedGround);
  engine::MaterialHandle redKO = props::Flat("enemy ground", kEnemyGround);
  engine::MaterialHandle blueFlag = props::Flat("player flag", look::kPlayerBlue);
  engine::MaterialHandle redFlag = props::Flat("enemy flag", look::kEnemyRed);
  engine::SceneObject* label = nullptr;  // the label template
};

engine::SceneObject& Flag(engine::SceneObject& island, const std::string& name,
                          const IslandKit& kit, const engine::MaterialHandle& colour) {
  engine::SceneObject& flag = island.AddChild(name);
  flag.localPosition = kFlagSpot;
  props::Prop(flag, "Pole", kit.pole, kit.poleLook, {0.0f, 0.62f, 0.0f});
  props::Prop(flag, "Cloth", kit.cloth, colour, {0.3f, 1.05f, 0.0f});
  flag.SetActive(false);
  return flag;
}

// The label's child 1 is the number, shown on the current level; child 2 the padlock that the
// number replaces.
engine::SceneObject& LabelTemplate(engine::Scene& scene) {
  engine::SceneObject& label = scene.CreateTemplate("LevelLabel");
  label.localPosition = kLabelSpot;
  auto& badge = props::Prop(label, "Badge", procedural::Cylinder(kBadgeRadius, kBadgeDepth, 20),
                            props::Flat("label badge", kBadge), glm::vec3(0.0f));
  badge.Owner().SetEulerAngles(kFacingCamera);

  engine::SceneObject& number = label.AddChild("Number");
  number.localPosition = kInFrontOfBadge;  // the disc would hide a number drawn at its middle
  auto& text = number.AddComponent<engine::WorldTextLabel>();
  text.size = kNumberSize;
  text.color = look::kGold;
  number.SetActive(false);

  const auto Translation = [](glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); };
  const engine::MeshHandle padlock = procedural::Merge(
      "padlock", {{procedural::Box({0.3f, 0.22f, 0.08f}), Translation({0.0f, -0.05f, 0.0f})},
                  {procedural::Box({0.05f, 0.16f, 0.05f}), Translation({-0.09f, 0.12f, 0.0f})},
                  {procedural::Box({0.05f, 0.16f, 0.05f}), Translation({0.09f, 0.12f, 0.0f})},
                  {procedural::Box({0.23f, 0.05f, 0.05f}), Translation({0.0f, 0.2f, 0.0f})}});
  engine::SceneObject& lock = label.AddChild("Lock");
  lock.SetEulerAngles({kCameraTilt, 0.0f, 0.0f});  // its face, not an axis, turns to the camera
  lock.localScale = glm::vec3(kPadlockScale);
  lock.localPosition = kInFrontOfBadge;
  props::Prop(lock, "Shape", padlock, props::Flat("padlock", kLock), glm::vec3(0.0f));
  return label;
}

// The group's first island, the template of the other nine. Its body (child 0) turns at random;
// the body's first child is the island's share of the water.
engine::SceneObject& FirstIsland(engine::SceneObject& group, int level, const IslandKit& kit,
                                 const engine::MaterialHandle& crownLook) {
  engine::SceneObject& island = group.AddChild(std::to_string(level));
  auto& look = island.AddComponent<IslandInitiate>();

  engine::SceneObject& body = island.AddChild("Body");
  auto& shallows =
      props::Prop(body, "Shallows", kit.shallows, nullptr, {0.0f, kSeaLevel + 0.03f, 0.0f});
  shallows.tint = kShallowsTint;
  props::Prop(body, "Sand", kit.sand, kit.sandLook, {0.0f, kGroundTop - kGroundHeight - 0.25f, 0});
  auto& ground = props::Prop(body, "Ground", kit.ground, kit.redKO,
                             {0.0f, kGroundTop - kGroundHeight * 0.5f, 0.0f});
  props::Prop(body, "Rock", kit.rock, kit.rockLook, kRockSpot);
  for (std::size_t i = 0; i < kTreeSpots.size(); ++i) {
    engine::SceneObject& tree = body.AddChild("Tree" + std::to_string(i + 1));
    tree.localPosition = kTreeSpots[i].position;
    tree.localScale = glm::vec3(kTreeSpots[i].scale);
    props::Prop(tree, "Trunk", kit.trunk, kit.trunkLook, {0.0f, 0.22f, 0.0f});
    props::Prop(tree, "Crown", kit.crown, crownLook, {0.0f, 0.9f, 0.0f});
    look.trees.push_back(tree);
  }

  look.blue = Flag(island, "Validated", kit, kit.blueFlag);
  look.red = Flag(island, "NotValidated", kit, kit.redFlag);
  look.Txt = kit.label;
  look.GroundColor = ground;
  look.greenOK = kit.greenOK;
  look.redKO = kit.redKO;
  return island;
}

// One group: its first island and its water as the object's only two children, inactive until
// the camera shows it.
void IslandGroup(engine::Scene& scene, int group, const IslandKit& kit, CameraScroll& camera) {
  engine::SceneObject& root = scene.CreateObject("IslandGroup" + std::to_string(group + 1));
  const int firstLevel = group * kIslandsPerGroup + 1;
  engine::SceneObject& first =
      FirstIsland(root, firstLevel, kit, props::Flat("tree crown", kCrowns[group]));

  engine::SceneObject& waterObject = root.AddChild("Water");
  auto& sea = props::Prop(waterObject, "Sea", procedural::Plane(kSeaSize.x, kSeaSize.y), nullptr,
                          {0.0f, kSeaLevel, kRowLength * 0.5f});
  sea.tint = kSeaTint;
  auto& water = waterObject.AddComponent<WaterSurface>();
  // Entry 0 is the open sea, entry 1 the first island's shallows; the builder fills the rest.
  water.surfaces.resize(kIslandsPerGroup + 1);
  water.surfaces[0] = sea;
  water.surfaces[1] = first.Child(0)->Child(0)->GetComponent<engine::MeshRenderer>();
  waterObject.SetActive(false);

  auto& builder = root.AddComponent<Instantiator>();
  builder.First = first;
  builder.maxLevels = kIslandsPerGroup;
  builder.Cam = camera;
  builder.water = water;
  camera.Islands.push_back(root);
  root.SetActive(false);
}

// Above the last group the first group's islands stand in for the level, all of them validated;
// the header then names the level, so that the map does not read as wrong.
std::string GroupTitle(int level) {
  if (level > kGroupCount * kIslandsPerGroup) return "LEVEL " + std::to_string(level);
  const int first = CameraScroll::GroupOf(level) * kIslandsPerGroup + 1;
  return "ISLANDS " + std::to_string(first) + " - " + std::to_string(first + kIslandsPerGroup - 1);
}

// An opaque band under the balances, the back button and the banner: the islands the camera
// scrolls up the screen go under it rather than between them.
void Header(engine::SceneObject& page) {
  constexpr float kBandHeight = kHeaderHeight + kHeaderAboveScreen;
  ui::Panel(page, "Header",
            {{0.5f, 1.0f}, {1080.0f, kBandHeight}, {0.0f, kHeaderAboveScreen - kBandHeight * 0.5f}},
            procedural::RoundedRect(540, static_cast<int>(kBandHeight * 0.5f), 30.0f, kHeader,
                                    procedural::Border{3, look::kPanelBorder}));
}

}  // namespace

CameraScroll& LevelMapWorld(engine::Scene& scene) {
  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.localPosition = {0.0f, kCameraHeight, kCameraOffset.z};
  cameraObject.SetEulerAngles({kCameraTilt, 0.0f, 0.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = kCameraFieldOfView;
  camera.clearColor = kDeepSea;
  auto& scroll = cameraObject.AddComponent<CameraScroll>();
  scroll.offset = kCameraOffset;
  scroll.scrollSpeed = kScrollSpeed;
  scroll.minZ = kCameraOffset.z - kScrollSlack;
  scroll.maxZ = kRowLength + kCameraOffset.z + kScrollSlack;
  props::Sun(scene);

  IslandKit kit;
  kit.label = &LabelTemplate(scene);
  for (int group = 0; group < kGroupCount; ++group) IslandGroup(scene, group, kit, scroll);
  return scroll;
}

engine::SceneObject& LevelMapPage(engine::SceneObject& canvas, ChangeScene& navigation) {
  const int level = progress::kLevel.Read();
  engine::SceneObject& page = canvas.AddChild("LevelMapPage");
  ui::Fill(page);

  Header(page);
  engine::SceneObject& banner =
      ui::Panel(page, "Banner", {{0.58f, 0.865f}, {700, 130}},
                procedural::RoundedRect(256, 64, 28, look::kPanel,
                                        procedural::Border{3, look::kPanelBorder}))
          .Owner();
  ui::Label(banner, "Title", GroupTitle(level), {{0.5f, 0.5f}, {700, 130}}, look::kLabelSize,
            look::kGold);

  engine::Button& back = ui::BackButton(page, kBackButton);
  back.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.moveToMenuUI(0); },
      "ChangeScene.moveToMenuUI(0)"));
  back.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.moveToMainMenu(); },
      "ChangeScene.moveToMainMenu()"));

  ui::Label(page, "Hint", "Drag to look along the islands", {{0.5f, 0.2f}, {900, 60}},
            look::kSmallLabelSize);
  engine::Button& play =
      ui::CaptionButton(page, "MapPlayButton", "PLAY LEVEL " + std::to_string(level),
                        {{0.5f, 0.1f}, {700, 170}}, look::kButtonGreen);
  play.onClick.push_back(engine::Bind(
      navigation, [](ChangeScene& change) { change.moveToScene("Battle"); },
      "ChangeScene.moveToScene(Battle)"));

  page.SetActive(false);
  return page;
}

}  // namespace content
