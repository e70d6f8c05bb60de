// The skin shop and the upgrade page as the menu builds them, and what the next battle makes of
// a purchase: the soldiers wear the skins and the pools follow the cap.
#include "content/ShopPage.h"

#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "content/Character.h"
#include "content/Look.h"
#include "engine/SceneLoading.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/UpgradeSkills.h"
#include "meta/buttonSkin.h"
#include "support/GameFixture.h"
#include "support/SoldierLook.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Helpers that start the menu with a given purse and reach into its pages. Only stored progress is
// set up; the pages, buttons and prices are the ones the menu scene builds itself.
class ShopPageTest : public GameFixture {
 protected:
  // The purse goes into stored progress before the scene starts, so anything the menu reads while
  // starting already sees it. The step runs a first frame before a test looks at anything.
  void StartMenu(int gems, int coins = 0) {
    StoredProgress().SetInt("Levels", 5);
    StoredProgress().SetInt("Gems", gems);
    StoredProgress().SetInt("Coins", coins);
    StartScene("Menu");
    Step();
  }
  // Pages are built inactive, so they are looked up by walking the scene.
  engine::SceneObject& Named(const std::string& name) {
    // The first match in the walk is kept, so where a name occurs twice the later object cannot be
    // reached this way.
    engine::SceneObject* found = nullptr;
    Game().GetWorld().ForEachObject([&](engine::SceneObject& object) {
      if (found == nullptr && object.name == name) found = &object;
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Showing the page is followed by a frame, so its components have run once before a test reads
  // their state.
  void Open(const char* page) {
    Named(page).SetActive(true);
    Step();
  }
  // The tile and the pay button of one piece carry the same key and index, and only isPayButton
  // tells them apart. The walk is confined to the tree of ShopPage.
  buttonSkin& ShopButton(const char* key, int index, bool pay) {
    buttonSkin* found = nullptr;
    engine::VisitTree(Named("ShopPage"), [&](engine::SceneObject& object) {
      auto* button = object.GetComponent<buttonSkin>();
      if (button && button->key == key && button->index == index && button->isPayButton == pay) {
        found = button;
      }
    });
    EXPECT_NE(found, nullptr) << key << " " << index;
    return *found;
  }
  static engine::Button& ButtonOf(buttonSkin& skin) {
    return *skin.Owner().GetComponent<engine::Button>();
  }
  // The default of -99 keeps a missing key apart from 0, which is a real item index, and from -1,
  // which a test below expects in Head when nothing was bought.
  int Stored(const char* key) { return Game().Prefs().GetInt(key, -99); }
};

TEST_F(ShopPageTest, EveryItemHasATileAndAPayButtonBoundToItsSlot) {
  StartMenu(0);
  Open("ShopPage");
  const std::pair<const char*, int> slots[] = {
      {"HeadUnlocked", 4}, {"BodyUnlocked", 2}, {"WeaponUnlocked", 3}};
  for (auto [key, count] : slots) {
    for (int index = 0; index < count; ++index) {
      buttonSkin& tile = ShopButton(key, index, false);
      buttonSkin& pay = ShopButton(key, index, true);
      EXPECT_GT(pay.price, 0);
      // Exactly one listener: with none a click would do nothing, and with a second it would act
      // twice.
      EXPECT_EQ(ButtonOf(tile).onClick.size(), 1u);
      EXPECT_EQ(ButtonOf(pay).onClick.size(), 1u);
      ASSERT_TRUE(tile.skin);
      EXPECT_TRUE(tile.skin->isSkinShopPage);
      // Both buttons point at the same figure, so a piece tried on from its tile and a piece
      // bought show up on one preview.
      EXPECT_EQ(tile.skin, pay.skin);
    }
  }
}

TEST_F(ShopPageTest, BothPagesAreBuiltClosedAndTheirBackButtonClosesThem) {
  StartMenu(0);
  for (const char* name : {"ShopPage", "UpgradePage"}) {
    engine::SceneObject& page = Named(name);
    EXPECT_FALSE(page.ActiveSelf()) << name;
    Open(name);
    // The navigation binds the back button it finds among the page's own children.
    engine::SceneObject* back = nullptr;
    for (std::size_t i = 0; i < page.ChildCount(); ++i) {
      if (page.Child(i)->name == "BackButton") back = page.Child(i);
    }
    ASSERT_NE(back, nullptr) << name;
    back->GetComponent<engine::Button>()->Click();
    Step();
    EXPECT_FALSE(page.ActiveInScene()) << name;
  }
}

TEST_F(ShopPageTest, ThePreviewStandsInFrontOfTheCameraWhereverTheMapLeftIt) {
  StartMenu(0);
  engine::SceneObject& camera = Named("Main Camera");
  // The camera moves before the page opens, so a preview put at a fixed spot in the world would
  // fail the checks below.
  camera.SetPosition(camera.Position() + glm::vec3(0.0f, 0.0f, 17.0f));  // a scrolled map
  Open("ShopPage");
  // The dot product with Forward is the depth in front of the camera, and with Right the offset to
  // the side, so near 0 means centred. For unit vectors, an Up product above 0.9 allows a tilt of
  // about 25 degrees.
  const glm::vec3 toPreview = Named("Preview").Position() - camera.Position();
  EXPECT_GT(glm::dot(toPreview, camera.Forward()), 1.0f);
  EXPECT_LT(std::abs(glm::dot(toPreview, camera.Right())), 0.01f);
  EXPECT_GT(glm::dot(Named("Preview").Up(), camera.Up()), 0.9f) << "upright on screen";
}

TEST_F(ShopPageTest, ABuyWithAllTheGemsWearsThePieceAndTheTileEquipsItFromThenOn) {
  StartMenu(40);
  Open("ShopPage");
  buttonSkin& pay = ShopButton("HeadUnlocked", 0, true);
  // The purse equals the price, the smallest that can pay, so the purchase must accept equality
  // and leave 0. The assertion stops the test here if the price is changed.
  ASSERT_EQ(pay.price, 40);
  ButtonOf(pay).Click();

  EXPECT_EQ(Stored("Gems"), 0);
  EXPECT_EQ(Game().Prefs().GetString("HeadUnlocked", "?"), "0");
  EXPECT_EQ(Stored("Head"), 0);
  // Child i of a slot is the model of piece i. No frame has run since the click, so payment,
  // unlocking, wearing and the gem labels must all be finished when Click returns.
  EXPECT_TRUE(pay.skin->Head->Child(0)->ActiveSelf());
  for (const auto& label : Named("LevelsManager").GetComponent<ManageLevels>()->gemsDisplays) {
    EXPECT_EQ(label->text, "0") << label->Owner().Path();
  }

  // Unlike the purchase itself, the look of the pay button is only checked once a frame has
  // passed.
  Step();
  EXPECT_FALSE(ButtonOf(pay).interactable);
  // A bought piece's pay button has its image off and its children hidden, yet its object can
  // still be looked up, which later tests rely on.
  EXPECT_FALSE(pay.Owner().GetComponent<engine::Image>()->IsEnabled());
  for (std::size_t i = 0; i < pay.Owner().ChildCount(); ++i) {
    EXPECT_FALSE(pay.Owner().Child(i)->ActiveSelf());
  }
  EXPECT_FALSE(ButtonOf(ShopButton("WeaponUnlocked", 0, true)).interactable) << "no gems left";

  Step(20);
  // Helmet 1 has not been bought and the purse is empty, so the tile shows it on the preview
  // without payment. The stored Head is compared only after the return to helmet 0.
  ButtonOf(ShopButton("HeadUnlocked", 1, false)).Click();  // tries another helmet on
  EXPECT_TRUE(pay.skin->Head->Child(1)->ActiveSelf());
  ButtonOf(ShopButton("HeadUnlocked", 0, false)).Click();  // and back to the bought one
  EXPECT_TRUE(pay.skin->Head->Child(0)->ActiveSelf());
  EXPECT_EQ(Stored("Head"), 0);
}

TEST_F(ShopPageTest, OneGemShortOfThePriceBuysNothing) {
  StartMenu(39);
  Open("ShopPage");
  buttonSkin& pay = ShopButton("HeadUnlocked", 0, true);
  ASSERT_EQ(pay.price, 40);
  EXPECT_FALSE(ButtonOf(pay).interactable);
  ButtonOf(pay).Click();
  // Calling the purchase directly goes past the button's interactable state, so the price check
  // has to hold inside BuyHead as well.
  pay.BuyHead();
  Step();
  EXPECT_EQ(Stored("Gems"), 39);
  EXPECT_EQ(Game().Prefs().GetString("HeadUnlocked", "?"), "");
  EXPECT_EQ(Stored("Head"), -1);
}

TEST_F(ShopPageTest, TheUpgradeRaisesTheCapThatTheNextBattleBuildsFor) {
  StartMenu(0, 10);
  Open("UpgradePage");
  UpgradeSkills& upgrade = *Named("UpgradePage").GetComponent<UpgradeSkills>();
  engine::Button& buy = *upgrade.btn->GetComponent<engine::Button>();
  ASSERT_TRUE(buy.interactable);
  buy.Click();
  // Ten coins pay for exactly one upgrade. Gold and the price label then both read 100, which an
  // empty purse cannot meet, so the button locks on the next frame.
  EXPECT_EQ(Stored("Coins"), 0);
  EXPECT_EQ(Stored("Gold"), 100);
  EXPECT_EQ(Stored("NbMaxSoldiers"), 11);
  Step();
  EXPECT_FALSE(buy.interactable);
  EXPECT_EQ(upgrade.txtA->text, "11");
  EXPECT_EQ(upgrade.price->text, "100");

  engine::Scenes::Load(std::string("Battle"));
  // The new scene needs frames to come up, so its name and the GameManager instance are both
  // asserted before anything is read through them.
  Step(3);
  ASSERT_EQ(SceneName(), "Battle");
  ASSERT_TRUE(GameManager::instance);
  const GameManager& battle = *GameManager::instance;
  for (const auto* carrier : {&battle.NinjaPoolManager, &battle.NinjaEnemyPoolManager}) {
    const auto& pool = *(*carrier)->GetComponent<NinjaPoolManager>();
    const bool unlimited =
        pool.isPlayer ? battle.isUnlimitedModePlayerON : battle.isUnlimitedModeEnemyON;
    // The limited size follows the purchase: 22 is twice the new cap of 11. A side in unlimited
    // mode gets 100 whatever the cap, so each pool is judged by the flag of its own side.
    EXPECT_EQ(pool.objectPool.size(), unlimited ? 100u : 22u) << pool.Owner().name;
  }
  EXPECT_EQ(GameManager::NumberMax(), 11);
}

// One lit triangle of a figure as it is drawn: its paint and its middle, in the figure's space.
struct Face {
  glm::vec3 paint;
  glm::vec3 middle;
};

void AddFaces(const engine::Mesh& mesh, const glm::mat4& placement, glm::vec4 paint,
              std::vector<Face>& faces) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const engine::Vertex& last = mesh.vertices[mesh.indices[i + 2]];
    if (last.normal == glm::vec3(0.0f)) continue;  // the outline
    glm::vec3 corners[3];
    for (int k = 0; k < 3; ++k) {
      corners[k] = glm::vec3(placement * glm::vec4(mesh.vertices[mesh.indices[i + k]].position, 1));
    }
    if (glm::cross(corners[1] - corners[0], corners[2] - corners[0]) == glm::vec3(0.0f)) continue;
    faces.push_back({glm::vec3(paint * last.color), (corners[0] + corners[1] + corners[2]) / 3.0f});
  }
}

glm::vec4 Paint(const engine::MeshRenderer& renderer) {
  return renderer.material->color * renderer.tint;
}

glm::vec4 Paint(const engine::MeshSetPart& part) { return part.material->color * part.tint; }

// What the shop's preview shows: every shown renderer under `figure`, placed relative to it.
std::vector<Face> Shown(const engine::SceneObject& figure) {
  std::vector<Face> faces;
  const glm::mat4 toFigure = glm::inverse(figure.LocalToWorld());
  const auto add = [&](const auto& self, const engine::SceneObject& object) -> void {
    if (!object.ActiveInScene()) return;
    if (const auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
      AddFaces(*renderer->mesh, toFigure * object.LocalToWorld(), Paint(*renderer), faces);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
  };
  add(add, figure);
  return faces;
}

// The lit triangles whose last corner does not carry their face normal: the renderer lights a
// mesh flat, as the figure is meant to look, only when there are none.
int NotLitFlat(const engine::Mesh& mesh) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const engine::Vertex& last = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3 across =
        glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a, last.position - a);
    if (last.normal == glm::vec3(0.0f) || across == glm::vec3(0.0f)) continue;
    if (glm::dot(glm::normalize(across), last.normal) < 0.999f) ++count;
  }
  return count;
}

