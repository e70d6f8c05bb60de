/*
 * Puts new objects and templates into separate root lists and keeps the build list sorted by
 * index. The lookups return pointers into that list, null when nothing matches, so use one before
 * the next Add, which may move the entries.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <charconv>

namespace engine {

SceneObject& Scene::CreateObject(std::string objectName) {
  SceneObject& object = objects_.Adopt(std::make_unique<SceneObject>(std::move(objectName)));
  // Must follow Adopt: activity depends on the list holding the object, so in a list not yet live
  // it stays inactive until SetLive.
  object.RefreshActivity();
  return object;
}

SceneObject& Scene::CreateTemplate(std::string templateName) {
  return templates_.Adopt(std::make_unique<SceneObject>(std::move(templateName)));
}

void SceneList::Add(int buildIndex, std::string name, SceneBuilder build) {
  // An equal index goes in front of the older entry, so FindByIndex then returns the newer one.
  auto position =
      std::lower_bound(entries_.begin(), entries_.end(), buildIndex,
                       [](const Entry& entry, int index) { return entry.buildIndex < index; });
  entries_.insert(position, Entry{buildIndex, std::move(name), std::move(build)});
}

const SceneList::Entry* SceneList::FindByIndex(int buildIndex) const {
  for (const Entry& entry : entries_) {
    if (entry.buildIndex == buildIndex) return &entry;
  }
  return nullptr;
}

const SceneList::Entry* SceneList::FindByName(const std::string& name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const SceneList::Entry* SceneList::Find(const std::string& nameOrIndex) const {
  int index = 0;
  const char* end = nameOrIndex.data() + nameOrIndex.size();
  auto [stop, error] = std::from_chars(nameOrIndex.data(), end, index);
  // The whole text must parse: "12" looks up index 12, "12a" a name. An index with no entry is not
  // retried as a name.
  if (error == std::errc() && stop == end) return FindByIndex(index);
  return FindByName(nameOrIndex);
}

const SceneList::Entry* SceneList::First() const {
  return entries_.empty() ? nullptr : &entries_.front();
}

}  // namespace engine
