#include "engine/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>

#include "engine/log.h"
#include "support/temp_dir.h"

// Each backend makes its store the way the game does; the SQLite one in a temp folder.
struct MemoryBackend {
  std::unique_ptr<Store> Open() { return std::make_unique<MemoryStore>(); }
};

struct SqliteBackend {
  TempDir dir;
  Log log;
  std::unique_ptr<Store> Open() { return OpenSqliteStore(dir / "save.db", log); }
};

template <class Backend>
class StoreContract : public ::testing::Test {
 protected:
  // Must stay above store: the initialiser below uses it, and members go in reverse order, so the
  // store closes before the backend's folder and log are gone.
  Backend backend;
  std::unique_ptr<Store> store = backend.Open();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreContract, Backends);

TYPED_TEST(StoreContract, AbsentKeysReadDefaults) {
  // this-> is needed in a typed test, because the fixture is a dependent base class and its
  // members are not looked up by bare name.
  EXPECT_EQ(this->store->GetInt("goldnum"), 0);
  EXPECT_EQ(this->store->GetString("PowerTime"), "");
  EXPECT_FALSE(this->store->HasKey("goldnum"));
  EXPECT_EQ(this->store->RecoveryNotice(), "");
}

TYPED_TEST(StoreContract, LastWriteWinsAndKeepsEveryValueExactly) {
  Store& s = *this->store;
  s.SetInt("goldnum", 5);
  s.SetInt("goldnum", INT32_MIN);
  s.SetInt("PowerNum", INT32_MAX);
  s.SetString("PowerTime", "2026/01/01 00:00:00");
  // The length is given because the text holds a zero byte: three characters of 3 bytes, the zero,
  // a comma, a quote and x make 13, and the 14th is the literal's own closing zero, which must
  // come back as well.
  s.SetString("PowerTime", std::string("诸葛亮\0,\"x", 14));
  s.SetString("", "");
  EXPECT_EQ(s.GetInt("goldnum"), INT32_MIN);
  EXPECT_EQ(s.GetInt("PowerNum"), INT32_MAX);
  EXPECT_EQ(s.GetString("PowerTime"), std::string("诸葛亮\0,\"x", 14));
  EXPECT_TRUE(s.HasKey(""));
  EXPECT_EQ(s.GetString(""), "");
}

TYPED_TEST(StoreContract, IntAndStringUnderOneKeyReplaceEachOther) {
  Store& s = *this->store;
  s.SetString("setting0", "on");
  s.SetInt("setting0", 1);
  // The key now holds an integer, so reading it as text gives the default, not the old text or the
  // number as digits.
  EXPECT_EQ(s.GetString("setting0"), "");
  EXPECT_EQ(s.GetInt("setting0"), 1);
  s.SetString("setting0", "off");
  EXPECT_EQ(s.GetInt("setting0"), 0);
  EXPECT_EQ(s.GetString("setting0"), "off");
  EXPECT_TRUE(s.HasKey("setting0"));
}

