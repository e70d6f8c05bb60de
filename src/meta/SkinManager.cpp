#include "meta/SkinManager.h"

#include "engine/Engine.h"
#include "engine/World.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// One piece of a stored list as an index: blanks around it and one leading sign are allowed,
// anything else (empty, letters, out of range) is not.
bool ReadIndex(std::string_view piece, int& index) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  const std::size_t first = piece.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return false;
  piece = piece.substr(first, piece.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a minus sign but not a plus sign.
  if (piece.front() == '+') {
    piece.remove_prefix(1);
    if (piece.empty() || piece.front() == '-') return false;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (error != std::errc() || end != piece.data() + piece.size()) return false;
  index = value;
  return true;
}

}  // namespace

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
    engine::Destroy(Owner());
  }
}

std::vector<int> SkinManager::LoadItems(const std::string& keycode) const {
  const std::string text = engine::Prefs().GetString(keycode, "");
  std::vector<int> items;
  if (text.empty()) return items;
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    int index = 0;
    if (ReadIndex(rest.substr(0, comma), index)) items.push_back(index);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return items;
}

void SkinManager::SaveItems(const std::vector<int>& items, const std::string& keycode) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(items[i]);
  }
  engine::Prefs().SetString(keycode, text);
  engine::Prefs().Flush();
}

void SkinManager::AddItem(int itemIndex, const std::string& keycode) {
  std::vector<int> items = LoadItems(keycode);
  if (std::find(items.begin(), items.end(), itemIndex) != items.end()) return;
  items.push_back(itemIndex);
  SaveItems(items, keycode);
}

bool SkinManager::HasItem(int itemIndex, const std::string& keycode) const {
  const std::vector<int> items = LoadItems(keycode);
  return std::find(items.begin(), items.end(), itemIndex) != items.end();
}
