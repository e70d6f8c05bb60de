// The store holds the player's progress, so these tests lean on the ways it can be lost: a file
// that cannot be trusted, a save that fails, and a process killed in the middle of a save.
#include "engine/PreferenceStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using nlohmann::json;

// A file that cannot be opened gives an empty text, just like an empty file, so tests that care
// about the difference also ask fs::exists.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Replaces the whole content and closes the stream on return, so a store opened next sees every
// byte. It does not create missing folders.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Lists one level only, folders included. Directory iteration has no fixed order, so the names are
// sorted to make them comparable with a literal list.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The name must match as a whole: a stamp of eight and six digits, then optionally a dash and a
// counter for when the plain name is taken. Temporary files of a save, named with .tmp-, therefore
// do not count as broken copies.
std::vector<fs::path> BrokenCopies(const fs::path& folder) {
  static const std::regex kBrokenName(R"(preferences\.json\.broken-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> copies;
  for (const auto& name : Names(folder)) {
    if (std::regex_match(name, kBrokenName)) copies.push_back(folder / name);
  }
  return copies;
}

// Counts newline characters, so a last line without one would not be counted. The tests use it to
// hold the store to one line per problem.
long CountLines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Gives each test a folder of its own, so tests can run side by side and leftovers of one cannot
// reach another.
class PreferenceStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(testing::TempDir()) / "prefs-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so after this call the string holds the
    // path of the folder it made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // turn into a test failure.
    fs::remove_all(folder_, ec);
  }

  // Only names the file; nothing is created until a test or a flush writes it.
  fs::path File() const { return folder_ / engine::kPreferenceFileName; }

  fs::path folder_;
};

TEST_F(PreferenceStoreTest, ValuesSurviveFlushAndReopen) {
  const std::string text = "caf\xc3\xa9 \"quoted\"\n\ttab \\ slash";
  {
    // The inner scope destroys this store before the next one opens, so the values checked below
    // can have come only from the file.
    PreferenceStore store(File());
    store.SetInt("max", INT_MAX);
    store.SetInt("min", INT_MIN);
    store.SetInt("zero", 0);
    store.SetString("text", text);
    store.SetString("empty", "");
    store.SetInt("retyped", 5);
    // A later set replaces both the value and its type, which is why the reopened store has six
    // keys and not seven.
    store.SetString("retyped", "now a text");
    store.Flush();
  }
  // Starts before the store is opened, so that a complaint made while loading would be caught.
  LogCapture log;
  PreferenceStore reopened(File());
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(reopened.GetInt("max", 0), INT_MAX);
  EXPECT_EQ(reopened.GetInt("min", 0), INT_MIN);
  // The default differs from the stored 0 on purpose: with 0 as the default, a lost key would go
  // unnoticed.
  EXPECT_EQ(reopened.GetInt("zero", 7), 0);
  EXPECT_EQ(reopened.GetString("text", ""), text);
  EXPECT_EQ(reopened.GetString("empty", "default"), "");
  EXPECT_EQ(reopened.GetString("retyped", ""), "now a text");
  EXPECT_EQ(reopened.ToJson().size(), 6u);
  // Also shows that the flush left no temporary file behind.
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferenceStoreTest, FileIsSortedJsonIndentedByTwo) {
  PreferenceStore store(File());
  // Set in reverse order, so that the file can be sorted only if the store sorts it.
  store.SetString("b", "x");
  store.SetInt("a", 1);
  store.Flush();
  // Newlines at the end are stripped before comparing, so the test accepts the file with or
  // without them.
  std::string bytes = ReadBytes(File());
  while (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
  EXPECT_EQ(bytes, "{\n  \"a\": 1,\n  \"b\": \"x\"\n}");
  EXPECT_EQ(store.ToJson(), json({{"a", 1}, {"b", "x"}}));
}

TEST_F(PreferenceStoreTest, HasKeyAndDeleteKeyActBeforeAndAfterFlush) {
  PreferenceStore store(File());
  EXPECT_FALSE(store.HasKey("coins"));
  store.SetInt("coins", 10);
  store.SetString("name", "legion");
  EXPECT_TRUE(store.HasKey("coins"));
  EXPECT_EQ(store.GetInt("coins", 0), 10);  // visible before any flush
  store.Flush();

  store.DeleteKey("coins");
  // Deleting a key that was never set must do no harm.
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("coins"));
  // The store has flushed a 10, so a default of -1 shows that the deletion hides the saved value
  // at once, before the next flush.
  EXPECT_EQ(store.GetInt("coins", -1), -1);
  EXPECT_TRUE(store.HasKey("name"));
  store.Flush();

  PreferenceStore reopened(File());
  EXPECT_FALSE(reopened.HasKey("coins"));
  EXPECT_EQ(reopened.GetString("name", ""), "legion");
}