// A soldier's figure is one mesh drawn by its body, lit flat, that shows what the preview shows in
// the same outfit, face for face in the same paints and places. The eyes are the
// exception: the soldier's are cut coarser, so they are only looked for where the preview has them.
void ExpectLooksLike(const engine::SceneObject& soldier, const engine::SceneObject& preview) {
  const engine::MeshSetPart* figure = test_support::SoldierFigure(soldier);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(NotLitFlat(*figure->mesh), 0);
  std::vector<Face> drawn;
  AddFaces(*figure->mesh, glm::mat4(1.0f), Paint(*figure), drawn);
  std::vector<Face> shown = Shown(preview);

  std::vector<glm::vec3> eyes;
  glm::vec3 eyePaint{0.0f};
  for (std::size_t i = 0; i < preview.ChildCount(); ++i) {
    const engine::SceneObject& child = *preview.Child(i);
    if (child.name != "Eye") continue;
    eyes.push_back(child.localPosition);
    eyePaint = glm::vec3(Paint(*child.GetComponent<engine::MeshRenderer>()));
  }
  ASSERT_EQ(eyes.size(), 2u);
  const auto isEye = [&](const Face& face) { return face.paint == eyePaint; };
  for (const glm::vec3& eye : eyes) {
    EXPECT_TRUE(std::any_of(
        drawn.begin(), drawn.end(),
        [&](const Face& face) { return isEye(face) && glm::distance(face.middle, eye) < 0.05f; }))
        << "no eye at " << eye.x;
  }
  std::erase_if(drawn, isEye);
  std::erase_if(shown, isEye);

  ASSERT_EQ(drawn.size(), shown.size());
  std::vector<bool> matched(shown.size(), false);
  int unmatched = 0;
  for (const Face& face : drawn) {
    std::size_t i = 0;
    while (i < shown.size() && (matched[i] || glm::distance(shown[i].paint, face.paint) > 1e-5f ||
                                glm::distance(shown[i].middle, face.middle) > 1e-4f)) {
      ++i;
    }
    if (i == shown.size()) {
      ++unmatched;
    } else {
      matched[i] = true;
    }
  }
  EXPECT_EQ(unmatched, 0) << "faces drawn that the preview does not show";
}

