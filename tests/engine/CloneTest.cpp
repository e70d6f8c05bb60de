// Pools, spawners and the level map all clone templates, so a clone must carry every listed field,
// point its internal references at its own parts, and run its hooks at the right moment.
#include "EngineFixture.h"

#include "engine/Ref.h"
#include "engine/World.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace engine_test {
namespace {

using engine::Ref;
using engine::SceneObject;

// Refs of every shape a component may hold.
class Linker : public engine::Component {
  ENGINE_COMPONENT(Linker)

 public:
  Ref<SceneObject> object;
  Ref<Probe> probe;
  Ref<engine::Component> anyComponent;
  std::vector<Ref<SceneObject>> objects;
  std::vector<Ref<Probe>> probes;
  // Cloning goes by this list: a ref missing from it would not reach the copy at all, let alone be
  // pointed at the copy's parts.
  ENGINE_FIELDS(object, probe, anyComponent, objects, probes)
};

// A plain record, not a component. Values holds it both directly and in a vector, so its own field
// list must let cloning reach the ref nested inside.
struct Bonus {
  int hits = 0;
  std::string note;
  Ref<SceneObject> target;
  ENGINE_RECORD_FIELDS(hits, note, target)
};

enum class Mode { Idle, Running, Done };

// Holds one field of each kind that cloning has to carry. The test sets each of them to something
// other than its default, so a field that was not copied shows up.
class Values : public engine::Component {
  ENGINE_COMPONENT(Values)