TEST_F(PreferenceStoreTest, ReadingTheOtherTypeGivesTheDefault) {
  PreferenceStore store(File());
  store.SetInt("count", 3);
  // The text must not be a number in digits, because GetInt reads such a text as its number.
  store.SetString("label", "twelve");
  EXPECT_EQ(store.GetString("count", "none"), "none");
  EXPECT_EQ(store.GetInt("label", -4), -4);
  // A read with the wrong type leaves the entry in place; it only answers with the default.
  EXPECT_TRUE(store.HasKey("count"));
  EXPECT_TRUE(store.HasKey("label"));
}

// Someone edits the file by hand and quotes a number: the value is read, never lost to the next
// write of a reward.
TEST_F(PreferenceStoreTest, ATextOfAWholeNumberReadsAsThatNumber) {
  WriteBytes(File(), R"({"Coins": "100", "Levels": "5", "Low": "-7", "Name": "12abc",
                       "Huge": "99999999999", "Huger": "-99999999999999999999", "Blank": "",
                       "Spaced": " 3"})");
  PreferenceStore store(File());
  EXPECT_EQ(store.GetInt("Coins", 0), 100);
  EXPECT_EQ(store.GetInt("Levels", 1), 5);
  EXPECT_EQ(store.GetInt("Low", 0), -7);
  EXPECT_EQ(store.GetInt("Huge", 0), INT_MAX) << "as the same number unquoted reads";
  EXPECT_EQ(store.GetInt("Huger", 0), INT_MIN);
  for (const char* notANumber : {"Name", "Blank", "Spaced"}) {
    EXPECT_EQ(store.GetInt(notANumber, -1), -1) << notANumber;
  }
  EXPECT_EQ(store.GetString("Coins", ""), "100") << "it is still the stored text";
  store.AddInt("Coins", 25, 0);
  store.Flush();
  EXPECT_EQ(PreferenceStore(File()).GetInt("Coins", 0), 125);
}

