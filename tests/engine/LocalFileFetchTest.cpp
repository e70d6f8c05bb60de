/*
 * Checks how a file location becomes a path on disk and how a fetch of it plays out over frames.
 * The path cases call PathOf alone. The fetch test starts the engine, makes three fetches and
 * steps one frame, after which each is done, with either text or an error.
 */
#include "engine/LocalFileFetch.h"

#include "engine/EngineFixture.h"

#include <fstream>

namespace {

using engine_test::EngineFixture;

TEST(LocalFileFetchPathTest, OnlyFileLocationsOnThisMachineHaveAPath) {
  struct Case {
    const char* url;
    const char* path;
  };
  // An empty path means the location names no file on this machine. "%20" becomes a space, while a
  // percent sign with no digits after it stays as it is.
  const Case cases[] = {
      {"file:///data/abilities.json", "/data/abilities.json"},
      {"file://localhost/data/a.json", "/data/a.json"},
      {"file:///my%20data/a.json", "/my data/a.json"},
      {"file:///100%", "/100%"},
      {"file://server/share/a.json", ""},
      {"http://example.com/a.json", ""},
      {"/data/abilities.json", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::LocalFileFetch::PathOf(c.url), c.path) << c.url;
  }
}

class LocalFileFetchTest : public EngineFixture {};

TEST_F(LocalFileFetchTest, AFetchFinishesInALaterFrame) {
  Start();
  const std::filesystem::path file = DataDir() / "data.json";
  std::ofstream(file) << "{\"abilities\": []}";
  engine::LocalFileFetch found("file://" + file.string());
  engine::LocalFileFetch missing("file://" + (DataDir() / "none.json").string());
  engine::LocalFileFetch elsewhere("https://example.com/data.json");
  EXPECT_FALSE(found.IsDone());
  Step();
  ASSERT_TRUE(found.IsDone());
  EXPECT_TRUE(found.Succeeded());
  EXPECT_EQ(found.Text(), "{\"abilities\": []}");
  for (engine::LocalFileFetch* failing : {&missing, &elsewhere}) {
    EXPECT_TRUE(failing->IsDone());
    EXPECT_FALSE(failing->Succeeded());
    EXPECT_FALSE(failing->Error().empty());
    EXPECT_TRUE(failing->Text().empty());
  }
}

}  // namespace