class SoldierOutfitTest : public ShopPageTest {
 protected:
  engine::SceneObject& SpawnedInBattle() {
    StartScene("Battle");
    Step(2);
    return Spawned();
  }
  engine::SceneObject& Spawned() {
    auto& pool = *GameManager::instance->NinjaPoolManager->GetComponent<NinjaPoolManager>();
    engine::SceneObject& soldier = pool.SpawnSoldier({0.0f, 0.0f, 0.0f});
    Step();  // its first frame, in which nothing may dress it anew
    return soldier;
  }
  // A preview character in the stored outfit.
  static engine::SceneObject& Preview() {
    engine::SceneObject& preview = engine::CreateObject("Preview");
    content::Character(preview, content::look::kPlayerBlue).UpdateCharacter();
    return preview;
  }
};

TEST_F(SoldierOutfitTest, ASoldierWearsTheWornPiecesAsThePreviewShowsThem) {
  struct Case {
    int head, body, weapon;
  };
  const Case cases[] = {
      {-1, -1, -1}, {3, 0, 1},              // the body piece that replaces the own body
      {4, 1, -1},   {0, -1, 3}, {7, 2, 9},  // numbers past a slot's last piece wear nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.head) + " " + std::to_string(c.body) + " " +
                 std::to_string(c.weapon));
    StartOver();
    StoredProgress().SetInt("Levels", 5);
    StoredProgress().SetInt("Head", c.head);
    StoredProgress().SetInt("Body", c.body);
    StoredProgress().SetInt("Weapon", c.weapon);
    ExpectLooksLike(SpawnedInBattle(), Preview());
  }
}