// A replay starts its copy of the save from the contents: the copy reads as the store does.
TYPED_TEST(StoreContract, ItsContentsMakeACopyThatReadsTheSame) {
  Store& s = *this->store;
  s.SetInt("goldnum", -3);
  s.SetString("PowerTime", std::string("诸葛亮\0x", 11));
  s.SetString("setting0", "on");
  s.SetInt("setting0", 1);
  const StoreContents contents = s.Contents();
  EXPECT_EQ(contents.ints, (std::map<std::string, int32_t, std::less<>>{{"goldnum", -3}, {"setting0", 1}}));
  EXPECT_EQ(contents.strings,
            (std::map<std::string, std::string, std::less<>>{{"PowerTime", std::string("诸葛亮\0x", 11)}}));
  const MemoryStore copy(contents, "moved aside");
  EXPECT_EQ(copy.Contents(), contents);
  EXPECT_EQ(copy.GetString("PowerTime"), s.GetString("PowerTime"));
  EXPECT_EQ(copy.RecoveryNotice(), "moved aside");
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  SqliteStoreTest() { log.SetSink(&Log::SilentSink); }
  std::unique_ptr<Store> Open() { return OpenSqliteStore(file, log); }

  // The save files moved aside, without their -wal and -shm companions.
  std::vector<std::filesystem::path> MovedAside() const {
    std::vector<std::filesystem::path> moved;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
      const std::string name = entry.path().filename().string();
      // An ends-with test. The length check comes first since size() - 4 would wrap round for
      // shorter names.
      const bool companion =
          name.size() > 4 && (name.rfind("-wal") == name.size() - 4 || name.rfind("-shm") == name.size() - 4);
      if (name.rfind("save.db.broken-", 0) == 0 && !companion) moved.push_back(entry.path());
    }
    return moved;
  }

  // Runs `writes` on the save file in a child process that kills itself with SIGKILL at the end,
  // closing nothing.
  void InKilledChild(const std::function<void(Store&)>& writes) {
    // The child opens its own connection after the fork, because a SQLite connection must not be
    // carried across one; the callers keep no store open at this point.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      Log childLog;
      childLog.SetSink(&Log::SilentSink);
      auto store = OpenSqliteStore(file, childLog);
      writes(*store);
      raise(SIGKILL);
      // Reached only if the signal failed to end the child; _exit leaves without running the rest
      // of the test program or its cleanup a second time.
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that died of something else, such as an exception, would otherwise pass for a killed
    // one.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }

  TempDir dir;
  // The folders do not exist at first, so a plain Open must create them too.
  std::filesystem::path file = dir / "nested" / "folder" / "save.db";
  Log log;
};

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
  {
    auto store = Open();
    store->SetInt("levelInfo", 4);
    store->SetString("PowerTime", "2026/03/04 05:06:07");
    store->SetString("nowlevel", "dropped");
    store->SetInt("nowlevel", 3);
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("levelInfo"), 4);
  EXPECT_EQ(store->GetString("PowerTime"), "2026/03/04 05:06:07");
  EXPECT_EQ(store->GetInt("nowlevel"), 3);
  EXPECT_EQ(store->GetString("nowlevel"), "");
  EXPECT_EQ(store->RecoveryNotice(), "");
  EXPECT_TRUE(log.Recent().empty());
}

// Every write is on disk when it returns: a second connection sees it at once, and so does a
// process that opens the file after the writer was killed without closing anything.
TEST_F(SqliteStoreTest, AWriteIsVisibleToASecondConnectionAtOnce) {
  auto writer = Open();
  auto reader = Open();
  writer->SetInt("goldnum", 120);
  EXPECT_EQ(reader->GetInt("goldnum"), 120);
  reader->SetString("PowerTime", "later");
  EXPECT_EQ(writer->GetString("PowerTime"), "later");
}

TEST_F(SqliteStoreTest, AWriteSurvivesTheWriterBeingKilled) {
  // The temporary store closes at the end of the statement, so 1 is an older saved value and no
  // connection is open when the child is forked.
  Open()->SetInt("goldnum", 1);
  InKilledChild([](Store& store) {
    store.SetInt("goldnum", 77);
    store.SetString("PowerTime", "just before the end");
  });
  auto store = Open();
  EXPECT_EQ(store->GetInt("goldnum"), 77);
  EXPECT_EQ(store->GetString("PowerTime"), "just before the end");
  EXPECT_EQ(store->RecoveryNotice(), "");
}

// Bytes of a few kinds of file that are not a store of ours.
static std::string Garbage(const std::filesystem::path&) { return "this is not a database\n\x01\x02\xff"; }

// A store of ours big enough to span many pages.
static std::string FullStore(const std::filesystem::path& scratch) {
  {
    Log log;
    auto store = OpenSqliteStore(scratch, log);
    for (int i = 0; i < 300; ++i) store->SetString("generunlock" + std::to_string(i), std::string(200, 'x'));
  }
  // Read after the block has closed the store, when its writes are in the main file and not in a
  // companion.
  return ReadBytes(scratch);
}

static std::string TruncatedStore(const std::filesystem::path& scratch) {
  const std::string bytes = FullStore(scratch);
  // The extra 100 bytes put the cut inside a page instead of on a page boundary.
  return bytes.substr(0, bytes.size() / 2 + 100);
}

