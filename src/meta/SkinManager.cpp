/*
 * Keeps the bought piece indices as one text list per key in the preference store. The first
 * object created without a living instance registers itself, survives scene loads and adds the
 * missing lists; a later one destroys its own object. Adding reads a list, appends to it and
 * writes it back whole.
 */
#include "meta/SkinManager.h"

#include "engine/Prefs.h"
#include "engine/World.h"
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
    engine::PreferenceStore& prefs = engine::Prefs();
    for (const char* key : {WeaponUnlockedKey, HeadUnlockedKey, BodyUnlockedKey}) {
      if (!prefs.HasKey(key)) prefs.SetString(key, "");
    }
    prefs.Flush();
  } else if (instance_.Get() != this) {
    // The whole object goes, not just this component, so it should carry nothing else that is
    // needed.
    engine::Destroy(Owner());
  }
}

std::vector<int> SkinManager::LoadItems(const std::string& keycode) const {
  return ReadStoredList(engine::Prefs().GetString(keycode, ""));
}

void SkinManager::SaveItems(const std::vector<int>& items, const std::string& keycode) {
  engine::Prefs().SetString(keycode, StoredListText(items));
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