TEST_F(PreferenceStoreTest, BoundsHoldReadsAndWritesAndKeepTheStoredValueUntilWritten) {
  // Cap and Coins lie above the bounds set below, Level has the wrong type, and Fine is within its
  // range. That makes three complaints out of five calls to Bound.
  WriteBytes(File(), R"({"Cap": 2147483647, "Coins": 2147483647, "Level": "x", "Fine": 5})");
  PreferenceStore store(File());
  LogCapture log;
  store.Bound("Cap", 1, 2000);
  store.Bound("Coins", 0, 1000000);
  store.Bound("Level", 1, 9999);
  store.Bound("Fine", 1, 10);
  store.Bound("Cap", 1, 2000);  // as every scene load does: said only once
  const std::string told = log.Text();
  EXPECT_EQ(CountLines(told), 3) << told;
  EXPECT_NE(told.find("\"Cap\" is 2147483647, outside 1 to 2000; the game plays with 2000"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("\"Level\" is the text \"x\""), std::string::npos) << told;
  EXPECT_NE(told.find(File().string()), std::string::npos) << told;

  EXPECT_EQ(store.GetInt("Cap", 10), 2000);
  // A text that is no number falls back to the caller's default, here 1.
  EXPECT_EQ(store.GetInt("Level", 1), 1);
  EXPECT_EQ(store.GetInt("Fine", 0), 5);
  // An unrelated write makes the flush save the file. The stored Cap must come through unchanged,
  // because the bound is applied when it is read.
  store.SetInt("Other", 1);
  store.Flush();
  EXPECT_EQ(json::parse(ReadBytes(File()))["Cap"], 2147483647) << "not overwritten silently";

  // A reward on a full balance saturates instead of wrapping.
  store.AddInt("Coins", 200, 0);
  EXPECT_EQ(store.GetInt("Coins", 0), 1000000);
  // A write is held to the bound too: 2001 becomes 2000.
  store.SetInt("Cap", 2001);
  EXPECT_EQ(store.GetInt("Cap", 0), 2000);
  // A key without bounds still stops at the limits of int. INT_MAX + 1 computed in int would be
  // signed overflow, which is undefined in C++.
  store.SetInt("Unbounded", INT_MAX);
  store.AddInt("Unbounded", 1, 0);
  EXPECT_EQ(store.GetInt("Unbounded", 0), INT_MAX);
  store.SetInt("Unbounded", INT_MIN);
  store.AddInt("Unbounded", -1, 0);
  EXPECT_EQ(store.GetInt("Unbounded", 0), INT_MIN);
}

TEST_F(PreferenceStoreTest, TextsThatAreNotUtf8AreSavedWithTheBadBytesReplaced) {
  PreferenceStore store(File());
  // Neither 0xff nor 0xfe can occur in UTF-8. The JSON library throws on such bytes when it writes
  // with its default settings, and one bad name would then block the saving of everything else.
  store.SetString("name", "ok\xff\xfe end");
  store.SetInt("coins", 9);
  EXPECT_NO_THROW(store.Flush());
  PreferenceStore reopened(File());
  // Each bad byte becomes one replacement character, U+FFFD, which is three bytes in UTF-8. The
  // text around them is kept.
  EXPECT_EQ(reopened.GetString("name", ""), "ok\xef\xbf\xbd\xef\xbf\xbd end");
  EXPECT_EQ(reopened.GetInt("coins", 0), 9);
}

TEST_F(PreferenceStoreTest, FlushIfChangedWritesOnlyAfterAWrite) {
  PreferenceStore store(File());
  store.FlushIfChanged();
  EXPECT_FALSE(fs::exists(File())) << "nothing to save yet";
  store.SetInt("coins", 1);
  store.FlushIfChanged();
  EXPECT_EQ(PreferenceStore(File()).GetInt("coins", 0), 1);
  // With the file gone, its return would reveal a write, so the next check can tell a skipped save
  // from one that wrote the same content.
  fs::remove(File());
  store.FlushIfChanged();
  EXPECT_FALSE(fs::exists(File())) << "no write since the last save";
  // A deletion counts as a change, even when it leaves the store empty.
  store.DeleteKey("coins");
  store.FlushIfChanged();
  EXPECT_TRUE(fs::exists(File()));
}

// With one shared temporary name, one save truncated the temporary that the other was about to
// rename over the file, and a reader found the file empty.
TEST_F(PreferenceStoreTest, TwoProcessesSavingAtOnceNeverLeaveAnEmptyFile) {
  WriteBytes(folder_ / "preferences.json.tmp-left", "stray");  // a save cut short long ago
  {
    PreferenceStore first(File());
    first.SetInt("n", 0);
    // Puts a complete file with "n" in place before the savers start, so the reading loop has no
    // moment at which a missing file would be normal. The check below also expects the stray
    // temporary to be gone by now.
    first.Flush();
  }
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"preferences.json"});
  std::vector<pid_t> savers;
  for (int saver = 0; saver < 2; ++saver) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child loops until it is killed and never falls out of this block, so it cannot go on to
    // run the rest of the test as a second copy.
    if (child == 0) {
      PreferenceStore store(File());
      for (int i = 1;; ++i) {
        store.SetInt("n", i);
        // The length runs from 0 to 1999 and starts over, so the two processes keep replacing
        // files of different sizes.
        store.SetString("s", std::string(static_cast<std::size_t>(i % 2000), 'x'));
        store.Flush();
      }
    }
    savers.push_back(child);
  }
  int reads = 0;
  int unreadable = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  while (std::chrono::steady_clock::now() < until) {
    ++reads;
    // Without exceptions a parse failure gives a discarded value, which is counted below. An empty
    // read fails to parse as well, so it counts as unreadable.
    const json read = json::parse(ReadBytes(File()), nullptr, /*allow_exceptions=*/false);
    if (read.is_discarded() || !read.contains("n")) ++unreadable;
  }
  for (const pid_t saver : savers) {
    // The savers are stopped and waited for before the result is checked, so neither is still
    // writing when TearDown removes the folder.
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
  }
  EXPECT_EQ(unreadable, 0) << "of " << reads << " reads";
}

