// The two sides read apart: in the game's own battle scene, every level group's enemy body
// colour is far (CIE ΔE 2000 of 30 or more) from every colour a player soldier's body can show,
// its own and that of each body piece the shop sells.
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "content/Character.h"
#include "content/ColourDifference.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "meta/SkinningChara.h"
#include "support/GameFixture.h"
#include "support/SoldierLook.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kFewestApart = 30.0;

struct Paint {
  std::string where;
  glm::vec3 colour;
};

// As drawn: the material's colour times the renderer's tint.
glm::vec3 Drawn(const engine::MeshRenderer& renderer) {
  return glm::vec3(renderer.material->color * renderer.tint);
}

// A soldier's figure wears its colours in its mesh, one paint a triangle from its last corner: its
// body's is the paint most of its lit triangles wear, the head, limbs and torso being most of it.
glm::vec3 BodyColour(const engine::MeshSetPart& figure) {
  std::map<std::array<float, 4>, int> triangles;
  const engine::Mesh& mesh = *figure.mesh;
  for (std::size_t i = 2; i < mesh.indices.size(); i += 3) {
    const engine::Vertex& last = mesh.vertices[mesh.indices[i]];
    if (last.normal == glm::vec3(0.0f)) continue;  // the unlit outline
    ++triangles[{last.color.x, last.color.y, last.color.z, last.color.w}];
  }
  const auto most = std::max_element(triangles.begin(), triangles.end(),
                                     [](auto& a, auto& b) { return a.second < b.second; });
  if (most == triangles.end()) return glm::vec3(-1.0f);
  const auto& [r, g, b, a] = most->first;
  return glm::vec3(figure.material->color * figure.tint) * glm::vec3(r, g, b);
}

void AddPaints(engine::SceneObject& object, const std::string& where, std::vector<Paint>& paints) {
  if (const auto* renderer = object.GetComponent<engine::MeshRenderer>();
      renderer && renderer->material) {
    paints.push_back({where + "/" + object.name, Drawn(*renderer)});
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    AddPaints(*object.Child(i), where + "/" + object.name, paints);
  }
}

class SideColoursTest : public GameFixture {};

TEST_F(SideColoursTest, EveryEnemyGroupIsFarFromEveryPlayerBodyColour) {
  StartScene("Battle");
  const GameManager& battle = *GameManager::instance;
  const engine::MeshSetPart* own =
      test_support::SoldierFigure(*battle.PlayerPool()->objectTemplate);
  ASSERT_NE(own, nullptr);
  std::vector<Paint> playerBodies{{"the player soldier's own colour", BodyColour(*own)}};
  // A soldier carries only what it wears; the shop's wardrobe has every body piece.
  const SkinningChara& wardrobe =
      content::Character(engine::CreateObject("Wardrobe"), glm::vec4(BodyColour(*own), 1.0f));
  AddPaints(*wardrobe.Body, "the body piece", playerBodies);
  ASSERT_GT(playerBodies.size(), 2u) << "no body pieces found";

  ASSERT_EQ(battle.enemyTemplates.size(), 3u);
  for (std::size_t group = 0; group < battle.enemyTemplates.size(); ++group) {
    const engine::MeshSetPart* enemy = test_support::SoldierFigure(*battle.enemyTemplates[group]);
    ASSERT_NE(enemy, nullptr);
    for (const Paint& body : playerBodies) {
      EXPECT_GE(colour::SrgbDeltaE2000(BodyColour(*enemy), body.colour), kFewestApart)
          << "level group " << group + 1 << "'s enemies against " << body.where;
    }
  }
}

}  // namespace
