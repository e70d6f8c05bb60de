#include "meta/ChangeScene.h"

#include "battle/GameManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "meta/MenuFixture.h"
#include "support/GameFixture.h"

namespace {

// Leaving a won battle of level 4 (30 coins and 3 gems, already credited by the win) with the
// game time stopped, through each of the scene-changing actions.
class ChangeSceneTest : public GameFixture {
 protected:
  void WinABattle() {
    StoredProgress().SetInt("Levels", 4);
    StartScene("Battle");
    Step();
    GameManager::instance->SetMoney(30);
    GameManager::instance->SetGem(3);
    GameManager::instance->Reward(false);
    // Stopped last, so that a scene change which fails to restore the scale is caught: the next
    // scene would start frozen at 0.
    engine::Time::SetScale(0.0f);
  }

  ChangeScene& Navigation() { return *Game().GetWorld().FindComponent<ChangeScene>(); }
};

TEST_F(ChangeSceneTest, EverySceneChangeRunsTheNextSceneAtFullSpeed) {
  struct Case {
    const char* name;
    std::function<void(ChangeScene&)> leave;
    const char* scene;
    int coins, gems;
  };
  // The win has already credited 30 coins and 3 gems, so the first two actions must add nothing.
  // The third credits the same amounts once more: 30 + 30 = 60 coins and 3 + 3 = 6 gems.
  const Case cases[] = {
      {"moveToScene", [](ChangeScene& c) { c.moveToScene("Menu"); }, "Menu", 30, 3},
      {"moveToSceneLedger", [](ChangeScene& c) { c.moveToSceneLedger(3); }, "Battle", 30, 3},
      {"moveToSceneAd", [](ChangeScene& c) { c.moveToSceneAd(0); }, "Menu", 60, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The totals below are exact, so nothing earned in one case may carry over into the next.
    StartOver();
    WinABattle();
    c.leave(Navigation());
    Step();
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(Game().Prefs().GetInt("Coins", 0), c.coins);
    EXPECT_EQ(Game().Prefs().GetInt("Gems", 0), c.gems);
    EXPECT_EQ(Game().Prefs().GetInt("Levels", 0), 5) << "the win raised it once";
  }
}

}  // namespace

namespace {

class MenuNavigationTest : public MenuFixture {
 protected:
  // One flag per entry of menus, in list order. Comparing the whole list also catches a second
  // page left showing, which a check of the wanted page alone would miss.
  std::vector<bool> PagesShown() {
    std::vector<bool> shown;
    for (const auto& page : Navigation().menus) shown.push_back(page->ActiveSelf());
    return shown;
  }
  bool Scrolling() { return Map().IsEnabled(); }
  void Click(const std::string& button) {
    engine::SceneObject* found = Named(button);
    // A failed ASSERT returns from this helper only; the calling test records the failure and
    // carries on.
    ASSERT_NE(found, nullptr) << button;
    found->GetComponent<engine::Button>()->Click();
  }
};

TEST_F(MenuNavigationTest, APageShowsAloneAndOnlyTheMapPageScrolls) {
  OpenMenu(15);
  Step();
  EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false, false}));
  // The map page comes up twice, so scrolling has to be turned on again after other pages have
  // turned it off.
  for (int page : {1, 0, 2, 3, 1}) {
    SCOPED_TRACE("page " + std::to_string(page));
    Navigation().moveToMenuUI(page);
    std::vector<bool> expected(4, false);
    expected[page] = true;
    EXPECT_EQ(PagesShown(), expected);
    EXPECT_EQ(Scrolling(), page == 1);
  }
}

// With the list grown to five, entries 2 and 4 are the same page. Setting each entry in turn to
// "is this the chosen index" would show the page at 2 and hide it again at 4.
TEST_F(MenuNavigationTest, APageListedTwiceStaysShownFromEitherPlace) {
  OpenMenu(15);
  Step();
  ChangeScene& navigation = Navigation();
  navigation.menus.push_back(navigation.menus[2]);
  navigation.moveToMenuUI(2);
  EXPECT_TRUE(navigation.menus[2]->ActiveSelf());
  navigation.moveToMenuUI(4);
  EXPECT_TRUE(navigation.menus[2]->ActiveSelf());
  EXPECT_FALSE(navigation.menus[0]->ActiveSelf());
}

TEST_F(MenuNavigationTest, PopUpsStopTheScrollingAndLeavingThemHidesEveryOne) {
  OpenMenu(15);
  Step();
  ChangeScene& navigation = Navigation();
  navigation.moveToMenuUI(1);
  navigation.moveToPopUpUI(0);
  EXPECT_TRUE(navigation.popups[0]->ActiveSelf());
  EXPECT_FALSE(Scrolling());
  EXPECT_TRUE(navigation.menus[1]->ActiveSelf()) << "the page stays under the pop-up";

  // A second pop-up opened by other means goes too.
  engine::SceneObject& other = engine::CreateObject("OtherPopup");
  navigation.popups.push_back(other);
  navigation.LeavePopUpUI();
  EXPECT_FALSE(navigation.popups[0]->ActiveSelf());
  EXPECT_FALSE(other.ActiveSelf());
  // Scrolling comes back because the page underneath is the map. The home page case below shows
  // that leaving a pop-up must not simply turn it on.
  EXPECT_TRUE(Scrolling());

  // Over the home page, leaving a pop-up leaves the map still.
  navigation.moveToMenuUI(0);
  navigation.moveToPopUpUI(0);
  navigation.LeavePopUpUI();
  EXPECT_FALSE(Scrolling());
}