// The first page is intact, so only a check of the whole file finds the damage.
static std::string DamagedPage(const std::filesystem::path& scratch) {
  std::string bytes = FullStore(scratch);
  std::fill(bytes.begin() + bytes.size() / 2, bytes.begin() + bytes.size() / 2 + 64, '\xff');
  return bytes;
}

// The header names a schema format newer than this SQLite reads.
static std::string NewerSchemaFormat(const std::filesystem::path& scratch) {
  std::string bytes = FullStore(scratch);
  // The last byte of the four-byte big-endian number at offset 44; SQLite knows formats 1 to 4.
  bytes[47] = 5;
  return bytes;
}

// SQLite itself would take a file of no bytes for a new database; the store must treat an existing
// one as damaged.
static std::string Empty(const std::filesystem::path&) { return ""; }

// Opens the file if it is there and creates it if not, so it serves both for new databases and for
// changing a store just made.
static std::string DatabaseWith(const std::filesystem::path& scratch, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(scratch.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(scratch);
}

// Ours, with its table dropped by hand.
static std::string DroppedTable(const std::filesystem::path& scratch) {
  FullStore(scratch);
  return DatabaseWith(scratch, "DROP TABLE entries");
}

static std::string ForeignDatabase(const std::filesystem::path& scratch) {
  return DatabaseWith(scratch, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
}

// Carries our id but not our table, as an older or damaged layout would.
static std::string OurIdOtherTable(const std::filesystem::path& scratch) {
  return DatabaseWith(scratch, "PRAGMA application_id = 1397183556; CREATE TABLE entries (key TEXT PRIMARY KEY)");
}

// A store of ours holding a single number.
static void OneNumberStore(const std::filesystem::path& scratch) {
  Log log;
  OpenSqliteStore(scratch, log)->SetInt("goldnum", 5);
}

// Ours, holding only numbers, its schema damaged so that the table's check refuses text: every row
// still passes, but the game's first text write would fail.
static std::string DamagedCheck(const std::filesystem::path& scratch) {
  OneNumberStore(scratch);
  return DatabaseWith(scratch,
                      "PRAGMA writable_schema = ON;"
                      "UPDATE sqlite_master SET sql = replace(sql, '''text''', '''t3xt''') WHERE name = 'entries'");
}

// Ours in 512-byte pages, the schema's record claiming a size no memory holds, which SQLite
// answers with "out of memory" every time.
static std::string SchemaRecordTooLarge(const std::filesystem::path& scratch) {
  OneNumberStore(scratch);
  std::string bytes = DatabaseWith(scratch, "PRAGMA journal_mode = DELETE; PRAGMA page_size = 512; VACUUM");
  const size_t record = bytes.find("tableentriesentries");
  return bytes.replace(record - 9, 9, 9, '\xff');
}

// A save in 512-byte pages whose schema record claims a size past SQLite's limit: "string or
// blob too big", every time (found by the save fuzzer).
static std::string SchemaRecordPastTheLimit(const std::filesystem::path&) {
  return ReadBytes(SANGUO_FIXTURES_DIR "/saves/record_too_big.db");
}

// Ours, with an object of its own in the schema that refuses every write.
static std::string TriggerRefusingWrites(const std::filesystem::path& scratch) {
  FullStore(scratch);
  return DatabaseWith(scratch, "CREATE TRIGGER no_writes BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'no'); END");
}

// An empty database whose header (byte 18, the version needed to write) lets SQLite only read it.
static std::string EmptyTakingNoWrites(const std::filesystem::path& scratch) {
  std::string bytes = DatabaseWith(scratch, "PRAGMA user_version = 1");
  bytes[18] = 3;
  return bytes;
}

// The first 114 bytes of an empty database whose header lets SQLite only read it, and nothing of
// its first page after them (found by the save fuzzer).
static std::string HeaderOnlyTakingNoWrites(const std::filesystem::path&) {
  return ReadBytes(SANGUO_FIXTURES_DIR "/saves/header_taking_no_writes.db");
}

struct BrokenCase {
  const char* name;
  std::function<std::string(const std::filesystem::path&)> make;
  friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

class BrokenSaveFile : public SqliteStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSaveFile, IsMovedAsideWithItsBytesAndAFreshStoreStarts) {
  // Built under another name and then written to the save path as plain bytes, so no companion
  // files come along.
  const std::string bytes = GetParam().make(dir / "scratch.db");
  dir.Write(file.lexically_relative(dir.path()), bytes);

  auto store = Open();
  const auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), bytes);

  ASSERT_EQ(log.Recent().size(), 1u);
  EXPECT_NE(log.Recent()[0].find(file.string()), std::string::npos) << log.Recent()[0];
  EXPECT_NE(log.Recent()[0].find(moved[0].string()), std::string::npos) << log.Recent()[0];
  EXPECT_EQ(store->RecoveryNotice().rfind("存档损坏", 0), 0u) << store->RecoveryNotice();
  EXPECT_NE(store->RecoveryNotice().find(moved[0].string()), std::string::npos);

  EXPECT_EQ(store->GetInt("generunlock1"), 0);
  store->SetInt("goldnum", 30);
  // Closed explicitly, since store = Open() alone would open the new connection before closing the
  // old one.
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("goldnum"), 30);
  EXPECT_EQ(store->RecoveryNotice(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenSaveFile,
                         ::testing::Values(BrokenCase{"Garbage", Garbage}, BrokenCase{"Truncated", TruncatedStore},
                                           BrokenCase{"DamagedPage", DamagedPage},
                                           BrokenCase{"Foreign", ForeignDatabase},
                                           BrokenCase{"OurIdOtherTable", OurIdOtherTable},
                                           BrokenCase{"NewerSchemaFormat", NewerSchemaFormat},
                                           BrokenCase{"Empty", Empty}, BrokenCase{"DroppedTable", DroppedTable},
                                           BrokenCase{"EmptyTakingNoWrites", EmptyTakingNoWrites},
                                           BrokenCase{"HeaderOnlyTakingNoWrites", HeaderOnlyTakingNoWrites},
                                           BrokenCase{"DamagedCheck", DamagedCheck},
                                           BrokenCase{"TriggerRefusingWrites", TriggerRefusingWrites},
                                           BrokenCase{"SchemaRecordTooLarge", SchemaRecordTooLarge},
                                           BrokenCase{"SchemaRecordPastTheLimit", SchemaRecordPastTheLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, ASecondCorruptionKeepsTheFirstMovedFile) {
  const std::string rel = file.lexically_relative(dir.path()).string();
  dir.Write(rel, "first garbage");
  // Opening moves the bad file and leaves a valid store in its place, closed again at the end of
  // the statement; the next Write spoils that one.
  const std::string firstNotice = Open()->RecoveryNotice();
  dir.Write(rel, "second garbage");
  const std::string secondNotice = Open()->RecoveryNotice();
  EXPECT_NE(firstNotice, secondNotice);

  // A set, because directory order is unspecified.
  std::set<std::string> contents;
  for (const auto& moved : MovedAside()) contents.insert(ReadBytes(moved));
  EXPECT_EQ(contents, (std::set<std::string>{"first garbage", "second garbage"}));
}

// Byte 18 of the header is the format version needed to write; above 2, SQLite only reads.
TEST_F(SqliteStoreTest, AStoreThatTakesNoWritesIsMovedAsideAndCarriedOver) {
  {
    auto store = Open();
    store->SetInt("goldnum", 120);
    store->SetString("PowerTime", "2026/12/23 10:00:00");
  }
  std::string bytes = ReadBytes(file);
  bytes[18] = 3;
  dir.Write(file.lexically_relative(dir.path()), bytes);

  auto store = Open();
  // The old file could still be read, so its values are copied into the new store instead of being
  // lost.
  EXPECT_EQ(store->GetInt("goldnum"), 120);
  EXPECT_EQ(store->GetString("PowerTime"), "2026/12/23 10:00:00");
  store->SetInt("goldnum", 130);
  EXPECT_NE(store->RecoveryNotice().find("进度已转入新存档"), std::string::npos) << store->RecoveryNotice();
  ASSERT_EQ(log.Recent().size(), 1u);
  store.reset();
  EXPECT_EQ(Open()->GetInt("goldnum"), 130);
  const auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), bytes);
}

TEST_F(SqliteStoreTest, ThrowsWhenNoStoreCanBeMadeAndMovesNothing) {
  // A folder where the file should be: SQLite cannot open it, and the store must fail without
  // moving it away.
  std::filesystem::create_directories(file);
  try {
    Open();
    FAIL() << "opened a folder as a store";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TYPED_TEST(StoreContract, ATransactionLandsWhole) {
  Store& s = *this->store;
  s.Transaction([&] {
    s.SetInt("PowerNum", 40);
    s.Transaction([&] { s.SetString("PowerTime", "2026/12/23 10:00:00"); });
  });
  EXPECT_EQ(s.GetInt("PowerNum"), 40);
  EXPECT_EQ(s.GetString("PowerTime"), "2026/12/23 10:00:00");
}

TYPED_TEST(StoreContract, AThrowLeavesNoneOfTheTransactionsWrites) {
  Store& s = *this->store;
  s.SetInt("PowerNum", 50);
  EXPECT_THROW(s.Transaction([&] {
    s.SetInt("PowerNum", 40);
    // This inner transaction has already finished, yet the throw after it must take its write back
    // too.
    s.Transaction([&] { s.SetString("PowerTime", "2026/12/23 10:00:00"); });
    throw std::runtime_error("half-way");
  }),
               std::runtime_error);
  EXPECT_EQ(s.GetInt("PowerNum"), 50);
  EXPECT_FALSE(s.HasKey("PowerTime"));

  // An inner transaction that fails is undone alone when the outer one goes on.
  s.Transaction([&] {
    s.SetInt("goldnum", 10);
    try {
      s.Transaction([&] {
        s.SetInt("goldnum", 20);
        throw std::runtime_error("inner");
      });
    } catch (const std::runtime_error&) {
    }
  });
  // Back to the outer write of 10, neither 20 nor absent.
  EXPECT_EQ(s.GetInt("goldnum"), 10);
}

// Written by hand into the save file, as a player or another program might.
static void PutRaw(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Closed before the assertion, which returns on failure; the error text is a separate allocation
  // and stays readable.
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
}

TEST_F(SqliteStoreTest, WideIntegersAreCutToTheBoundsAndTextIsNoInteger) {
  // Makes the file and its entries table, then closes it before the raw insert.
  Open()->SetInt("seed", 1);
  PutRaw(file,
         "INSERT INTO entries VALUES ('goldnum', 'int', 8589934593), ('PowerNum', 'int', -8589934593),"
         " ('levelInfo', 'int', 'lots'), ('nowlevel', 'int', 2.5), ('setting0', 'text', '1')");
  auto store = Open();
  EXPECT_EQ(store->FindInt("goldnum"), INT32_MAX) << "not the low 32 bits (1)";
  EXPECT_EQ(store->FindInt("PowerNum"), INT32_MIN);
  // Marked int but stored as text, so there is no integer; a fraction is refused likewise, and the
  // text '1' is not parsed.
  EXPECT_EQ(store->FindInt("levelInfo"), std::nullopt);
  EXPECT_EQ(store->FindInt("nowlevel"), std::nullopt);
  EXPECT_EQ(store->FindInt("setting0"), std::nullopt);
  EXPECT_TRUE(store->HasKey("setting0"));
  EXPECT_EQ(store->GetInt("levelInfo"), 0);
}

// A kill inside a transaction: the next run finds every key of it as it was before.
TEST_F(SqliteStoreTest, AKillInsideATransactionLeavesTheOldValues) {
  {
    auto store = Open();
    store->SetInt("PowerNum", 50);
    store->SetString("PowerTime", "2026/12/23 09:00:00");
  }
  InKilledChild([](Store& store) {
    store.Transaction([&] {
      store.SetInt("PowerNum", 40);
      // The 40 is written but not committed, and the line after this never runs.
      raise(SIGKILL);
      store.SetString("PowerTime", "2026/12/23 10:00:00");
    });
  });
  auto store = Open();
  // Opening again has to drop the unfinished transaction, as SQLite does by itself for uncommitted
  // writes.
  EXPECT_EQ(store->GetInt("PowerNum"), 50);
  EXPECT_EQ(store->GetString("PowerTime"), "2026/12/23 09:00:00");
}
