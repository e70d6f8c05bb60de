/*
 * Checks a skin shop in which a tile tries on or equips an item and a pay button buys it with
 * gems. StartShop() seeds the store and builds a closed page with a preview character and both
 * buttons, and OpenShop() activates it. Purchases pass through gems, unlocked list, worn piece and
 * gem label, so the tests compare all of these. No click action is bound by the setup: a test adds
 * the one it needs, and the tile gains its equip action by itself once the item is bought.
 */
#include "meta/buttonSkin.h"

#include "content/procedural/Sounds.h"
#include "engine/EngineFixture.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "meta/ManageLevels.h"
#include "meta/SkinManager.h"

#include <string>

namespace {

// The "40" on the price label repeats this number, and item 2 is the last of the three pieces in
// each slot.
constexpr int kPrice = 40;
constexpr int kItem = 2;

class buttonSkinTest : public engine_test::EngineFixture {
 protected:
  // A shop of one head on a page that starts closed: the preview character, the item's tile and
  // its pay button, and the progress store with its gem label.
  void StartShop(int gems, const std::string& key = "HeadUnlocked", const char* unlocked = "") {
    {
      engine::PreferenceStore before(DataDir() / engine::kPreferenceFileName);
      // A level other than 1 keeps ManageLevels from leaving for the first battle.
      before.SetInt("Levels", 2);
      before.SetInt("Gems", gems);
      before.SetString(key, unlocked);
      before.Flush();
    }
    buildFirst = [key](engine::Scene& scene) {
      engine::SceneObject& levels = scene.CreateObject("LevelsManager");
      auto& progress = levels.AddComponent<ManageLevels>();
      progress.gemsDisplays = {levels.AddChild("Gems").AddComponent<engine::TextLabel>()};

      engine::SceneObject& page = scene.CreateObject("Page");
      engine::SceneObject& figure = page.AddChild("Preview");
      auto& chara = figure.AddComponent<SkinningChara>();
      chara.isSkinShopPage = true;
      chara.OriginalBody = figure.AddChild("OriginalBody");
      for (const char* slotName : {"Head", "Body", "Weapon"}) {
        engine::SceneObject& slot = figure.AddChild(slotName);
        for (int i = 0; i < 3; ++i) slot.AddChild(std::string(slotName) + std::to_string(i));
      }
      // OriginalBody was added first and is child 0, so the slots made by the loop are children 1
      // to 3.
      chara.Head = *figure.Child(1);
      chara.Body = *figure.Child(2);
      chara.Weapon = *figure.Child(3);
      // Tile and pay button carry the same component with the same item; isPayButton alone sets
      // their roles apart.
      for (const bool pay : {false, true}) {
        engine::SceneObject& object = page.AddChild(pay ? "Pay" : "Tile");
        object.AddComponent<engine::Button>();
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::SoundSource>().clip = content::procedural::Click();
        auto& button = object.AddComponent<buttonSkin>();
        button.skin = chara;
        button.price = kPrice;
        button.isPayButton = pay;
        button.key = key;
        button.index = kItem;
        if (pay) object.AddChild("Price").AddComponent<engine::TextLabel>().text = "40";
      }
      // Everything on the page stays inactive until OpenShop(), so a test can act before the
      // page's first frame.
      page.SetActive(false);
    };
    Start();
    Step();
  }
  void OpenShop() { FindPage().SetActive(true); }
  // Walks all objects because the page is inactive until the shop opens.
  engine::SceneObject& FindPage() {
    engine::SceneObject* page = nullptr;
    TheWorld().ForEachObject([&](engine::SceneObject& object) {
      if (object.name == "Page") page = &object;
    });
    return *page;
  }
  engine::SceneObject& Item(const char* name) { return *engine::Find(name); }
  buttonSkin& Pay() { return *Item("Pay").GetComponent<buttonSkin>(); }
  engine::Button& PayButton() { return *Item("Pay").GetComponent<engine::Button>(); }
  engine::Button& TileButton() { return *Item("Tile").GetComponent<engine::Button>(); }
  SkinningChara& Preview() { return *engine::Find("Preview")->GetComponent<SkinningChara>(); }
  int Gems() { return Game().Prefs().GetInt("Gems", -99); }
  // The list of played sounds keeps growing, so tests compare the difference around a click.
  std::size_t Plays() { return Game().GetAudio().Played().size(); }
};

TEST_F(buttonSkinTest, BuyingWithJustEnoughGemsUnlocksWearsAndRemovesThePayButton) {
  StartShop(kPrice);
  OpenShop();
  Step();
  ASSERT_TRUE(PayButton().interactable);
  PayButton().onClick.push_back(engine::Bind(
      Pay(), [](buttonSkin& b) { b.BuyHead(); }, "buttonSkin.BuyHead"));
  PayButton().Click();

  // Exactly 40 gems pay for the item and leave 0, so the price limit is inclusive.
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(Game().Prefs().GetString("HeadUnlocked", "?"), "2");
  EXPECT_EQ(Game().Prefs().GetInt("Head", -1), kItem);
  EXPECT_TRUE(Preview().Head->Child(kItem)->ActiveSelf());
  // Checked before any further frame: the purchase itself must refresh the gem label.
  EXPECT_EQ(engine::Find("Gems")->GetComponent<engine::TextLabel>()->text, "0");
  engine::PreferenceStore reread(DataDir() / engine::kPreferenceFileName);
  EXPECT_EQ(reread.GetInt("Gems", -99), 0) << "the gems are flushed with the list";
  EXPECT_EQ(reread.GetString("HeadUnlocked", "?"), "2");

  Step();
  EXPECT_FALSE(PayButton().interactable);
  EXPECT_FALSE(Item("Pay").GetComponent<engine::Image>()->IsEnabled());
  EXPECT_FALSE(Item("Pay").Child(0)->ActiveSelf());
  // A second click on the spent button must neither charge again nor push the gems below 0.
  PayButton().Click();
  EXPECT_EQ(Gems(), 0);
}

TEST_F(buttonSkinTest, OneGemShortBuysNothingEvenOnTheFrameTheShopOpens) {
  StartShop(kPrice - 1);
  OpenShop();
  // No frame tick has run since the page opened: the pointer events of the next frame come first.
  Pay().BuyHead();
  EXPECT_EQ(Gems(), kPrice - 1);
  Step(3);
  EXPECT_FALSE(PayButton().interactable);
  // Called directly, past the button's interactable flag, so BuyHead() has to refuse 39 gems by
  // itself.
  Pay().BuyHead();
  EXPECT_EQ(Gems(), kPrice - 1);
  EXPECT_EQ(Game().Prefs().GetString("HeadUnlocked", "?"), "");
  // The -1 was filled in at start; -99 would mean that the key is missing.
  EXPECT_EQ(Game().Prefs().GetInt("Head", -99), -1);
  EXPECT_TRUE(Item("Pay").Child(0)->ActiveSelf()) << "the price stays on show";
}

TEST_F(buttonSkinTest, AnItemAlreadyBoughtHasNoPayButtonWhateverTheGems) {
  StartShop(1000, "BodyUnlocked", "0,2");
  OpenShop();
  Step();
  EXPECT_FALSE(PayButton().interactable);
  EXPECT_FALSE(Item("Pay").GetComponent<engine::Image>()->IsEnabled());
  EXPECT_FALSE(Item("Pay").Child(0)->ActiveSelf());
}

TEST_F(buttonSkinTest, ABoughtTileGetsExactlyOneEquipActionHoweverManyFramesPass) {
  StartShop(0, "WeaponUnlocked", "2");
  OpenShop();
  // Many frames pass so that an equip action added on every frame, instead of once, would show up
  // as extra sounds.
  Step(30);
  // Cleared so that the stored 2 below can come only from the click.
  Game().Prefs().SetInt("Weapon", -1);
  const std::size_t before = Plays();
  TileButton().Click();
  EXPECT_EQ(Plays() - before, 1u) << "one equip action, each playing the sound once";
  EXPECT_EQ(Game().Prefs().GetInt("Weapon", -1), kItem);
  EXPECT_TRUE(Preview().Weapon->Child(kItem)->ActiveSelf());
}

TEST_F(buttonSkinTest, ATileKeepsOnlyItsBoundPreviewUntilTheItemIsBought) {
  StartShop(kPrice);
  OpenShop();
  TileButton().onClick.push_back(engine::Bind(
      *Item("Tile").GetComponent<buttonSkin>(), [](buttonSkin& b) { b.UpdateFakeHead(); },
      "buttonSkin.UpdateFakeHead"));
  Step(5);
  std::size_t before = Plays();
  TileButton().Click();
  EXPECT_EQ(Plays() - before, 1u);
  EXPECT_TRUE(Preview().Head->Child(kItem)->ActiveSelf()) << "tried on";
  EXPECT_EQ(Game().Prefs().GetInt("Head", -99), -1) << "not worn";

  Pay().BuyHead();
  Step(5);
  // Buying has already put the head on; taking it off again lets the next click prove that the
  // tile equips it.
  Game().Prefs().SetInt("Head", -1);
  // Counted afresh, so sounds from before this click do not enter the difference.
  before = Plays();
  TileButton().Click();
  EXPECT_EQ(Plays() - before, 2u) << "the bound preview, then the added equip";
  EXPECT_EQ(Game().Prefs().GetInt("Head", -99), kItem);
}

}  // namespace
