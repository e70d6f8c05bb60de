// The main camera and the canvases the UI is laid out from are kept in short lists of the world;
// what they answer must stay what a walk of the scene finds: the scene's order decides among
// several, whatever order they became live in, and one that stops being live drops out.
#include "EngineFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine_test {
namespace {

using engine::Camera;
using engine::Scene;
using engine::SceneObject;

class MainCameraAndCanvasesTest : public EngineFixture {
 protected:
  SceneObject& Named(const char* name) { return *TheWorld().Find(name); }
};

TEST_F(MainCameraAndCanvasesTest, TheMainCameraIsTheFirstLiveOneMarkedMainInSceneOrder) {
  SceneObject* first = nullptr;
  buildFirst = [&first](Scene& scene) {
    for (const char* name : {"First", "Second", "Unmarked"}) {
      SceneObject& object = scene.CreateObject(name);
      object.AddComponent<Camera>().isMain = std::string(name) != "Unmarked";
    }
    first = &*scene.Objects().roots.front();
    first->SetActive(false);
  };
  Start();
  EXPECT_EQ(&Camera::Main()->Owner(), &Named("Second"));
  // Live after the second one, yet first in the scene.
  first->SetActive(true);
  EXPECT_EQ(&Camera::Main()->Owner(), &Named("First"));
  first->GetComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(&Camera::Main()->Owner(), &Named("Second"));
  engine::Destroy(Named("Second"));
  Step();
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject& unmarked = Named("Unmarked");
  unmarked.GetComponent<Camera>()->isMain = true;
  EXPECT_EQ(&Camera::Main()->Owner(), &unmarked);
}

TEST_F(MainCameraAndCanvasesTest, CanvasesAreLaidOutBySortOrderThenSceneOrder) {
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "one canvas under a holder" : "every canvas at a root");
    SceneObject* back = nullptr;
    buildFirst = [nested, &back](Scene& scene) {
      const auto canvas = [&scene](const char* name, int sortOrder, SceneObject* parent) {
        SceneObject& object = parent ? parent->AddChild(name) : scene.CreateObject(name);
        object.AddComponent<engine::Canvas>().sortOrder = sortOrder;
        object.AddChild(std::string(name) + "Panel").AddComponent<engine::UIRect>();
        return &object;
      };
      back = canvas("Back", 0, nullptr);
      back->SetActive(false);
      if (nested) canvas("Nested", 0, &scene.CreateObject("Holder"));
      canvas("Front", 1, nullptr);
      canvas("Middle", 0, nullptr);
    };
    Start();
    back->SetActive(true);  // live last, first in the scene
    engine::UILayout layout;
    layout.Build(TheWorld());
    std::vector<std::string> panels;
    for (const engine::UIElement& element : layout.Elements())
      panels.push_back(element.object->name);
    const std::vector<std::string> expected =
        nested ? std::vector<std::string>{"BackPanel", "NestedPanel", "MiddlePanel", "FrontPanel"}
               : std::vector<std::string>{"BackPanel", "MiddlePanel", "FrontPanel"};
    EXPECT_EQ(panels, expected);
  }
}

}  // namespace
}  // namespace engine_test
