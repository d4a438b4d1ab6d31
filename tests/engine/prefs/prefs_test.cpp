#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using engine::LogType;
using engine::Prefs;

namespace {

// Raw access to a database file, to build the states the store must cope with.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql;
    sqlite3_free(err);
  }
  // Inserts one row with the value bound as given.
  void Insert(const std::string& key, int type, const std::function<void(sqlite3_stmt*)>& bindValue) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, type);
    bindValue(st);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }
  sqlite3* get() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) out.push_back(e.path());
  return out;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Prefs::Close();
    Prefs::DeleteAll();
  }
  fs::path Db() const { return dir.path() / "prefs.db"; }

  testsupport::TempDir dir;
  engine::LogCapture log;
};

// The same behaviour in memory (never opened) and with a database, where
// Reopen() closes and opens again so that every value is read back from disk.
class PrefsModes : public PrefsTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    if (GetParam()) {
      ASSERT_TRUE(Prefs::Open(dir.path()));
    }
  }
  void Reopen() {
    if (!GetParam()) return;
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(dir.path()));
    EXPECT_EQ(log.Count(LogType::Error), 0);
  }
};

INSTANTIATE_TEST_SUITE_P(Store, PrefsModes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Database" : "Memory"; });

using Val = std::variant<int, float, std::string>;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every getter answers the stored value for the stored type and the default
// for the other types.
void ExpectReads(const std::string& key, const Val& v) {
  SCOPED_TRACE("key " + key);
  EXPECT_TRUE(Prefs::HasKey(key));
  EXPECT_EQ(Prefs::GetInt(key, -7), std::holds_alternative<int>(v) ? std::get<int>(v) : -7);
  const float f = Prefs::GetFloat(key, -7.5f);
  if (std::holds_alternative<float>(v)) {
    EXPECT_TRUE(SameBits(f, std::get<float>(v))) << f << " vs " << std::get<float>(v);
  } else {
    EXPECT_EQ(f, -7.5f);
  }
  EXPECT_EQ(Prefs::GetString(key, "dflt"), std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "dflt");
}

void Set(const std::string& key, const Val& v) {
  if (auto* i = std::get_if<int>(&v)) Prefs::SetInt(key, *i);
  if (auto* f = std::get_if<float>(&v)) Prefs::SetFloat(key, *f);
  if (auto* s = std::get_if<std::string>(&v)) Prefs::SetString(key, *s);
}

TEST_P(PrefsModes, TypedValuesReadBackAndOtherTypesReadMissing) {
  const std::vector<std::pair<std::string, Val>> cases = {
      {"int", 42},
      {"int zero", 0},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"float", 0.1f},
      {"float negative zero", -0.0f},
      {"float max", FLT_MAX},
      {"float lowest", -FLT_MAX},
      {"float denormal", std::numeric_limits<float>::denorm_min()},
      {"string", std::string("hello")},
      {"string empty", std::string()},
      {"string digits", std::string("12")},
  };
  for (auto& [key, v] : cases) Set(key, v);
  for (auto& [key, v] : cases) ExpectReads(key, v);
  EXPECT_FALSE(Prefs::HasKey("absent"));
  EXPECT_EQ(Prefs::GetInt("absent", 3), 3);
  EXPECT_EQ(Prefs::GetFloat("absent", 3.5f), 3.5f);
  EXPECT_EQ(Prefs::GetString("absent", "x"), "x");

  // A set with another type replaces the value and its type.
  Prefs::SetString("int", "now text");
  Prefs::SetInt("float", 5);
  Prefs::SetFloat("string", 2.25f);
  Prefs::SetFloat("float negative zero", 0.0f);  // -0 and 0 are different values
  Reopen();
  ExpectReads("int", std::string("now text"));
  ExpectReads("float", 5);
  ExpectReads("string", 2.25f);
  ExpectReads("float negative zero", 0.0f);
  for (auto& [key, v] : cases)
    if (key != "int" && key != "float" && key != "string" && key != "float negative zero") ExpectReads(key, v);
}