TEST_F(SoldierOutfitTest, APieceWornInTheShopBetweenBattlesIsWornInTheNext) {
  StoredProgress().SetInt("Levels", 5);
  StoredProgress().SetInt("Head", 3);
  ExpectLooksLike(SpawnedInBattle(), Preview());

  engine::Scenes::Load(std::string("Menu"));
  Step(3);
  ASSERT_EQ(SceneName(), "Menu");
  Open("ShopPage");
  SkinningChara& preview = *ShopButton("HeadUnlocked", 1, false).skin;
  preview.changeHead(1);
  preview.changeBody(1);
  EXPECT_TRUE(preview.Head->Child(1)->ActiveSelf()) << "the preview keeps every piece";

  engine::Scenes::Load(std::string("Battle"));
  Step(3);
  ASSERT_EQ(SceneName(), "Battle");
  ExpectLooksLike(Spawned(), Preview());
}

}  // namespace

#include "content/ShopItemLook.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"

namespace {

class ShopItemLookTest : public ShopPageTest {
 protected:
  // LookOf("Crown") finds the object "Crown Look". The buttons of the same piece are reached by
  // slot and index instead: the crown is head 4, the bandana head 2, the sword weapon 0 and the
  // axe weapon 1.
  ShopItemLook& LookOf(const char* piece) {
    return *Named(std::string(piece) + " Look").GetComponent<ShopItemLook>();
  }
  // A press on `object` as the pointer events hand it over.
  static void Press(engine::SceneObject& object) {
    // This runs the onDown calls and not the button's Click, so the tests can look at the shake
    // and the buzz apart from a purchase.
    engine::PointerEvent event;
    event.pressed = object;
    for (const auto& call : object.GetComponent<engine::PointerEventTrigger>()->onDown) {
      call(event);
    }
  }
  // Counts over the whole record of played sounds, so the number adds up through a test and an
  // expected 1 later on means no further buzz.
  std::size_t Refusals() {
    std::size_t count = 0;
    for (const engine::PlayedSound& played : Game().GetAudio().Played()) {
      if (played.clip == LookOf("Crown").refusal->clip) ++count;
    }
    return count;
  }
};

// 90 gems: the 80-gem bandana is within reach, the 200-gem crown is not.
TEST_F(ShopItemLookTest, APriceOutOfReachIsGreyAndAPriceWithinReachIsNot) {
  StartMenu(90);
  Open("ShopPage");
  ShopItemLook& crown = LookOf("Crown");
  ShopItemLook& bandana = LookOf("Bandana");
  EXPECT_EQ(crown.price->color, crown.outOfReachColor);
  EXPECT_EQ(crown.gem->color, crown.outOfReachColor);
  EXPECT_NE(ButtonOf(ShopButton("HeadUnlocked", 4, true)).CurrentColor(),
            ButtonOf(ShopButton("HeadUnlocked", 2, true)).CurrentColor());
  EXPECT_EQ(bandana.price->color, bandana.priceColor);
  // The gems change behind the page's back, with no purchase or reopening, so the look has to
  // notice the new amount by itself within a frame. 200 is just the crown's price.
  Game().Prefs().SetInt("Gems", 200);
  Step();
  EXPECT_EQ(crown.price->color, crown.priceColor) << "enough gems now";
}

TEST_F(ShopItemLookTest, TheMarkFollowsThePieceBeingWorn) {
  StartMenu(200);
  Open("ShopPage");
  const auto marked = [this](const char* piece) { return LookOf(piece).wornMark->ActiveSelf(); };
  EXPECT_FALSE(marked("Sword"));
  ButtonOf(ShopButton("WeaponUnlocked", 0, true)).Click();  // buys and wears the sword
  Step();
  EXPECT_TRUE(marked("Sword"));
  EXPECT_FALSE(marked("Axe"));
  EXPECT_FALSE(marked("Crown")) << "another slot";
  // The axe shares the sword's slot, so wearing it must also take the mark off the sword.
  ButtonOf(ShopButton("WeaponUnlocked", 1, true)).Click();
  Step();
  EXPECT_FALSE(marked("Sword"));
  EXPECT_TRUE(marked("Axe"));
}

// A press shakes what was pressed and settles it where it was; a pay button that cannot pay buzzes
// too, and one that is gone (the piece is bought) does nothing at all.
TEST_F(ShopItemLookTest, APressShakesAndAPressThatCannotPayBuzzes) {
  StartMenu(90);
  Open("ShopPage");
  engine::SceneObject& crownPay = ShopButton("HeadUnlocked", 4, true).Owner();
  engine::UIRect& rect = *crownPay.GetComponent<engine::UIRect>();
  // A copy, because rect refers to the live component whose position the shake changes.
  const glm::vec2 rest = rect.position;
  Press(crownPay);
  EXPECT_EQ(Refusals(), 1u);
  Step(2);
  EXPECT_NE(rect.position, rest) << "no shake";
  Step(30);
  // The comparison is exact, so the shake must put the stored position back and not merely fade
  // out close to it.
  EXPECT_EQ(rect.position, rest);

  engine::SceneObject& bandanaTile = ShopButton("HeadUnlocked", 2, false).Owner();
  const glm::vec2 tileRest = bandanaTile.GetComponent<engine::UIRect>()->position;
  Press(bandanaTile);
  Step(2);
  EXPECT_NE(bandanaTile.GetComponent<engine::UIRect>()->position, tileRest);
  EXPECT_EQ(Refusals(), 1u) << "a tile never buzzes";

  ButtonOf(ShopButton("HeadUnlocked", 2, true)).Click();  // the bandana is bought
  Step(40);
  engine::SceneObject& bandanaPay = ShopButton("HeadUnlocked", 2, true).Owner();
  const glm::vec2 gone = bandanaPay.GetComponent<engine::UIRect>()->position;
  Press(bandanaPay);
  // Five frames fall inside the time a shake would last, since the closing test below still counts
  // on one after three.
  Step(5);
  EXPECT_EQ(Refusals(), 1u);
  EXPECT_EQ(bandanaPay.GetComponent<engine::UIRect>()->position, gone);
}

// Leaving the page in the middle of a shake leaves nothing out of place.
TEST_F(ShopItemLookTest, ClosingThePageMidShakeSettlesTheButton) {
  StartMenu(90);
  Open("ShopPage");
  engine::SceneObject& crownPay = ShopButton("HeadUnlocked", 4, true).Owner();
  const glm::vec2 rest = crownPay.GetComponent<engine::UIRect>()->position;
  Press(crownPay);
  Step(3);
  Named("ShopPage").SetActive(false);
  // No frame runs between hiding the page and this check, so the position must be restored by the
  // deactivation itself.
  EXPECT_EQ(crownPay.GetComponent<engine::UIRect>()->position, rest);
}

}  // namespace
