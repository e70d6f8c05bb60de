// A loaded scene: its objects, and its templates, which are kept out of the running scene and
// only cloned. Content code builds a scene through the builder registered in the build list.
#pragma once

#include "engine/SceneObject.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }

  SceneObject& CreateObject(std::string objectName);
  SceneObject& CreateTemplate(std::string templateName);

  RootList& Objects() { return objects_; }
  const RootList& Objects() const { return objects_; }

 private:
  std::string name_;
  int buildIndex_;
  RootList objects_;
  RootList templates_;  // never live
};

using SceneBuilder = std::function<void(Scene&)>;

// The scenes of the build, by name and by build index.
class SceneList {
 public:
  struct Entry {
    int buildIndex;
    std::string name;
    SceneBuilder build;
  };

  void Add(int buildIndex, std::string name, SceneBuilder build);
  const Entry* FindByIndex(int buildIndex) const;
  const Entry* FindByName(const std::string& name) const;
  // A build index given as digits, else a name.
  const Entry* Find(const std::string& nameOrIndex) const;
  const Entry* First() const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;  // in build index order
};

}  // namespace engine
