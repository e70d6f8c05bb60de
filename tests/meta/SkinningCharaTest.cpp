/*
 * Checks which head, body and weapon pieces a character shows for the numbers in the preference
 * store, and when a change is stored or only previewed. StartWith() writes the three numbers,
 * builds a figure with plain child objects as pieces and runs one frame. Tests then call the
 * change methods and compare what Shown() finds active with what Stored() reads. In each slot the
 * number is the position of the child, and a negative number means that nothing is worn.
 */
#include "meta/SkinningChara.h"

#include "engine/EngineFixture.h"

#include <optional>
#include <string>

namespace {

// Valid heads are thus 0 to 4 and valid weapons 0 to 2; the counts themselves serve as the first
// number out of range.
constexpr int kHeads = 5;
constexpr int kWeapons = 3;

class SkinningCharaTest : public engine_test::EngineFixture {
 protected:
  // A character whose slots hold plain objects as pieces, built with `stored` already in the
  // store, as a player's file would have it.
  void StartWith(int head, int body, int weapon, bool shopPage = false) {
    {
      engine::PreferenceStore before(DataDir() / engine::kPreferenceFileName);
      before.SetInt("Head", head);
      before.SetInt("Body", body);
      before.SetInt("Weapon", weapon);
      before.Flush();
    }
    // The flag is captured by value because the builder is stored and run later, by Start().
    buildFirst = [shopPage](engine::Scene& scene) {
      engine::SceneObject& figure = scene.CreateObject("Figure");
      auto& chara = figure.AddComponent<SkinningChara>();
      chara.Head = figure.AddChild("Head");
      chara.Body = figure.AddChild("Body");
      chara.Weapon = figure.AddChild("Weapon");
      chara.OriginalBody = figure.AddChild("OriginalBody");
      chara.isSkinShopPage = shopPage;
      // Children are added in counting order, so child i is piece i, which is what Shown() relies
      // on.
      for (int i = 0; i < kHeads; ++i) chara.Head->AddChild("Head" + std::to_string(i));
      for (int i = 0; i < 2; ++i) chara.Body->AddChild("Body" + std::to_string(i));
      for (int i = 0; i < kWeapons; ++i) chara.Weapon->AddChild("Weapon" + std::to_string(i));
    };
    Start();
    Step();
    chara_ = engine::Find("Figure")->GetComponent<SkinningChara>();
  }
  SkinningChara& Chara() { return *chara_; }
  // The one piece of the slot that is shown, or none; "two" when more than one is.
  std::optional<int> Shown(const engine::Ref<engine::SceneObject>& slot) {
    std::optional<int> shown;
    for (std::size_t i = 0; i < slot->ChildCount(); ++i) {
      if (!slot->Child(i)->ActiveSelf()) continue;
      EXPECT_FALSE(shown.has_value()) << slot->name << " shows two pieces";
      shown = static_cast<int>(i);
    }
    return shown;
  }
  bool OwnBodyShown() { return Chara().OriginalBody->ActiveSelf(); }
  // No test stores -99, so a missing key cannot pass for a stored piece.
  int Stored(const char* key) { return Game().Prefs().GetInt(key, -99); }
  // Disabling and enabling both show the stored pieces again.
  void Reshow() {
    Chara().SetEnabled(false);
    Chara().SetEnabled(true);
  }

 private:
  engine::Ref<SkinningChara> chara_;
};

TEST_F(SkinningCharaTest, TheStoredPiecesAreWornFromTheFirstFrame) {
  struct Case {
    int head, body, weapon;
    std::optional<int> shownHead, shownBody, shownWeapon;
    bool ownBody;
  };
  // Body piece 0 replaces the character's own body, while piece 1 leaves it visible. Numbers past
  // the last piece, such as head 7 of 5, show nothing, just as negative ones do, and the own body
  // stays.
  const Case cases[] = {
      {-1, -1, -1, {}, {}, {}, true}, {2, 0, 1, 2, 0, 1, false},
      {4, 1, 2, 4, 1, 2, true},       {7, 5, 9, {}, {}, {}, true},  // more than the model has
      {-3, -2, -5, {}, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.head) + "," + std::to_string(c.body) + "," +
                 std::to_string(c.weapon));
    StartWith(c.head, c.body, c.weapon);
    EXPECT_EQ(Shown(Chara().Head), c.shownHead);
    EXPECT_EQ(Shown(Chara().Body), c.shownBody);
    EXPECT_EQ(Shown(Chara().Weapon), c.shownWeapon);
    EXPECT_EQ(OwnBodyShown(), c.ownBody);
  }
}