// Right after start-up the home page shows: a drag there moves no camera, on the map page it does.
TEST_F(MenuNavigationTest, OnlyTheMapPageScrollsFromTheFirstFrameOn) {
  OpenMenu(15);
  Step(3);
  ASSERT_NE(Named("15"), nullptr) << "the islands are built behind the home page";
  // Taken after the map has been set up, so that the camera's own centring is not mistaken for the
  // effect of a drag.
  const float centred = CameraZ();
  const auto drag = [this] {
    Press({270, 400});
    MoveTo({270, 600});
    Release({270, 600});
  };
  drag();
  EXPECT_EQ(CameraZ(), centred) << "the home page";
  Click("MapButton");
  drag();
  EXPECT_NE(CameraZ(), centred) << "the map page";
}

TEST_F(MenuNavigationTest, TheBackKeyOnTheMapRecentresItAsItsBackButtonDoes) {
  OpenMenu(15);
  Step(3);
  const float centred = CameraZ();
  bool back = false;
  Game().SetInputSource([this, &back](engine::PointerState& pointer) {
    pointer.BeginFrame();
    // The flag is cleared in the frame that reads it, so setting it once gives one press and not
    // one in every later frame.
    if (back) Game().PressBack();
    back = false;
  });
  Click("MapButton");
  // Shifts the camera by hand, so that ending at the centred position proves it was recentred and
  // not merely left alone.
  Map().Owner().SetPosition(Map().Owner().Position() + glm::vec3(0.0f, 0.0f, 4.0f));
  back = true;
  Step();
  EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_FLOAT_EQ(CameraZ(), centred);
}

TEST_F(MenuNavigationTest, GoingHomeRecentresTheMapOnTheStoredLevel) {
  OpenMenu(15);
  Step(3);
  const float centred = CameraZ();
  Click("MapButton");
  EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true, false, false}));
  Press({270, 400});
  MoveTo({270, 520});
  Release({270, 520});
  // Without this the last camera check would also pass if the drag had moved nothing.
  ASSERT_NE(CameraZ(), centred);

  Click("BackButton");  // the map page's, the first in the scene
  EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_FLOAT_EQ(CameraZ(), centred);
  EXPECT_FALSE(Scrolling());
}

TEST_F(MenuNavigationTest, EveryMenuButtonLeadsWhereItSays) {
  OpenMenu(15);
  Step();
  for (const auto& [button, page] :
       std::vector<std::pair<std::string, int>>{{"ShopButton", 2}, {"UpgradeButton", 3}}) {
    SCOPED_TRACE(button);
    Click(button);
    EXPECT_TRUE(Navigation().menus[page]->ActiveSelf());
    const engine::SceneObject& shown = *Navigation().menus[page];
    // More than one page has a BackButton, and a search by name finds the map page's first.
    // Looking through the children of the shown page clicks the one that belongs to it.
    for (std::size_t i = 0; i < shown.ChildCount(); ++i) {
      if (shown.Child(i)->name == "BackButton") {
        shown.Child(i)->GetComponent<engine::Button>()->Click();
      }
    }
    EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false, false}));
  }
  Click("SettingsButton");
  EXPECT_TRUE(Navigation().popups[0]->ActiveSelf());
  Click("CloseButton");
  EXPECT_FALSE(Navigation().popups[0]->ActiveSelf());

  Click("PlayButton");
  Step();
  EXPECT_EQ(SceneName(), "Battle");
}

// The back key steps back through the menu before it asks whether to quit the game.
TEST_F(MenuNavigationTest, TheBackKeyClosesAPopUpThenGoesBackAPageThenAsksBeforeQuitting) {
  OpenMenu(15);
  bool back = false;
  Game().SetInputSource([this, &back](engine::PointerState& pointer) {
    pointer.BeginFrame();
    if (back) Game().PressBack();
    back = false;
  });
  const auto pressBack = [&] {
    back = true;
    Step();
  };
  Click("MapButton");
  Click("SettingsButton");
  pressBack();
  EXPECT_FALSE(Navigation().popups[0]->ActiveSelf());
  EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true, false, false}));
  pressBack();
  EXPECT_EQ(PagesShown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(Game().QuitRequested());
  pressBack();
  ASSERT_NE(Named("QuitPopup"), nullptr);
  EXPECT_TRUE(Named("QuitPopup")->ActiveSelf());
  EXPECT_FALSE(Game().QuitRequested());
}

}  // namespace