TEST_P(PrefsModes, DeleteKeyAndDeleteAll) {
  Prefs::SetInt("a", 1);
  Prefs::SetFloat("b", 2.0f);
  Prefs::SetString("c", "3");
  Prefs::DeleteKey("b");
  Prefs::DeleteKey("never set");
  Reopen();
  EXPECT_TRUE(Prefs::HasKey("a"));
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_EQ(Prefs::GetFloat("b", -1.0f), -1.0f);
  EXPECT_TRUE(Prefs::HasKey("c"));

  // Setting a deleted key again writes it anew.
  Prefs::SetFloat("b", 2.0f);
  Prefs::DeleteAll();
  Reopen();
  for (const char* k : {"a", "b", "c"}) EXPECT_FALSE(Prefs::HasKey(k)) << k;
  Prefs::SetInt("a", 9);
  Reopen();
  EXPECT_EQ(Prefs::GetInt("a"), 9);
}

TEST_P(PrefsModes, OddKeysAndValuesRoundTrip) {
  const std::vector<std::string> keys = {
      "exit page display times {0}",
      "VersionAction (1.2.3:45)",
      "Level/Map 3-> Open Map Scle",
      "it's \"quoted\"",
      "'); DROP TABLE prefs; --",
      "?1 ?2 :name @x $y",
      "back\\slash % _ *",
      "  leading and trailing  ",
      "",
      "tab\tnew\nline",
      std::string("nul\0inside", 10),
      "Grüße 日本語 🚚",
      std::string(2000, 'k'),
  };
  const std::string bigValue(100000, 'v');
  const std::string oddValue = std::string("a'b\"c\0d;--", 10);
  for (size_t i = 0; i < keys.size(); ++i) Prefs::SetInt(keys[i], static_cast<int>(i) + 100);
  Prefs::SetString("odd value", oddValue);
  Prefs::SetString("big value", bigValue);
  Reopen();
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
  EXPECT_FALSE(Prefs::HasKey("nul"));  // the key is not cut at the NUL
  EXPECT_EQ(Prefs::GetString("odd value"), oddValue);
  EXPECT_EQ(Prefs::GetString("big value"), bigValue);
  Prefs::DeleteKey(keys[4]);
  Reopen();
  EXPECT_FALSE(Prefs::HasKey(keys[4]));
  EXPECT_EQ(Prefs::GetInt(keys[5]), 105);
}

TEST_P(PrefsModes, NonFiniteFloatsAreRefused) {
  Prefs::SetFloat("speed", 1.5f);
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (float f : bad) {
    log.Clear();
    Prefs::SetFloat("speed", f);
    Prefs::SetFloat("fresh", f);
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "\"speed\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "not finite"));
  }
  log.Clear();
  Reopen();
  EXPECT_EQ(Prefs::GetFloat("speed"), 1.5f);
  EXPECT_FALSE(Prefs::HasKey("fresh"));
}

TEST_F(PrefsTest, WorksInMemoryUntilOpenedAndPersistsAcrossCloseAndOpen) {
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_TRUE(Prefs::DatabasePath().empty());
  Prefs::SetInt("scratch", 1);
  EXPECT_EQ(Prefs::GetInt("scratch"), 1);

  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::DatabasePath(), Db());
  EXPECT_TRUE(fs::exists(Db()));
  EXPECT_FALSE(Prefs::HasKey("scratch"));  // the database's values replace the scratch ones
  Prefs::SetInt("UserData_money", 1500);
  Prefs::SetFloat("map zoom", 0.75f);
  Prefs::SetString("ControlType", "Buttons");
  Prefs::Save();
  Prefs::Close();

  // Still readable after Close; a set after Close is not written.
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::GetInt("UserData_money"), 1500);
  Prefs::SetInt("after close", 1);

  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(Prefs::GetInt("UserData_money"), 1500);
  EXPECT_EQ(Prefs::GetFloat("map zoom"), 0.75f);
  EXPECT_EQ(Prefs::GetString("ControlType"), "Buttons");
  EXPECT_FALSE(Prefs::HasKey("after close"));
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