TEST_F(PreferenceStoreTest, MissingFileIsAQuietEmptyStore) {
  LogCapture log;
  PreferenceStore store(File());
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(store.ToJson(), json::object());
  // Opening a store must not create the file; only a save does.
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PreferenceStoreTest, HandWrittenFileWithLimitsLoads) {
  const std::string bytes =
      R"({"max": 2147483647, "min": -2147483648, "t": "\u00e9", "e": "", "z": 0})";
  WriteBytes(File(), bytes);
  LogCapture log;
  PreferenceStore store(File());
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(store.GetInt("max", 0), INT_MAX);
  EXPECT_EQ(store.GetInt("min", 0), INT_MIN);
  EXPECT_EQ(store.GetString("t", ""), "\xc3\xa9");
  EXPECT_EQ(store.GetString("e", "x"), "");
  EXPECT_EQ(store.GetInt("z", 1), 0);
  // Loading does not rewrite the file, so the player's own formatting stays until the next save.
  EXPECT_EQ(ReadBytes(File()), bytes);
}

TEST_F(PreferenceStoreTest, BadFileIsMovedAsideWithOneLine) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"not JSON", R"({"n": 1)"},
      {"empty file", ""},
      {"garbage before the object", R"(x {"n": 1})"},
      {"a NUL byte inside the object", std::string("{\"n\": 1\0}", 9)},
      {"array root", "[1, 2]"},
      {"text root", R"("progress")"},
      {"too deep to walk", R"({"n": )" + std::string(100, '[') + std::string(100, ']') + "}"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = folder_ / ("case" + std::to_string(index++));
    fs::create_directory(folder);
    const fs::path file = folder / engine::kPreferenceFileName;
    WriteBytes(file, c.bytes);

    LogCapture log;
    PreferenceStore store(file);
    const std::string message = log.Text();

    EXPECT_EQ(store.ToJson(), json::object());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(fs::exists(file));
    const auto copies = BrokenCopies(folder);
    ASSERT_EQ(copies.size(), 1u) << testing::PrintToString(Names(folder));
    EXPECT_EQ(ReadBytes(copies[0]), c.bytes);
    EXPECT_EQ(CountLines(message), 1) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(copies[0].string()), std::string::npos) << message;
  }
}

