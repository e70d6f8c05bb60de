#include "meta/buttonSkin.h"

#include "engine/World.h"
#include "engine/audio/SoundSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/ProgressKeys.h"
#include "meta/SkinManager.h"

#include <algorithm>
#include <vector>

void buttonSkin::OnCreate() {
  if (ManageLvl) return;
  if (engine::SceneObject* levels = engine::Find(LevelsManagerName)) {
    ManageLvl = levels->GetComponent<ManageLevels>();
  }
}

// The state is derived on enabling as well as every frame: the pointer events of a frame come
// before its frame ticks, so a page just opened would otherwise offer a pay button whose state
// is left over from an earlier visit, or the default usable one, for a click to spend gems that
// are not there.
void buttonSkin::OnEnabled() { FollowStore(); }
void buttonSkin::OnFrame() { FollowStore(); }

void buttonSkin::FollowStore() {
  auto* button = Owner().GetComponent<engine::Button>();
  if (button == nullptr) return;
  button->interactable = !(isPayButton && progress::kGems.Read() < price);

  const bool isBought = SkinManager::Instance().HasItem(index, key);
  if (isPayButton) {
    if (!isBought) return;
    button->interactable = false;
    if (auto* image = Owner().GetComponent<engine::Image>()) image->SetEnabled(false);
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) Owner().Child(i)->SetActive(false);
    return;
  }
  if (!isBought || wearBound_) return;
  // Added once, the first frame the item is seen bought, so a tile never collects a second copy.
  wearBound_ = true;
  BindWear(*button);
}

void buttonSkin::BindWear(engine::Button& button) {
  engine::Ref<buttonSkin> first = Owner().GetComponent<buttonSkin>();
  for (const Slot* slot : {&kHead, &kBody, &kWeapon}) {
    if (key.find(slot->name) == std::string::npos) continue;
    button.AddListener([first, slot] {
      if (first) first->Wear(*slot);
    });
  }
}

void buttonSkin::PlaySound() {
  if (auto* sound = Owner().GetComponent<engine::SoundSource>()) sound->Play();
}

void buttonSkin::Preview(const Slot& slot) {
  PlaySound();
  if (skin) (skin.Get()->*slot.preview)(index);
}

bool buttonSkin::Pay(const char* unlockedKey) {
  auto* button = Owner().GetComponent<engine::Button>();
  if (button == nullptr || !button->interactable) return false;
  PlaySound();
  progress::kGems.Add(-price);
  // Flushes the gems along with the list.
  SkinManager::Instance().AddItem(index, unlockedKey);
  return true;
}

void buttonSkin::Buy(const Slot& slot) {
  if (!Pay(slot.unlockedKey)) return;
  if (skin) (skin.Get()->*slot.wear)(index);
  if (ManageLvl) ManageLvl->UpdateDisplay();
}

void buttonSkin::Wear(const Slot& slot) {
  PlaySound();
  if (skin) (skin.Get()->*slot.wear)(index);
}
