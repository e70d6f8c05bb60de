/*
 * Checks how resource names turn into sprites and templates: which path strings are accepted,
 * where a lookup finds its object, and what is logged when it returns null. The path table runs
 * without the engine, while the fixture tests write tiny PNG files under DataDir(), start the
 * engine and then build a Resources over that folder. A refused lookup is judged by its null
 * result and by the text LogCapture gathered.
 */
#include "engine/Resources.h"

#include "engine/EngineFixture.h"
#include "engine/render/Screenshot.h"
#include "support/LogCapture.h"

#include <vector>

namespace {

using engine_test::EngineFixture;

TEST(ResourcePathTest, PathsStayInsideTheResourceRoot) {
  struct Case {
    const char* path;
    bool valid;
  };
  const Case cases[] = {
      {"cards/icons/gate", true},
      {"gate.png", true},
      {"a/b/c", true},
      {"", false},
      {"/etc/passwd", false},
      {"../secret", false},
      {"cards/../../x", false},
      {"cards//gate", false},
      {"cards/", false},
      {"./gate", false},
      {"cards\\\\gate", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::Resources::IsValidPath(c.path), c.valid) << c.path;
  }
}

class ResourcesTest : public EngineFixture {};

TEST_F(ResourcesTest, SpritesComeFromContentThenFromFilesAndTemplatesFromTheirScene) {
  const std::filesystem::path folder = DataDir() / "resources" / "cards";
  std::filesystem::create_directories(folder);
  std::string error;
  ASSERT_TRUE(
      engine::WritePng(folder / "back.png", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4}, error))
      << error;
  engine::SceneObject* icon = nullptr;
  // Start() runs this builder, so it has to be set beforehand; icon stays null until then and is
  // dereferenced below.
  buildFirst = [&icon](engine::Scene& scene) { icon = &scene.CreateTemplate("Icon"); };
  Start();
  engine::Resources resources(DataDir() / "resources");
  auto made = std::make_shared<engine::Sprite>();
  resources.AddSprite("cards/made", made);
  resources.AddTemplate("cards/icon", *icon);

  // No file has this name, so the handle can only come from AddSprite.
  EXPECT_EQ(resources.LoadSprite("cards/made"), made);
  const engine::SpriteHandle fromFile = resources.LoadSprite("cards/back");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // Compares handles, not pixels: loading a name twice must give the same sprite object.
  EXPECT_EQ(resources.LoadSprite("cards/back.png"), resources.LoadSprite("cards/back.png"));
  EXPECT_EQ(resources.LoadTemplate("cards/icon"), icon);

  LogCapture log;
  // This would resolve to the existing back.png, so the null comes from the ".." in the name and
  // not from a missing file.
  EXPECT_EQ(resources.LoadSprite("../resources/cards/back"), nullptr);
  EXPECT_EQ(resources.LoadSprite("cards/nothing"), nullptr);
  EXPECT_EQ(resources.LoadSprite("cards/nothing"), nullptr);
  EXPECT_EQ(resources.LoadTemplate("cards/made"), nullptr);
  const std::string warnings = log.Text();
  EXPECT_NE(warnings.find("\"../resources/cards/back\" is not a resource path"), std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("\"cards/nothing\" names no sprite"), std::string::npos) << warnings;
  // Both searches stop at the same position only if the name occurs once, although it was loaded
  // twice above.
  EXPECT_EQ(warnings.find("cards/nothing"), warnings.rfind("cards/nothing")) << "warned once";
  EXPECT_NE(warnings.find("\"cards/made\" names no template object"), std::string::npos);

  Start(kSecondScene);  // the template's scene is gone
  EXPECT_EQ(resources.LoadTemplate("cards/icon"), nullptr);
}

TEST_F(ResourcesTest, ASymbolicLinkIsFollowedOnlyWhileItStaysInsideTheResources) {
  namespace fs = std::filesystem;
  const fs::path root = DataDir() / "resources";
  fs::create_directories(root / "cards");
  std::string error;
  ASSERT_TRUE(engine::WritePng(DataDir() / "outside.png", 1, 1, {9, 9, 9, 9}, error)) << error;
  ASSERT_TRUE(engine::WritePng(root / "cards" / "back.png", 1, 1, {1, 2, 3, 4}, error)) << error;
  fs::create_symlink(DataDir() / "outside.png", root / "cards" / "escape.png");
  // A linked folder: "up/outside" contains no ".." and passes the text rules, yet reaches
  // DataDir()/outside.png.
  fs::create_symlink(DataDir(), root / "up");
  // A relative target resolves from the link's own folder, here to cards/back.png.
  fs::create_symlink("back.png", root / "cards" / "alias.png");
  Start();
  engine::Resources resources(root);

  LogCapture log;
  EXPECT_EQ(resources.LoadSprite("cards/escape"), nullptr);
  EXPECT_EQ(resources.LoadSprite("up/outside"), nullptr);
  const std::string warnings = log.Text();
  EXPECT_NE(warnings.find("\"cards/escape\" leads outside the resources"), std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("\"up/outside\" leads outside the resources"), std::string::npos)
      << warnings;
  const engine::SpriteHandle alias = resources.LoadSprite("cards/alias");
  ASSERT_NE(alias, nullptr) << "a link to a file inside is fine";
  EXPECT_EQ(alias->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

}  // namespace