// A child process opens the store, sets many keys, tells the parent, keeps
// setting more keys and is killed; every key it reported set must be there.
TEST_F(PrefsTest, NothingSetIsLostWhenTheProcessIsKilled) {
  constexpr int kKeys = 1500;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    if (!Prefs::Open(dir.path())) _exit(3);
    for (int i = 0; i < kKeys; ++i) {
      Prefs::SetInt("int " + std::to_string(i), i * 7);
      Prefs::SetFloat("float " + std::to_string(i), i * 0.5f);
      Prefs::SetString("string " + std::to_string(i), "value " + std::to_string(i));
    }
    if (write(fds[1], "x", 1) != 1) _exit(4);
    for (int i = 0;; ++i) Prefs::SetInt("extra " + std::to_string(i), i);
  }
  close(fds[1]);
  char c = 0;
  const bool signalled = read(fds[0], &c, 1) == 1;
  close(fds[0]);
  usleep(20000);  // let it be killed in the middle of further writes
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(signalled) << "child exited with " << WEXITSTATUS(status);
  ASSERT_TRUE(WIFSIGNALED(status));

  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(log.Count(LogType::Error), 0);
  int missing = 0;
  for (int i = 0; i < kKeys; ++i) {
    missing += Prefs::GetInt("int " + std::to_string(i), -1) != i * 7;
    missing += Prefs::GetFloat("float " + std::to_string(i), -1.0f) != i * 0.5f;
    missing += Prefs::GetString("string " + std::to_string(i)) != "value " + std::to_string(i);
  }
  EXPECT_EQ(missing, 0);
  // The extra keys were written in order: what survived is a prefix.
  int extras = 0;
  while (Prefs::HasKey("extra " + std::to_string(extras))) ++extras;
  for (int i = extras; i < extras + 100; ++i) EXPECT_FALSE(Prefs::HasKey("extra " + std::to_string(i))) << i;
}