// A hand-edited or foreign file keeps everything the game can still use: numbers of any size
// or written as floats read as whole numbers within the bounds, and a value of a kind no reader
// takes reads as a missing key but stays in the file. None of them loses the rest of the file.
TEST_F(PreferenceStoreTest, ValuesOfEveryKindAreKeptAndReadWhereTheyCan) {
  WriteBytes(File(), R"({"Above": 2147483648, "Below": -2147483649,
      "AboveUint64": 18446744073709551616, "Whole": 100.0, "Exponent": 1e3, "Vast": -1e30,
      "Fraction": 1.5, "Flag": true, "Nothing": null, "List": [3], "Object": {"m": 1},
      "Levels": 7})");
  LogCapture log;
  PreferenceStore store(File());
  EXPECT_EQ(log.Text(), "") << "nothing is wrong until a reader bounds a key";
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_TRUE(BrokenCopies(folder_).empty());

  const std::pair<const char*, int> numbers[] = {
      {"Above", INT_MAX}, {"Below", INT_MIN}, {"AboveUint64", INT_MAX},
      {"Whole", 100},     {"Exponent", 1000}, {"Vast", INT_MIN},
      {"Levels", 7},
  };
  for (const auto& [key, number] : numbers) EXPECT_EQ(store.GetInt(key, -5), number) << key;
  const char* otherKinds[] = {"Fraction", "Flag", "Nothing", "List", "Object"};
  for (const char* key : otherKinds) {
    EXPECT_EQ(store.GetInt(key, -5), -5) << key;
    EXPECT_EQ(store.GetString(key, "unset"), "unset") << key;
    EXPECT_TRUE(store.HasKey(key)) << key;
  }

  store.Bound("Above", -999'999'999, 999'999'999);
  EXPECT_EQ(store.GetInt("Above", 0), 999'999'999);
  for (const char* key : otherKinds) store.Bound(key, 0, 10);
  const std::string told = log.Text();
  EXPECT_EQ(CountLines(told), 6) << told;
  EXPECT_NE(told.find("\"Above\" is 2147483648, outside -999999999 to 999999999; the game plays "
                      "with 999999999"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("\"Flag\" is a boolean, not a whole number; the game plays as if it were "
                      "not set"),
            std::string::npos)
      << told;

  store.SetInt("Written", 1);
  ASSERT_TRUE(store.Flush());
  const json saved = json::parse(ReadBytes(File()));
  EXPECT_EQ(saved["Above"], 2147483648) << "kept until the game writes it";
  EXPECT_EQ(saved["Whole"], 100);
  EXPECT_EQ(saved["Fraction"], 1.5);
  EXPECT_EQ(saved["Nothing"], nullptr);
  EXPECT_EQ(saved["List"], json::array({3}));
  EXPECT_EQ(saved["Object"], json({{"m", 1}}));
  EXPECT_EQ(PreferenceStore(File()).ToJson(), store.ToJson());
}

// Whatever follows the object (a NUL byte and garbage from a damaged disk, a second object) is
// said in one line and left out; the object itself is kept.
TEST_F(PreferenceStoreTest, BytesAfterTheObjectAreSaidAndLeftOut) {
  const std::pair<std::string, std::size_t> cases[] = {
      {std::string("{\"Levels\": 7}\0garbage", 21), 8},
      {"{\"Levels\": 7} x\n", 2},
      {"{\"Levels\": 7, \"Name\": \"}{\"}}", 1},
      {"{\"Levels\": 7}\n{\"Levels\": 1}\n", 14},
  };
  for (const auto& [bytes, trailing] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    WriteBytes(File(), bytes);
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("Levels", 1), 7);
    EXPECT_TRUE(BrokenCopies(folder_).empty());
    EXPECT_EQ(CountLines(log.Text()), 1) << log.Text();
    EXPECT_NE(log.Text().find(File().string() + "\" has " + std::to_string(trailing) + " byte"),
              std::string::npos)
        << log.Text();
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(json::parse(ReadBytes(File()))["Levels"], 7) << "the next save is clean JSON";
  }
}

TEST_F(PreferenceStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
  // Occupy every name the move could pick within the next seconds, so it has to count upward.
  std::vector<std::pair<fs::path, std::string>> earlier;
  const std::time_t now = std::time(nullptr);
  // Covers four seconds, from one before now to two after, in case the clock ticks before the
  // store opens. The stamps are made in UTC; in local time they would miss the names the store
  // picks.
  for (std::time_t t = now - 1; t <= now + 2; ++t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const fs::path path = File().string() + ".broken-" + stamp;
    earlier.emplace_back(path, "earlier " + std::string(stamp));
    WriteBytes(path, earlier.back().second);
  }
  WriteBytes(File(), "not json");

  LogCapture log;
  PreferenceStore store(File());
  EXPECT_EQ(CountLines(log.Text()), 1);

  // Not one of the occupied names may have been overwritten.
  for (const auto& [path, bytes] : earlier) EXPECT_EQ(ReadBytes(path), bytes) << path;
  const auto copies = BrokenCopies(folder_);
  ASSERT_EQ(copies.size(), earlier.size() + 1);
  // The name of the new copy depends on the second in which it was moved, so it is found by its
  // content.
  const auto moved = std::count_if(copies.begin(), copies.end(),
                                   [](const fs::path& p) { return ReadBytes(p) == "not json"; });
  EXPECT_EQ(moved, 1);
}

