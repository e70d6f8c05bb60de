#include "meta/SkinManager.h"

#include "engine/Prefs.h"
#include "engine/World.h"
#include "meta/ProgressKeys.h"
#include "meta/StoredList.h"

#include <algorithm>

engine::Ref<SkinManager> SkinManager::instance_;

SkinManager& SkinManager::Instance() {
  if (instance_) return *instance_;
  if (SkinManager* found = engine::FindComponent<SkinManager>()) {
    instance_ = found;
    return *found;
  }
  // Its creation step runs within AddComponent and registers it as the instance.
  SkinManager& made = engine::CreateObject("SkinManager").AddComponent<SkinManager>();
  instance_ = made;
  return made;
}

void SkinManager::OnCreate() {
  if (!instance_) {
    instance_ = this;
    engine::KeepAcrossLoads(Owner());
    for (const progress::TextKey& key :
         {progress::kWeaponsBought, progress::kHeadsBought, progress::kBodiesBought}) {
      if (!key.Stored()) key.Write(key.fallback);
    }
    engine::Prefs().Flush();
  } else if (instance_.Get() != this) {
    engine::Destroy(Owner());
  }
}

std::vector<int> SkinManager::LoadItems(const std::string& keycode) const {
  const progress::TextKey* key = progress::TextKeyNamed(keycode);
  return key != nullptr ? ReadStoredList(key->Read()) : std::vector<int>();
}

void SkinManager::SaveItems(const std::vector<int>& items, const std::string& keycode) {
  const progress::TextKey* key = progress::TextKeyNamed(keycode);
  if (key == nullptr) return;
  key->Write(StoredListText(items));
  engine::Prefs().Flush();
}

void SkinManager::AddItem(int itemIndex, const std::string& keycode) {
  std::vector<int> items = LoadItems(keycode);
  // For "2,0,5", adding 0 returns here with nothing written or flushed, while adding 7 stores
  // "2,0,5,7".
  if (std::find(items.begin(), items.end(), itemIndex) != items.end()) return;
  items.push_back(itemIndex);
  SaveItems(items, keycode);
}

bool SkinManager::HasItem(int itemIndex, const std::string& keycode) const {
  const std::vector<int> items = LoadItems(keycode);
  return std::find(items.begin(), items.end(), itemIndex) != items.end();
}
