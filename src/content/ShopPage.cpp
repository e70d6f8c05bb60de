#include "content/ShopPage.h"

#include "content/CameraStage.h"
#include "content/Character.h"
#include "content/Look.h"
#include "content/PiecePictures.h"
#include "content/Props.h"
#include "content/ShopItemLook.h"
#include "content/Ui.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Sounds.h"
#include "content/procedural/Sprites.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Material.h"
#include "engine/ui/PointerEventTrigger.h"
#include "meta/ProgressKeys.h"
#include "meta/SkinManager.h"
#include "meta/buttonSkin.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace content {
namespace {

// The stage is set this far in front of the menu camera, a little above its centre line, so the
// character stands in the window between the top bar and the item panel.
constexpr float kStageDistance = 7.6f;
constexpr float kStageRaise = 1.0f;
constexpr float kStageTurn = 25.0f;        // degrees: a three-quarter view shows the weapon hand
constexpr float kStageTilt = 14.0f;        // degrees: the top of the stage leans towards the camera
constexpr float kPreviewScale = 1.3f;      // the tallest pieces stay clear of the title
constexpr float kBackdropDistance = 3.0f;  // behind the character
const glm::vec2 kBackdropSize{16.0f, 14.0f};  // fills the window above the items at any aspect
constexpr float kBackdropRaise = 4.0f;
const glm::vec4 kBackdropTop{0.32f, 0.2f, 0.62f, 1.0f};
const glm::vec4 kBackdropBottom{0.95f, 0.55f, 0.75f, 1.0f};
const glm::vec4 kStageColour{1.0f, 0.93f, 0.72f, 1.0f};
const glm::vec4 kStageRim{0.85f, 0.62f, 0.25f, 1.0f};

const glm::vec4 kTile{0.24f, 0.3f, 0.55f, 1.0f};
const glm::vec4 kTileBorder{0.55f, 0.68f, 1.0f, 1.0f};
const glm::vec4 kRowTitle{0.75f, 0.85f, 1.0f, 1.0f};
const glm::vec4 kOwned{0.55f, 1.0f, 0.55f, 1.0f};
const glm::vec4 kOutOfReach{0.42f, 0.44f, 0.5f, 1.0f};
const glm::vec4 kPayPressed{0.24f, 0.6f, 0.22f, 1.0f};
const glm::vec4 kPayBorder{0.1f, 0.12f, 0.16f, 0.6f};
const glm::vec4 kWorn{0.2f, 0.7f, 0.3f, 1.0f};
const glm::vec4 kWornBorder{1.0f, 1.0f, 1.0f, 0.9f};
const glm::vec4 kItemPanel{0.1f, 0.12f, 0.26f, 1.0f};

constexpr float kPanelHeight = 1160.0f;
constexpr float kPanelBelowScreen = 40.0f;  // hides its lower rounded corners
constexpr float kTitleRow = 0.865f;         // in line with the other pages' back buttons
constexpr float kRowHeight = 360.0f;
constexpr float kRowTitleHeight = 60.0f;
const glm::vec2 kTileSize{184.0f, 196.0f};
const glm::vec2 kPaySize{184.0f, 78.0f};
constexpr float kItemSpacing = 200.0f;
constexpr float kPayGap = 12.0f;
constexpr float kTileTextSize = 30.0f;
constexpr float kPictureRow = 0.6f;  // of the tile's height, from its bottom
constexpr float kNameRow = 0.14f;
constexpr float kNameShare = 0.84f;  // of the tile's width: a name longer shrinks
constexpr float kPictureSize = 124.0f;
constexpr int kPictureResolution = 96;  // pixels
const glm::vec2 kWornSize{118.0f, 40.0f};
constexpr float kWornTextSize = 26.0f;
constexpr float kRefusalVolume = 0.5f;
constexpr float kPriceTextSize = 44.0f;
constexpr float kGemIconSize = 46.0f;

struct Slot {
  const char* title;
  const char* unlockedKey;
  const char* wornKey;
  std::span<const char* const> names;
  std::span<const int> prices;
  std::vector<engine::SpriteHandle> (*pictures)(int size);
  void (buttonSkin::*preview)();
  void (buttonSkin::*buy)();
};

constexpr int kHeadPrices[kHeadPieces] = {40, 60, 80, 120, 200};
constexpr int kBodyPrices[kBodyPieces] = {150, 100};
constexpr int kWeaponPrices[kWeaponPieces] = {40, 80, 120, 160};

const Slot kSlots[] = {
    {"HEADS", progress::kHeadsBought.name, progress::kWornHead.name, kHeadPieceNames, kHeadPrices,
     &HeadPictures, &buttonSkin::UpdateFakeHead, &buttonSkin::BuyHead},
    {"OUTFITS", progress::kBodiesBought.name, progress::kWornBody.name, kBodyPieceNames,
     kBodyPrices, &BodyPictures, &buttonSkin::UpdateFakeBody, &buttonSkin::BuyBody},
    {"WEAPONS", progress::kWeaponsBought.name, progress::kWornWeapon.name, kWeaponPieceNames,
     kWeaponPrices, &WeaponPictures, &buttonSkin::UpdateFakeWeapon, &buttonSkin::BuyWeapon},
};

engine::SceneObject* MainCamera(engine::Scene& scene) {
  for (const auto& root : scene.Objects().roots) {
    if (root->tag == "MainCamera") return root.get();
  }
  return nullptr;
}

// The character on a round stage before a coloured backdrop, kept in front of the menu camera
// wherever the level map has left it. It sits under the page, so closing the page disables it
// and takes any piece only tried on back off.
SkinningChara& Stage(engine::Scene& scene, engine::SceneObject& page) {
  engine::SceneObject& stage = page.AddChild("Preview");
  auto& placement = stage.AddComponent<CameraStage>();
  placement.camera = MainCamera(scene);
  placement.distance = kStageDistance;
  placement.raise = kStageRaise;
  placement.tilt = kStageTilt;
  auto backdropPaint = std::make_shared<engine::Material>();
  backdropPaint->name = "shop backdrop";
  backdropPaint->texture = procedural::VerticalGradient(8, 128, kBackdropTop, kBackdropBottom);
  backdropPaint->unlit = true;
  engine::SceneObject& backdrop =
      props::Prop(stage, "Backdrop", procedural::Plane(kBackdropSize.x, kBackdropSize.y),
                  backdropPaint, {0.0f, kBackdropRaise, -kBackdropDistance})
          .Owner();
  backdrop.localRotation =
      engine::RotationFromEulerDegrees({90.0f, 0.0f, 0.0f});  // the plane's face towards the camera

  engine::SceneObject& turned = stage.AddChild("Turn");
  turned.localRotation = engine::RotationFromEulerDegrees({0.0f, kStageTurn, 0.0f});
  turned.localScale = glm::vec3(kPreviewScale);
  props::Prop(turned, "Stage", procedural::Cylinder(0.62f, 0.1f, 24),
              props::Flat("stage", kStageColour), {0.0f, -0.05f, 0.0f});
  props::Prop(turned, "StageRim", procedural::Cylinder(0.68f, 0.06f, 24),
              props::Flat("stage rim", kStageRim), {0.0f, -0.1f, 0.0f});
  SkinningChara& chara = Character(turned.AddChild("Character"), look::kPlayerBlue);
  chara.isSkinShopPage = true;
  return chara;
}

// The title floats over the backdrop, under the balances that the menu keeps in view on every
// page.
void Title(engine::SceneObject& page) {
  ui::Label(page, "Title", "SKIN SHOP", {{0.5f, kTitleRow}, {600, 120}}, look::kLabelSize * 1.3f,
            look::kGold);
}

// What every item of the shop looks and sounds like, made once for all of them. The pay button's
// face is white, so that its button colours it: green to pay, grey out of reach.
struct ItemLook {
  engine::SpriteHandle tile =
      procedural::RoundedRect(184, 196, 28.0f, kTile, procedural::Border{5.0f, kTileBorder});
  engine::SpriteHandle pay = procedural::RoundedRect(184, 78, 26.0f, glm::vec4(1.0f),
                                                     procedural::Border{4.0f, kPayBorder});
  engine::SpriteHandle gem = procedural::Gem(64);
  engine::SpriteHandle worn =
      procedural::RoundedRect(128, 44, 22.0f, kWorn, procedural::Border{3.0f, kWornBorder});
  engine::SoundClipHandle tryOn = procedural::Click();
  engine::SoundClipHandle buy = procedural::Coin();
  engine::SoundClipHandle refused = procedural::Sweep(320.0f, 180.0f, 0.18f, kRefusalVolume);
};

// The tile's face: the piece's picture over its name, and the mark of the piece being worn on its
// top edge.
engine::SceneObject& Tile(engine::SceneObject& row, const std::string& name,
                          engine::SpriteHandle picture, float x, float y,
                          const ItemLook& itemLook) {
  engine::SceneObject& tile =
      ui::Panel(row, name, {{0.5f, 1.0f}, kTileSize, {x, y}}, itemLook.tile).Owner();
  ui::Panel(tile, "Picture", {{0.5f, kPictureRow}, glm::vec2(kPictureSize)}, std::move(picture));
  ui::Label(tile, "Name", name, {{0.5f, kNameRow}, {kTileSize.x * kNameShare, kTileTextSize}},
            kTileTextSize);
  engine::SceneObject& worn =
      ui::Panel(tile, "Worn", {{0.5f, 1.0f}, kWornSize, {0.0f, -4.0f}}, itemLook.worn).Owner();
  ui::Label(worn, "Mark", "WORN", {{0.5f, 0.5f}, kWornSize}, kWornTextSize, look::kText);
  worn.SetActive(false);
  return tile;
}

void Item(engine::SceneObject& row, const Slot& slot, int index, float x, SkinningChara& chara,
          ManageLevels& progress, const ItemLook& itemLook,
          const std::vector<engine::SpriteHandle>& pictures) {
  const std::string name = std::string(slot.names[static_cast<std::size_t>(index)]);
  const int price = slot.prices[static_cast<std::size_t>(index)];
  const float tileY = -kRowTitleHeight - kTileSize.y * 0.5f;
  const float payY = tileY - kTileSize.y * 0.5f - kPayGap - kPaySize.y * 0.5f;

  const auto setUp = [&](engine::SceneObject& object, bool pay) -> buttonSkin& {
    object.AddComponent<engine::SoundSource>().clip = pay ? itemLook.buy : itemLook.tryOn;
    auto& skinButton = object.AddComponent<buttonSkin>();
    skinButton.skin = chara;
    skinButton.price = price;
    skinButton.isPayButton = pay;
    skinButton.key = slot.unlockedKey;
    skinButton.index = index;
    skinButton.ManageLvl = progress;
    auto& button = object.AddComponent<engine::Button>();
    if (pay) {
      // Opaque, so the "OWNED" mark under a pay button shows only once the button has gone.
      button.normalColor = look::kButtonGreen;
      button.pressedColor = kPayPressed;
      button.disabledColor = kOutOfReach;
    }
    const auto action = pay ? slot.buy : slot.preview;
    button.onClick.push_back(engine::Bind(
        skinButton, [action](buttonSkin& b) { (b.*action)(); },
        std::string("buttonSkin.") + (pay ? "Buy" : "UpdateFake") + slot.title));
    return skinButton;
  };

  engine::SceneObject& tile =
      Tile(row, name, pictures[static_cast<std::size_t>(index)], x, tileY, itemLook);
  setUp(tile, false);

  // Drawn under the pay button, so it shows once the bought item's pay button has gone.
  ui::Label(row, "Owned", "OWNED", {{0.5f, 1.0f}, kPaySize, {x, payY}}, kTileTextSize, kOwned);
  engine::SceneObject& pay =
      ui::Panel(row, "Pay", {{0.5f, 1.0f}, kPaySize, {x, payY}}, itemLook.pay).Owner();
  engine::Image& gem =
      ui::Panel(pay, "Gem", {{0.28f, 0.5f}, glm::vec2(kGemIconSize)}, itemLook.gem);
  engine::TextLabel& priceLabel = ui::Label(pay, "Price", std::to_string(price),
                                            {{0.62f, 0.5f}, {110.0f, kPaySize.y}}, kPriceTextSize);
  setUp(pay, true);

  engine::SceneObject& lookObject = row.AddChild(name + " Look");
  auto& itemState = lookObject.AddComponent<ShopItemLook>();
  itemState.pay = *pay.GetComponent<engine::Button>();
  itemState.price = priceLabel;
  itemState.gem = gem;
  itemState.wornMark = *tile.Child(2);
  itemState.wornKey = slot.wornKey;
  itemState.index = index;
  auto& refusal = lookObject.AddComponent<engine::SoundSource>();
  refusal.clip = itemLook.refused;
  itemState.refusal = refusal;
  for (engine::SceneObject* pressed : {&tile, &pay}) {
    pressed->AddComponent<engine::PointerEventTrigger>().onDown.push_back(
        engine::Bind<const engine::PointerEvent&>(itemState, &ShopItemLook::Pressed,
                                                  "ShopItemLook.Pressed"));
  }
}

void ItemPanel(engine::SceneObject& page, SkinningChara& chara, ManageLevels& progress) {
  engine::SceneObject& panel =
      ui::Panel(
          page, "Items",
          {{0.5f, 0.0f}, {1080.0f, kPanelHeight}, {0.0f, kPanelHeight * 0.5f - kPanelBelowScreen}},
          procedural::RoundedRect(540, 565, 30.0f, kItemPanel))
          .Owner();
  panel.GetComponent<engine::UIRect>()->blocksPointer = true;
  const ItemLook itemLook;
  float top = -10.0f;
  for (const Slot& slot : kSlots) {
    const std::vector<engine::SpriteHandle> pictures = slot.pictures(kPictureResolution);
    engine::SceneObject& row = panel.AddChild(slot.title);
    ui::Rect(row, {{0.5f, 1.0f}, {1080.0f, kRowHeight}, {0.0f, top - kRowHeight * 0.5f}});
    ui::Label(row, "Title", slot.title,
              {{0.5f, 1.0f}, {1000.0f, kRowTitleHeight}, {0.0f, -kRowTitleHeight * 0.5f}},
              look::kSmallLabelSize, kRowTitle);
    const int count = static_cast<int>(slot.names.size());
    for (int i = 0; i < count; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kItemSpacing;
      Item(row, slot, i, x, chara, progress, itemLook, pictures);
    }
    top -= kRowHeight;
  }
}

}  // namespace

engine::SceneObject& ShopPage(engine::Scene& scene, engine::SceneObject& canvas,
                              ManageLevels& progress) {
  engine::SceneObject& page = canvas.AddChild("ShopPage");
  ui::Fill(page, true);  // nothing of the page below takes a press meant for the shop
  SkinningChara& chara = Stage(scene, page);
  ItemPanel(page, chara, progress);
  Title(page);
  // A child of the page itself, where the navigation looks for it.
  engine::Button& back = ui::BackButton(page, look::kButtonGreen);
  back.Owner().AddComponent<engine::SoundSource>().clip = procedural::Click();
  page.SetActive(false);
  return page;
}

}  // namespace content