 public:
  int count = 0;
  float speed = 0.0f;
  bool flag = false;
  Mode mode = Mode::Idle;
  std::string title;
  glm::vec3 offset{0.0f};
  // The first argument is w, so this is the rotation that turns nothing.
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  Bonus bonus;
  std::vector<Bonus> bonuses;
  std::vector<int> numbers;
  int unlisted = 0;  // not in the field list, so a clone must not carry it
  ENGINE_FIELDS(count, speed, flag, mode, title, offset, turn, bonus, bonuses, numbers)
};

class Cloning : public EngineFixture {
 protected:
  // A tree Root > Arm > Hand, each part with a probe, and Root and Hand with a linker, plus an
  // object outside the tree with its own probe. Built as a template or as a live object.
  SceneObject& BuildTree(engine::Scene& scene, bool asTemplate) {
    SceneObject& outside = scene.CreateObject("Outside");
    Probe& outsideProbe = AddProbe(outside, "outside");
    SceneObject& root = asTemplate ? scene.CreateTemplate("Root") : scene.CreateObject("Root");
    Probe& rootProbe = AddProbe(root, "root");
    SceneObject& arm = root.AddChild("Arm");
    AddProbe(arm, "arm");
    SceneObject& hand = arm.AddChild("Hand");
    Probe& handProbe = AddProbe(hand, "hand");

    Linker& rootLinks = root.AddComponent<Linker>();
    rootLinks.object = hand;
    rootLinks.probe = handProbe;
    rootLinks.anyComponent = outsideProbe;
    // Mixes parts of the tree, the root itself, an object outside and a null. The checks go by
    // index, so order and length must survive and the null must keep its place.
    rootLinks.objects = {hand, outside, root, nullptr, arm};
    rootLinks.probes = {rootProbe, outsideProbe, handProbe};

    // These links point up the tree while the root's point down. Whatever order the parts are
    // copied in, some ref names a part copied later, so refs can't all be settled one part at a
    // time.
    Linker& handLinks = hand.AddComponent<Linker>();
    handLinks.object = root;
    handLinks.probe = outsideProbe;
    handLinks.anyComponent = rootLinks;
    handLinks.objects = {outside};
    handLinks.probes = {handProbe};
    return root;
  }
};

TEST_F(Cloning, RefsIntoTheTreeFollowTheCopyAndRefsOutsideItStay) {
  for (const bool fromTemplate : {true, false}) {
    SCOPED_TRACE(fromTemplate ? "from a template" : "from a live object");
    SceneObject* original = nullptr;
    // Captures the local pointer by reference, which works because Start runs the hook before this
    // pass of the loop ends.
    buildFirst = [&](engine::Scene& scene) { original = &BuildTree(scene, fromTemplate); };
    Start();
    SceneObject& outside = *engine::Find("Outside");
    Probe& outsideProbe = *outside.GetComponent<Probe>();
    SceneObject& parent = engine::CreateObject("Parent");
    SceneObject& copy = engine::Instantiate(*original, &parent);

    ASSERT_EQ(copy.ChildCount(), 1u);
    SceneObject& arm = *copy.Child(0);
    ASSERT_EQ(arm.ChildCount(), 1u);
    SceneObject& hand = *arm.Child(0);
    // Makes sure the hand is a new object first; otherwise the checks below could pass on the
    // original's own parts.
    ASSERT_NE(&hand, original->Child(0)->Child(0));
    Probe& rootProbe = *copy.GetComponent<Probe>();
    Probe& handProbe = *hand.GetComponent<Probe>();
    const Linker& rootLinks = *copy.GetComponent<Linker>();
    const Linker& handLinks = *hand.GetComponent<Linker>();

    // Compares addresses, so an equal-looking object in the wrong tree fails. Hand, probe and root
    // must be the copy's own, while the outside probe is the very same one.
    EXPECT_EQ(rootLinks.object, &hand);
    EXPECT_EQ(rootLinks.probe, &handProbe);
    EXPECT_EQ(rootLinks.anyComponent, &outsideProbe);
    ASSERT_EQ(rootLinks.objects.size(), 5u);
    EXPECT_EQ(rootLinks.objects[0], &hand);
    EXPECT_EQ(rootLinks.objects[1], &outside);
    EXPECT_EQ(rootLinks.objects[2], &copy);
    EXPECT_FALSE(rootLinks.objects[3]);
    EXPECT_EQ(rootLinks.objects[4], &arm);
    ASSERT_EQ(rootLinks.probes.size(), 3u);
    EXPECT_EQ(rootLinks.probes[0], &rootProbe);
    EXPECT_EQ(rootLinks.probes[1], &outsideProbe);
    EXPECT_EQ(rootLinks.probes[2], &handProbe);

    EXPECT_EQ(handLinks.object, &copy);
    EXPECT_EQ(handLinks.probe, &outsideProbe);
    EXPECT_EQ(handLinks.anyComponent, &rootLinks);
    ASSERT_EQ(handLinks.objects.size(), 1u);
    EXPECT_EQ(handLinks.objects[0], &outside);
    ASSERT_EQ(handLinks.probes.size(), 1u);
    EXPECT_EQ(handLinks.probes[0], &handProbe);

    // The original's own refs are untouched.
    const Linker& originalLinks = *original->GetComponent<Linker>();
    // Remapping must write to the copy's fields only: the source still names its own hand and its
    // own root.
    EXPECT_EQ(originalLinks.object, original->Child(0)->Child(0));
    EXPECT_EQ(originalLinks.objects[2], original);
  }
}

TEST_F(Cloning, EveryListedFieldIsCopiedAndOnlyThose) {
  SceneObject* original = nullptr;
  buildFirst = [&original](engine::Scene& scene) {
    original = &scene.CreateTemplate("Holder");
    original->tag = "Enemy";
    original->layer = 5;
    SceneObject& inside = original->AddChild("Inside");
    // A child that is switched off must be cloned as well, and stay off in the copy.
    inside.SetActive(false);
    Values& values = original->AddComponent<Values>();
    values.count = -17;
    values.speed = 2.5f;
    values.flag = true;
    values.mode = Mode::Done;
    values.title = "a title long enough to live on the heap, not in the string";
    values.offset = {1.5f, -2.0f, 3.25f};
    values.turn = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    values.bonus = {3, "x2", inside};
    // One null target and one that names the root, so refs inside a vector of records are tested
    // both empty and remapped.
    values.bonuses = {{1, "first", nullptr}, {2, "second", *original}};
    values.numbers = {4, 5, 6};
    values.unlisted = 99;
    // The enabled flag belongs to the component itself and not to its field list, and must be
    // carried too.
    AddProbe(*original, "second").SetEnabled(false);
  };
  Start();
  SceneObject& copy = engine::Instantiate(*original);
  const Values& v = *copy.GetComponent<Values>();

  EXPECT_EQ(copy.name, "Holder");
  EXPECT_EQ(copy.tag, "Enemy");
  EXPECT_EQ(copy.layer, 5);
  ASSERT_EQ(copy.ChildCount(), 1u);
  EXPECT_FALSE(copy.Child(0)->ActiveSelf());
  ASSERT_EQ(copy.ComponentCount(), 2u);
  EXPECT_EQ(&copy.ComponentAt(0), &v) << "components keep their order";
  EXPECT_FALSE(copy.GetComponent<Probe>()->IsEnabled());

  EXPECT_EQ(v.count, -17);
  EXPECT_EQ(v.speed, 2.5f);
  EXPECT_TRUE(v.flag);
  EXPECT_EQ(v.mode, Mode::Done);
  EXPECT_EQ(v.title, "a title long enough to live on the heap, not in the string");
  EXPECT_EQ(v.offset, glm::vec3(1.5f, -2.0f, 3.25f));
  EXPECT_EQ(v.turn, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
  EXPECT_EQ(v.bonus.hits, 3);
  EXPECT_EQ(v.bonus.note, "x2");
  EXPECT_EQ(v.bonus.target, copy.Child(0)) << "a ref inside a record follows the copy too";
  ASSERT_EQ(v.bonuses.size(), 2u);
  EXPECT_EQ(v.bonuses[0].note, "first");
  EXPECT_FALSE(v.bonuses[0].target);
  EXPECT_EQ(v.bonuses[1].hits, 2);
  EXPECT_EQ(v.bonuses[1].target, &copy);
  EXPECT_EQ(v.numbers, (std::vector<int>{4, 5, 6}));
  // Back at its default of 0 rather than the original's 99, since only listed fields are carried.
  EXPECT_EQ(v.unlisted, 0);

  // A deep copy: changing the clone leaves the original as it was.
  Values& mutableCopy = *copy.GetComponent<Values>();
  // Changes a vector, a string inside a nested record and a plain string, each of which would show
  // in the original if storage were shared.
  mutableCopy.numbers.push_back(7);
  mutableCopy.bonuses[0].note = "changed";
  mutableCopy.title[0] = 'A';
  const Values& o = *original->GetComponent<Values>();
  EXPECT_EQ(o.numbers.size(), 3u);
  EXPECT_EQ(o.bonuses[0].note, "first");
  EXPECT_EQ(o.title[0], 'a');
}

// The hooks run inside Instantiate itself, so a caller gets a clone that is already live, and they
// must see the copied fields and not the defaults.
TEST_F(Cloning, AnActiveCloneIsCreatedAndEnabledWithinTheCallWithItsFieldsInPlace) {
  SceneObject* original = nullptr;
  buildFirst = [&original](engine::Scene& scene) {
    original = &scene.CreateTemplate("Unit");
    AddProbe(*original, "unit").value = 12;
    AddProbe(original->AddChild("Part"), "part");
    AddProbe(scene.CreateObject("Parent"), "parent");
  };
  Start();
  // Lets the parent's own start-up hooks pass, so that they don't mix with the clone's in the log.
  Step();
  SceneObject& parent = *engine::Find("Parent");

  // The labels in the log show that the fields were in place when the creation hooks ran.
  Events().clear();
  SceneObject& copy = engine::Instantiate(*original, &parent);
  // Each object is created and enabled before its child's turn comes, so a parent's hooks are done
  // when a part's begin.
  EXPECT_EQ(Events(), (Log{"unit.create", "unit.enabled", "part.create", "part.enabled"}));
  EXPECT_TRUE(copy.ActiveInScene());
  EXPECT_EQ(copy.GetComponent<Probe>()->value, 12);

  Events().clear();
  copy.SetActive(false);
  // Sorted on both sides, because the order in which parts are switched off is not part of what is
  // tested.
  EXPECT_EQ(Sorted(Events()), Sorted({"unit.disabled", "part.disabled"}));

  // Under an inactive parent a clone stays silent until the parent is switched on.
  parent.SetActive(false);
  // Cleared after the parent is switched off, so its own event doesn't hide whether the new clone
  // logged anything.
  Events().clear();
  SceneObject& waiting = engine::Instantiate(*original, &parent);
  EXPECT_TRUE(Events().empty());
  parent.SetActive(true);
  // Creation was only put off: switching the parent on runs the creation hooks that Instantiate
  // held back, after the parent's own.
  EXPECT_EQ(Events(),
            (Log{"parent.enabled", "unit.create", "unit.enabled", "part.create", "part.enabled"}));
  EXPECT_TRUE(waiting.ActiveInScene());

  Events().clear();
  Step();
  // Both clones share a label. The first was switched off before it had a single frame, so the one
  // event belongs to the waiting clone.
  EXPECT_EQ(CountOf("unit.firstframe"), 1) << "the clone that was switched off has none";
}

TEST_F(Cloning, ATemplateStaysOutOfTheSceneWhileItsClonesLive) {
  SceneObject* original = nullptr;
  buildFirst = [&original](engine::Scene& scene) {
    original = &scene.CreateTemplate("Soldier");
    AddProbe(*original, "template");
  };
  Start();
  Step(2);
  EXPECT_TRUE(Events().empty()) << "a template gets no hooks";

  SceneObject& clone = engine::Instantiate(*original);
  // Until now the clone carried the template's label. Renaming it lets the log tell the two apart,
  // so a frame logged as template could only come from the original.
  clone.GetComponent<Probe>()->label = "clone";
  Step(2);
  EXPECT_EQ(CountOf("clone.frame"), 2);
  EXPECT_EQ(CountOf("template.frame"), 0);
  // The template's own flag is on, which is why its clones start active; it is kept out by not
  // being in the scene.
  EXPECT_TRUE(original->ActiveSelf());
  EXPECT_FALSE(original->ActiveInScene());
  EXPECT_FALSE(original->GetComponent<Probe>()->IsLive());
  // Both share the name, so a search that also looked at templates could return the wrong one.
  EXPECT_EQ(engine::Find("Soldier"), &clone);
  EXPECT_EQ(engine::FindComponent<Probe>(), clone.GetComponent<Probe>());

  // Cloning the live clone gives a third, independent object.
  SceneObject& third = engine::Instantiate(clone);
  EXPECT_NE(&third, &clone);
  // The new label shows that the copy was made from the live clone and not from the template
  // behind it.
  EXPECT_EQ(third.GetComponent<Probe>()->label, "clone");
  // The two clones only; the template is not among the scene's roots.
  EXPECT_EQ(LoadedScene().Objects().roots.size(), 2u);
}

TEST_F(Cloning, TheCopyKeepsItsLocalPlacementUnderTheNewParent) {
  SceneObject* original = nullptr;
  buildFirst = [&original](engine::Scene& scene) {
    SceneObject& holder = scene.CreateObject("Holder");
    // Puts the original at (-3, 2, 3) in the world while its local position is (1, 2, 3), so a
    // clone that kept the world placement would be caught.
    holder.localPosition = {-4, 0, 0};
    original = &holder.AddChild("Piece");
    original->localPosition = {1, 2, 3};
    original->localRotation = glm::angleAxis(0.3f, glm::vec3(0, 0, 1));
    original->localScale = {2, 2, 2};
    original->AddChild("Tip").localPosition = {0, 1, 0};
    SceneObject& parent = scene.CreateObject("Parent");
    parent.localPosition = {10, 0, 0};
    // The quarter turn about y takes (1, 2, 3) to (3, 2, -1), so the clone under this parent ends
    // up at (13, 2, -1).
    parent.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  };
  Start();
  SceneObject& parent = *engine::Find("Parent");

  // The cast is needed because a bare nullptr has a type of its own, and the list could not settle
  // on one element type.
  for (SceneObject* newParent : {&parent, static_cast<SceneObject*>(nullptr)}) {
    SCOPED_TRACE(newParent ? "under a parent" : "as a root");
    SceneObject& copy = engine::Instantiate(*original, newParent);
    EXPECT_EQ(copy.Parent(), newParent);
    // The local values are plain copies and must match exactly; the world position below is
    // computed, so it gets a tolerance.
    EXPECT_EQ(copy.localPosition, original->localPosition);
    EXPECT_EQ(copy.localRotation, original->localRotation);
    EXPECT_EQ(copy.localScale, original->localScale);
    EXPECT_EQ(copy.Child(0)->localPosition, glm::vec3(0, 1, 0));
    const glm::vec3 expected =
        newParent ? glm::vec3(parent.LocalToWorld() * glm::vec4(1, 2, 3, 1)) : glm::vec3(1, 2, 3);
    const glm::vec3 world = copy.Position();
    EXPECT_NEAR(world.x, expected.x, 1e-5f);
    EXPECT_NEAR(world.y, expected.y, 1e-5f);
    EXPECT_NEAR(world.z, expected.z, 1e-5f);
  }
}

}  // namespace
}  // namespace engine_test