TEST_F(SkinningCharaTest, EquippingShowsAndStoresAndAPiecePastTheLastIsNotStored) {
  StartWith(1, -1, -1);
  Chara().changeHead(3);
  EXPECT_EQ(Shown(Chara().Head), 3);
  EXPECT_EQ(Stored("Head"), 3);

  // A number past the last piece clears the slot but leaves 3 in the store, so showing the stored
  // pieces again brings head 3 back.
  Chara().changeHead(9);
  EXPECT_EQ(Shown(Chara().Head), std::nullopt);
  EXPECT_EQ(Stored("Head"), 3);
  Reshow();
  EXPECT_EQ(Shown(Chara().Head), 3);

  // Unlike 9, -1 is a real choice, to wear nothing, and is therefore stored.
  Chara().changeHead(-1);
  EXPECT_EQ(Shown(Chara().Head), std::nullopt);
  EXPECT_EQ(Stored("Head"), -1);

  Chara().changeWeapon(2);
  EXPECT_EQ(Shown(Chara().Weapon), 2);
  EXPECT_EQ(Stored("Weapon"), 2);
  Chara().changeWeapon(kWeapons);
  EXPECT_EQ(Stored("Weapon"), 2);
  engine::PreferenceStore reread(DataDir() / engine::kPreferenceFileName);
  // The file still has the -1 written by StartWith(), as the change to 2 reached only the store in
  // memory.
  EXPECT_EQ(reread.GetInt("Weapon", 0), -1) << "equipping leaves the flush to others";
}

TEST_F(SkinningCharaTest, OnlyTheReplacingBodyPieceHidesTheOwnBody) {
  StartWith(-1, -1, -1);
  struct Change {
    int equipped;
    std::optional<int> shownBody;
    bool ownBody;
    int stored;
  };
  // Piece 1 after piece 0 brings the own body back: it is worn over the body, never instead.
  const Change changes[] = {{0, 0, false, 0},   {1, 1, true, 1},  {0, 0, false, 0},
                            {-1, {}, true, -1}, {0, 0, false, 0}, {5, {}, true, 0}};
  // All steps act on the same character, so each one starts from the piece the previous step left.
  for (const Change& s : changes) {
    Chara().changeBody(s.equipped);
    EXPECT_EQ(Shown(Chara().Body), s.shownBody) << s.equipped;
    EXPECT_EQ(OwnBodyShown(), s.ownBody) << s.equipped;
    EXPECT_EQ(Stored("Body"), s.stored) << s.equipped;
  }
  // The last step, 5, emptied the slot but left 0 stored, so piece 0 must return and hide the own
  // body again.
  Reshow();
  EXPECT_EQ(Shown(Chara().Body), 0);
  EXPECT_FALSE(OwnBodyShown());
}

TEST_F(SkinningCharaTest, PreviewsOnlyOnTheShopCharacterAndOnlyUntilItIsDisabled) {
  StartWith(1, -1, 0);
  Chara().changeFakeHead(2);
  Chara().changeFakeBody(0);
  EXPECT_EQ(Shown(Chara().Head), 1) << "not a shop character";
  EXPECT_EQ(Shown(Chara().Body), std::nullopt);

  StartWith(1, 0, 0, /*shopPage=*/true);
  Chara().changeFakeHead(2);
  Chara().changeFakeWeapon(1);
  // For the body, -1 is a valid preview: it takes piece 0 off and uncovers the own body. For the
  // weapon, -1 is ignored further down.
  Chara().changeFakeBody(-1);
  EXPECT_EQ(Shown(Chara().Head), 2);
  EXPECT_EQ(Shown(Chara().Weapon), 1);
  EXPECT_EQ(Shown(Chara().Body), std::nullopt);
  EXPECT_TRUE(OwnBodyShown());
  Chara().changeFakeHead(kHeads);  // out of range: the preview stays
  Chara().changeFakeWeapon(-1);
  EXPECT_EQ(Shown(Chara().Head), 2);
  EXPECT_EQ(Shown(Chara().Weapon), 1);
  // Previews leave the store alone, which is what lets the stored look return when the page
  // closes.
  EXPECT_EQ(Stored("Head"), 1);
  EXPECT_EQ(Stored("Weapon"), 0);
  EXPECT_EQ(Stored("Body"), 0);

  Chara().Owner().SetActive(false);  // the shop page closes
  EXPECT_EQ(Shown(Chara().Head), 1);
  EXPECT_EQ(Shown(Chara().Weapon), 0);
  EXPECT_EQ(Shown(Chara().Body), 0);
  EXPECT_FALSE(OwnBodyShown());
}

}  // namespace