TEST_F(PreferenceStoreTest, FolderInPlaceOfTheFileIsMovedAside) {
  fs::create_directory(File());
  WriteBytes(File() / "inside", "kept");

  LogCapture log;
  PreferenceStore store(File());
  const std::string message = log.Text();
  EXPECT_EQ(CountLines(message), 1) << message;
  EXPECT_EQ(store.ToJson(), json::object());
  const auto copies = BrokenCopies(folder_);
  ASSERT_EQ(copies.size(), 1u);
  // The folder is moved together with what is inside it, not emptied or deleted.
  EXPECT_EQ(ReadBytes(copies[0] / "inside"), "kept");

  store.SetInt("n", 1);
  // The path is free after the move, so the same store can save an ordinary file there.
  store.Flush();
  EXPECT_TRUE(fs::is_regular_file(File()));
  EXPECT_EQ(PreferenceStore(File()).GetInt("n", 0), 1);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAside) {
  // Root reads the file in spite of its permissions, so the store would load it and have nothing
  // to move.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from reading";
  WriteBytes(File(), R"({"n": 1})");
  // Renaming needs write permission on the folder and not on the file, so a file that cannot be
  // read can still be moved aside.
  fs::permissions(File(), fs::perms::none);

  LogCapture log;
  PreferenceStore store(File());
  EXPECT_EQ(CountLines(log.Text()), 1);
  EXPECT_FALSE(store.HasKey("n"));
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(BrokenCopies(folder_).size(), 1u);
}

TEST_F(PreferenceStoreTest, FlushCreatesMissingFolders) {
  const fs::path file = folder_ / "a" / "b" / engine::kPreferenceFileName;
  PreferenceStore store(file);
  store.SetInt("level", 4);
  LogCapture log;
  store.Flush();
  EXPECT_EQ(log.Text(), "");
  // Both levels of folders were made, and the inner one holds the finished file and no temporary.
  EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"preferences.json"});
  EXPECT_EQ(PreferenceStore(file).GetInt("level", 0), 4);
}

TEST_F(PreferenceStoreTest, FailedFlushReportsOnceAndKeepsValuesForTheNextFlush) {
  // The data "folder" is a plain file, so the folder can be neither created nor written.
  const fs::path blocker = folder_ / "data";
  WriteBytes(blocker, "in the way");
  const fs::path file = blocker / engine::kPreferenceFileName;
  PreferenceStore store(file);
  store.SetInt("coins", 250);

  LogCapture log;
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  const std::string message = log.Text();
  EXPECT_EQ(CountLines(message), 1) << message;
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_EQ(store.GetInt("coins", 0), 250);

  fs::remove(blocker);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(PreferenceStore(file).GetInt("coins", 0), 250);
}

TEST_F(PreferenceStoreTest, FailedReplaceLeavesNoTemporaryFile) {
  PreferenceStore store(File());
  // Created after the store has loaded, so only the final rename of the flush runs into it.
  fs::create_directory(File());
  // A file cannot be renamed over a folder, so the flush gets as far as a complete temporary and
  // then fails.
  WriteBytes(File() / "inside", "x");
  store.SetInt("n", 1);

  LogCapture log;
  EXPECT_NO_THROW(store.Flush());
  EXPECT_EQ(CountLines(log.Text()), 1);
  // The one name left is the folder made above; the temporary has been cleaned up.
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"preferences.json"});
  EXPECT_EQ(store.GetInt("n", 0), 1);
}