TEST_F(PrefsTest, CorruptDatabaseIsMovedAsideAndAFreshOneStarted) {
  const std::string garbage(10000, '\x5a');
  struct Case {
    const char* name;
    std::function<void(const fs::path& db)> make;
    bool keepsBytes;  // the moved-aside file holds the original bytes
  };
  const std::vector<Case> cases = {
      {"not a database",
       [&](const fs::path& db) {
         testsupport::WriteFile(db, garbage);
         testsupport::WriteFile(db.string() + "-wal", garbage);
       },
       true},
      {"damaged pages",
       [&](const fs::path& db) {
         ASSERT_TRUE(Prefs::Open(db.parent_path()));
         for (int i = 0; i < 3000; ++i) Prefs::SetString("key " + std::to_string(i), std::string(40, 'a'));
         Prefs::Close();
         std::string bytes = testsupport::ReadFile(db);
         ASSERT_GT(bytes.size(), 5u * 4096);
         bytes.replace(4096, 3 * 4096, 3 * 4096, '\x5a');
         testsupport::WriteFile(db, bytes);
       },
       true},
      {"other table layout",
       [&](const fs::path& db) {
         RawDb raw(db);
         raw.Exec("CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)");
       },
       false},
      {"a folder in its place", [&](const fs::path& db) { fs::create_directories(db / "inside"); }, false},
      // Opened, a pipe would block the start for ever.
      {"a pipe in its place", [&](const fs::path& db) { ASSERT_EQ(mkfifo(db.c_str(), 0600), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir folder;
    const fs::path db = folder.path() / "prefs.db";
    c.make(db);
    const std::string before = c.keepsBytes ? testsupport::ReadFile(db) : std::string();
    Prefs::DeleteAll();
    log.Clear();

    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_TRUE(Prefs::IsOpen());
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "\"" + db.string() + "\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "moved it to"));
    const auto copies = CorruptCopies(folder.path());
    ASSERT_GE(copies.size(), 1u);
    if (c.keepsBytes) {
      fs::path main;
      for (auto& p : copies)
        if (p.string().find("-wal") == std::string::npos) main = p;
      EXPECT_EQ(testsupport::ReadFile(main), before);
      EXPECT_TRUE(log.Contains(LogType::Error, main.string()));
    }
    EXPECT_FALSE(fs::exists(db.string() + "-wal") && testsupport::ReadFile(db.string() + "-wal") == garbage);

    // The fresh database works and persists.
    Prefs::SetInt("after recovery", 5);
    Prefs::Close();
    log.Clear();
    ASSERT_TRUE(Prefs::Open(folder.path()));
    EXPECT_EQ(Prefs::GetInt("after recovery"), 5);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    Prefs::Close();
  }
}

TEST_F(PrefsTest, UnreadableAndOutOfRangeRowsAreHandled) {
  {
    ASSERT_TRUE(Prefs::Open(dir.path()));  // creates the table
    Prefs::Close();
    RawDb raw(Db());
    auto i64 = [](sqlite3_int64 v) { return [v](sqlite3_stmt* st) { sqlite3_bind_int64(st, 3, v); }; };
    auto dbl = [](double v) { return [v](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, v); }; };
    auto text = [](const char* v) { return [v](sqlite3_stmt* st) { sqlite3_bind_text(st, 3, v, -1, SQLITE_STATIC); }; };
    auto null = [](sqlite3_stmt* st) { sqlite3_bind_null(st, 3); };
    raw.Insert("big int", 0, i64(5000000000LL));
    raw.Insert("small int", 0, i64(-5000000000LL));
    raw.Insert("big float", 1, dbl(1e300));
    raw.Insert("small float", 1, dbl(-1e300));
    raw.Insert("float from int", 1, i64(3));
    raw.Insert("good", 2, text("fine"));
    raw.Insert("bad infinite float", 1, dbl(std::numeric_limits<double>::infinity()));
    raw.Insert("bad null float", 1, null);
    raw.Insert("bad int as text", 0, text("12"));
    raw.Insert("bad unknown type", 7, i64(1));
  }
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(Prefs::GetInt("big int"), INT_MAX);
  EXPECT_EQ(Prefs::GetInt("small int"), INT_MIN);
  EXPECT_EQ(Prefs::GetFloat("big float"), FLT_MAX);
  EXPECT_EQ(Prefs::GetFloat("small float"), -FLT_MAX);
  EXPECT_EQ(Prefs::GetFloat("float from int"), 3.0f);
  EXPECT_EQ(Prefs::GetString("good"), "fine");
  for (const char* k : {"bad infinite float", "bad null float", "bad int as text", "bad unknown type"}) {
    EXPECT_FALSE(Prefs::HasKey(k)) << k;
    EXPECT_TRUE(log.Contains(LogType::Error, std::string("\"") + k + "\"")) << k;
  }
  EXPECT_EQ(log.Count(LogType::Error), 1);  // one line for all of them
  EXPECT_TRUE(log.Contains(LogType::Error, Db().string()));
  EXPECT_TRUE(log.Contains(LogType::Warning, "clamped"));

  // Setting the clamped value writes it, so the file agrees from then on.
  Prefs::SetInt("big int", INT_MAX);
  Prefs::Close();
  RawDb raw(Db());
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw.get(), "SELECT value FROM prefs WHERE key = 'big int'", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(st, 0), INT_MAX);
  sqlite3_finalize(st);
}

TEST_F(PrefsTest, NoDatabaseAtAllKeepsValuesInMemory) {
  const fs::path notAFolder = dir.path() / "file";
  testsupport::WriteFile(notAFolder, "x");
  Prefs::SetInt("kept", 4);
  EXPECT_FALSE(Prefs::Open(notAFolder));
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_TRUE(log.Contains(LogType::Error, (notAFolder / "prefs.db").string()));
  EXPECT_TRUE(log.Contains(LogType::Error, "in memory"));
  EXPECT_EQ(Prefs::GetInt("kept"), 4);
  Prefs::SetString("works", "yes");
  EXPECT_EQ(Prefs::GetString("works"), "yes");
}

// A healthy database that cannot be used right now (no room to write, no file
// descriptor free, its journal's name taken by a folder) is left as it is:
// the run keeps its settings in memory, says so once, and the next run finds
// every saved value.
TEST_F(PrefsTest, HealthyDatabaseIsKeptWhenItCannotBeUsedForNow) {
  struct Case {
    const char* name;
    std::function<void()> block;    // run just before Open
    std::function<void()> unblock;  // run just after it
    bool readable;                  // the saved values can still be read for this run
  };
  rlimit saved{};
  void (*oldHandler)(int) = SIG_DFL;
  const std::vector<Case> cases = {
      {"no room to write",
       [&] {
         // A file size limit of zero stands in for a full disk: every growth of a file fails.
         oldHandler = signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &saved);
         rlimit none = saved;
         none.rlim_cur = 0;
         setrlimit(RLIMIT_FSIZE, &none);
       },
       [&] {
         setrlimit(RLIMIT_FSIZE, &saved);
         signal(SIGXFSZ, oldHandler);
       },
       true},
      {"no file descriptor free",
       [&] {
         // Every descriptor below the lowest free one is in use: allow no more.
         const int lowest = dup(0);
         close(lowest);
         getrlimit(RLIMIT_NOFILE, &saved);
         rlimit none = saved;
         none.rlim_cur = static_cast<rlim_t>(lowest);
         setrlimit(RLIMIT_NOFILE, &none);
       },
       [&] { setrlimit(RLIMIT_NOFILE, &saved); }, false},
      {"a folder named like its journal", [&] { fs::create_directories(Db().string() + "-wal"); },
       [&] { fs::remove_all(Db().string() + "-wal"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Prefs::Open(dir.path()));
    Prefs::SetInt("UserData_money", 1500);
    Prefs::Close();
    const std::string before = testsupport::ReadFile(Db());
    Prefs::DeleteAll();  // closed: empties the memory only, as at a start
    log.Clear();

    c.block();
    const bool opened = Prefs::Open(dir.path());
    c.unblock();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "\"" + Db().string() + "\""));
    EXPECT_TRUE(log.Contains(LogType::Error, "in memory"));
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());
    EXPECT_TRUE(testsupport::ReadFile(Db()) == before) << "the file was changed";
    EXPECT_EQ(Prefs::GetInt("UserData_money", -1), c.readable ? 1500 : -1);
    // The run goes on in memory and writes nothing.
    Prefs::SetInt("UserData_money", 0);
    EXPECT_EQ(Prefs::GetInt("UserData_money", -1), 0);

    // The next run, with the obstacle gone, has the saved value back.
    log.Clear();
    ASSERT_TRUE(Prefs::Open(dir.path()));
    EXPECT_EQ(Prefs::GetInt("UserData_money"), 1500);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    Prefs::Close();
  }
}

// A write that fails (here: another process holds the write lock) is logged,
// the value is kept for this run, and setting it again writes it.
TEST_F(PrefsTest, FailedWriteIsLoggedAndWrittenAtTheNextSet) {
  ASSERT_TRUE(Prefs::Open(dir.path()));
  {
    RawDb other(Db());
    other.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('other', 0, 1)");
    Prefs::SetInt("blocked", 8);
    EXPECT_TRUE(log.Contains(LogType::Error, "\"blocked\""));
    EXPECT_TRUE(log.Contains(LogType::Error, Db().string()));
    EXPECT_EQ(Prefs::GetInt("blocked"), 8);
    other.Exec("ROLLBACK");
  }
  log.Clear();
  Prefs::SetInt("blocked", 8);
  EXPECT_EQ(log.Count(LogType::Error), 0);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(Prefs::GetInt("blocked"), 8);
}

}  // namespace
