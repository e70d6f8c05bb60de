#include "content/UpgradePage.h"

#include "content/Look.h"
#include "content/Ui.h"
#include "content/procedural/Sounds.h"
#include "content/procedural/Sprites.h"
#include "engine/audio/SoundSource.h"
#include "meta/UpgradeSkills.h"

namespace content {
namespace {

const glm::vec4 kCard{0.16f, 0.2f, 0.42f, 1.0f};
const glm::vec4 kCardBorder{0.55f, 0.68f, 1.0f, 1.0f};
const glm::vec4 kAffordable{0.45f, 1.0f, 0.4f, 1.0f};
const glm::vec4 kOutOfReach{0.55f, 0.58f, 0.66f, 1.0f};
const glm::vec4 kGlow{1.0f, 0.84f, 0.25f, 1.0f};
const glm::vec4 kOutOfReachFace{0.5f, 0.52f, 0.58f, 1.0f};

const glm::vec2 kCardSize{900.0f, 900.0f};
const glm::vec2 kBuySize{560.0f, 180.0f};
constexpr float kCapTextSize = 190.0f;
// Added to the button's width and height alike, so the frame is 596 by 216 round a button of 560
// by 180 and reaches 18 units past it on each side.
constexpr float kGlowMargin = 36.0f;

// The buy button: its first child is a gold frame that shows while the upgrade is affordable; out
// of reach, the button's face greys out as well.
engine::SceneObject& BuyButton(engine::SceneObject& card) {
  engine::SceneObject& button =
      ui::Panel(card, "BuyButton", {{0.5f, 0.17f}, kBuySize},
                procedural::RoundedRect(256, 96, 40.0f, look::kButtonGreen,
                                        procedural::Border{6.0f, look::kButtonBorder}))
          .Owner();
  // Made before the caption, because the order of these calls is what makes the frame the first
  // child. Its fill has zero alpha, so only the gold border shows and the button's face stays
  // visible.
  ui::Panel(
      button, "Glow", {{0.5f, 0.5f}, kBuySize + glm::vec2(kGlowMargin)},
      procedural::RoundedRect(280, 110, 48.0f, glm::vec4(0.0f), procedural::Border{9.0f, kGlow}));
  ui::Caption(button, "UPGRADE", kBuySize);
  auto& press = button.AddComponent<engine::Button>();
  press.interactable = false;  // until the screen has read the price
  press.disabledColor = kOutOfReachFace;
  return button;
}

}  // namespace

engine::SceneObject& UpgradePage(engine::Scene&, engine::SceneObject& canvas) {
  engine::SceneObject& page = canvas.AddChild("UpgradePage");
  ui::Fill(page, true);
  ui::Dim(page, "Dim", look::kPageDim);  // the menu draws its balances over it

  engine::Button& back = ui::BackButton(page, look::kButtonGreen);
  back.Owner().AddComponent<engine::SoundSource>().clip = procedural::Click();

  engine::SceneObject& card =
      ui::Panel(
          page, "Card", {{0.5f, 0.5f}, kCardSize},
          procedural::RoundedRect(450, 450, 36.0f, kCard, procedural::Border{6.0f, kCardBorder}))
          .Owner();
  ui::Label(card, "Title", "SOLDIER CAP", {{0.5f, 0.88f}, {800, 120}}, look::kLabelSize * 1.3f,
            look::kGold);
  ui::Label(card, "Hint", "More soldiers on every line you draw", {{0.5f, 0.77f}, {800, 80}},
            look::kSmallLabelSize);

  auto& upgrade = page.AddComponent<UpgradeSkills>();
  page.AddComponent<engine::SoundSource>().clip = procedural::Chime();
  upgrade.txtA =
      ui::Label(card, "CapNow", "10", {{0.25f, 0.55f}, {300, 220}}, kCapTextSize, kAffordable);
  upgrade.txtB =
      ui::Label(card, "Arrow", "\u2192", {{0.5f, 0.55f}, {200, 220}}, kCapTextSize, kOutOfReach);
  upgrade.txtC =
      ui::Label(card, "CapNext", "11", {{0.75f, 0.55f}, {300, 220}}, kCapTextSize, kOutOfReach);
  // Only its colour is read: the look of an upgrade out of reach.
  upgrade.txtD = ui::Label(card, "OutOfReach", "", {{0.5f, 0.0f}, {10, 10}}, 1.0f, kOutOfReach);
  engine::SceneObject& priceRow = card.AddChild("Price");
  ui::Rect(priceRow, {{0.5f, 0.35f}, {400, 100}});
  ui::Panel(priceRow, "Coin", {{0.25f, 0.5f}, {84, 84}}, procedural::Coin(96));
  upgrade.price = ui::Label(priceRow, "Amount", "10", {{0.6f, 0.5f}, {240, 100}},
                            look::kLabelSize * 1.2f, look::kGold);

  engine::SceneObject& buy = BuyButton(card);
  upgrade.btn = buy;
  buy.GetComponent<engine::Button>()->onClick.push_back(engine::Bind(
      upgrade, [](UpgradeSkills& u) { u.Buy(); }, "UpgradeSkills.Buy"));

  page.SetActive(false);
  return page;
}

}  // namespace content