// A child saves in a loop and reports each finished flush through a pipe; it is killed at a
// random moment, and the store it leaves must hold the last reported save or the one after it.
// Each round continues from what the previous kill left, including any half-written temporary.
TEST_F(PreferenceStoreTest, KillDuringFlushLeavesTheLastFlushedStore) {
  // Seeded anew for every run, so repeated runs kill the child at different points of a save.
  std::mt19937 delays{std::random_device{}()};
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  // The number the previous round left in the file, carried over as the lower limit for the next.
  int stored = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      PreferenceStore store(File());
      // Continues from the number in the file, so values keep rising across rounds and a step back
      // to an older save would show.
      for (int i = store.GetInt("n", 0) + 1;; ++i) {
        store.SetInt("n", i);
        // The length is derived from n, which lets the parent work out the text that belongs to
        // the number it finds.
        store.SetString("s", std::string(i % 4000, 'x'));
        store.Flush();
        // Reported only after Flush has returned, so a number in the pipe stands for a finished
        // save. _exit leaves the child without running the exit handlers it inherited from the
        // test program.
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
      }
    }
    // The parent must give up its copy of the write end. Otherwise the draining loop below would
    // never reach the end of the pipe and would wait forever once the child is dead.
    close(fds[1]);

    // Wait for one save of this round, so every kill lands inside the save loop.
    int reported = 0;
    int last = stored;
    // Blocks until the first report, or returns without a whole number if the child exits before
    // it has sent one.
    const bool started = read(fds[0], &reported, sizeof reported) == sizeof reported;
    if (started) last = reported;
    usleep(static_cast<useconds_t>(delayMicroseconds(delays)));
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child first means that nothing more can be written, so the loop that follows
    // drains every report and ends at the last one.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    close(fds[0]);
    ASSERT_TRUE(started) << "the child never finished a save";
    // Shows that the child died from this kill and not from a crash or a failed write of its own.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    LogCapture log;
    PreferenceStore store(File());
    const std::string message = log.Text();
    ASSERT_EQ(message, "");
    const int n = store.GetInt("n", -1);
    EXPECT_GE(n, last);
    // One more is allowed because the kill can fall between the flush and its report: if 41 was
    // the last number reported, the file may already hold 42.
    EXPECT_LE(n, last + 1);
    // Both keys come from the same save: the file is never a mix of two.
    EXPECT_EQ(store.GetString("s", "?"), std::string(n % 4000, 'x'));
    stored = n;
  }
  // Not one of the thirty kills may have left a file that the store had to put aside.
  EXPECT_TRUE(BrokenCopies(folder_).empty());
}

TEST(DefaultDataDir, FollowsXdgThenHomeThenWorkingFolder) {
  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    fs::path expected;
  };
  // An empty variable counts as unset, and a relative XDG_DATA_HOME is passed over in favour of
  // HOME. The working folder is used only when neither gives a path.
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/line-legion"},
      {"", "/home/p", "/home/p/.local/share/line-legion"},
      {"relative/data", "/home/p", "/home/p/.local/share/line-legion"},
      {std::nullopt, "/home/p", "/home/p/.local/share/line-legion"},
      {std::nullopt, std::nullopt, "./line-legion-data"},
      {"", "", "./line-legion-data"},
  };
  // Copies the value, because the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  // Keeps unset apart from empty: no value removes the variable, while an empty text sets it to
  // nothing. The cases need both.
  const auto put = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  // The environment belongs to the whole process, so the real values are kept here and put back
  // after the loop for the tests that run later.
  const auto savedXdg = saved("XDG_DATA_HOME");
  const auto savedHome = saved("HOME");
  for (const auto& c : cases) {
    SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg.value_or("(unset)") +
                 " HOME=" + c.home.value_or("(unset)"));
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    // EXPECT and not ASSERT: a failed case must not return early and skip the restoring below.
    EXPECT_EQ(engine::DefaultDataDir(), c.expected);
  }
  put("XDG_DATA_HOME", savedXdg);
  put("HOME", savedHome);
}

}  // namespace
