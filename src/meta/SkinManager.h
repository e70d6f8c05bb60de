// The bought skins of the three slots, kept for good in the preference store as lists of piece
// indices ("2,0,5"). One instance lives across scene loads, found or made on first use; it holds
// no copy of the lists, so every call reads the store afresh.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

class SkinManager : public engine::Component {
  ENGINE_COMPONENT(SkinManager)
 public:
  // The single instance: the stored one while it lives, else the first live one in the loaded
  // scenes, else a new object "SkinManager" made for it.
  static SkinManager& Instance();

  // `keycode` names the list's key ("HeadUnlocked", ...); a name the game keeps no list under
  // reads as an empty list and takes no save. Read as ReadStoredList reads (damaged pieces are
  // skipped); the next AddItem writes the cleaned list back.
  std::vector<int> LoadItems(const std::string& keycode) const;
  void SaveItems(const std::vector<int>& items, const std::string& keycode);
  void AddItem(int itemIndex, const std::string& keycode);
  bool HasItem(int itemIndex, const std::string& keycode) const;

  void OnCreate() override;

 private:
  static engine::Ref<SkinManager> instance_;
};
