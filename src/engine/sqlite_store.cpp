#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "engine/store.h"

// Marks a database as our save file, so a stranger's database is never written into.
static constexpr int32_t kApplicationId = 0x53475444;  // "SGTD"

// The one table of a save; SQLite keeps it in its schema as "CREATE TABLE " followed by this.
static constexpr const char* kTableLayout =
    "entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'text')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// Owns one connection.
class Connection {
 public:
  explicit Connection(sqlite3* db) : db_(db) {}
  ~Connection() { sqlite3_close_v2(db_); }
  Connection(Connection&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  Connection& operator=(Connection&&) = delete;
  sqlite3* get() const { return db_; }
  std::string Error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

 private:
  sqlite3* db_;
};

// One prepared statement, reset after every use so it never holds a read lock between calls.
class Statement {
 public:
  // Check Valid() afterwards; the connection holds the error.
  Statement(sqlite3* db, const char* sql) {
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept {
    std::swap(stmt_, other.stmt_);
    return *this;
  }
  bool Valid() const { return stmt_ != nullptr; }

  void BindText(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindInt(int index, int32_t value) { sqlite3_bind_int(stmt_, index, value); }
  int Step() { return sqlite3_step(stmt_); }
  // Nothing when the column does not hold an integer; a wider one is cut to the int32 bounds.
  std::optional<int32_t> ColumnInt(int column) const {
    if (sqlite3_column_type(stmt_, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(stmt_, column);
    constexpr sqlite3_int64 kLow = std::numeric_limits<int32_t>::min();
    constexpr sqlite3_int64 kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < kLow ? kLow : value > kHigh ? kHigh : value);
  }
  std::string ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Why a file could not be used. A transient failure (the disk, permissions, a lock) may pass; an
// unusable file is there but is no store of ours, or one in a format this SQLite cannot use; a
// read-only one is ours and readable but takes no writes.
struct OpenFailure {
  enum class Kind { Transient, Unusable, ReadOnly };
  Kind kind = Kind::Transient;
  std::string reason;
};

// Whether SQLite can still allocate: a database in memory takes a megabyte.
static bool MemoryAtHand() {
  sqlite3* db = nullptr;
  const bool works = sqlite3_open(":memory:", &db) == SQLITE_OK &&
                     sqlite3_exec(db, "SELECT length(zeroblob(1048576))", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return works;
}

// A plain SQLITE_ERROR while reading a file's header and schema means its content: an
// unsupported format, a malformed schema. So do SQLITE_TOOBIG and, while memory is at hand,
// SQLITE_NOMEM: SQLite answers so for a damaged record that claims more bytes than it may hold.
static OpenFailure::Kind KindOf(int rc) {
  const int primary = rc & 0xff;
  const bool content = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
                       primary == SQLITE_TOOBIG || (primary == SQLITE_NOMEM && MemoryAtHand());
  return content ? OpenFailure::Kind::Unusable : OpenFailure::Kind::Transient;
}

static OpenFailure Fail(int rc, const Connection& db) { return {KindOf(rc), db.Error()}; }
static OpenFailure Unusable(std::string reason) { return {OpenFailure::Kind::Unusable, std::move(reason)}; }

// Runs `sql` and gives its single text or integer answer as text (empty when it has no row).
static std::optional<OpenFailure> QueryOne(const Connection& db, const char* sql, std::string& answer) {
  Statement stmt(db.get(), sql);
  if (!stmt.Valid()) return Fail(sqlite3_errcode(db.get()), db);
  const int rc = stmt.Step();
  if (rc == SQLITE_ROW) {
    answer = stmt.ColumnText(0);
    return std::nullopt;
  }
  if (rc == SQLITE_DONE) {
    answer.clear();
    return std::nullopt;
  }
  return Fail(rc, db);
}

static std::optional<OpenFailure> Exec(const Connection& db, const char* sql) {
  const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, db);
  return std::nullopt;
}

// The statements the store runs; preparing them also proves the table has our layout.
struct Statements {
  Statement get, has, put;
};

static std::optional<Statements> Prepare(const Connection& db) {
  Statement get(db.get(), "SELECT value FROM entries WHERE key = ?1 AND kind = ?2");
  if (!get.Valid()) return std::nullopt;
  Statement has(db.get(), "SELECT 1 FROM entries WHERE key = ?1");
  if (!has.Valid()) return std::nullopt;
  Statement put(db.get(),
                "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"
                " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  if (!put.Valid()) return std::nullopt;
  return Statements{std::move(get), std::move(has), std::move(put)};
}

class SqliteStore final : public Store {
 public:
  SqliteStore(Connection db, Statements statements)
      : db_(std::move(db)),
        get_(std::move(statements.get)),
        has_(std::move(statements.has)),
        put_(std::move(statements.put)) {}

  std::optional<int32_t> FindInt(std::string_view key) const override {
    std::optional<int32_t> value;
    Read(key, "int", [&](const Statement& row) { value = row.ColumnInt(0); });
    return value;
  }
  std::string GetString(std::string_view key) const override {
    std::string value;
    Read(key, "text", [&](const Statement& row) { value = row.ColumnText(0); });
    return value;
  }
  bool HasKey(std::string_view key) const override {
    has_.BindText(1, key);
    const int rc = has_.Step();
    has_.Reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Throw("read", key);
    return rc == SQLITE_ROW;
  }
  void SetInt(std::string_view key, int32_t value) override {
    put_.BindText(1, key);
    put_.BindText(2, "int");
    put_.BindInt(3, value);
    Write(key);
  }
  void SetString(std::string_view key, std::string_view value) override {
    put_.BindText(1, key);
    put_.BindText(2, "text");
    put_.BindText(3, value);
    Write(key);
  }

  StoreContents Contents() const override {
    Statement all(db_.get(), "SELECT key, kind, value FROM entries");
    if (!all.Valid()) Throw("read", "*");
    StoreContents contents;
    int rc = SQLITE_ROW;
    while ((rc = all.Step()) == SQLITE_ROW) {
      std::string key = all.ColumnText(0);
      if (all.ColumnText(1) == "int") {
        if (auto value = all.ColumnInt(2)) contents.ints.emplace(std::move(key), *value);
      } else {
        contents.strings.emplace(std::move(key), all.ColumnText(2));
      }
    }
    if (rc != SQLITE_DONE) Throw("read", "*");
    return contents;
  }

  void SetRecoveryNotice(std::string notice) { recoveryNotice_ = std::move(notice); }

  // Copies every entry of the store at `file` into this one, as one transaction.
  void CopyEntriesFrom(const std::filesystem::path& file) {
    Statement attach(db_.get(), "ATTACH DATABASE ?1 AS old");
    if (attach.Valid()) attach.BindText(1, file.string());
    if (!attach.Valid() || attach.Step() != SQLITE_DONE)
      throw std::runtime_error("cannot read the save file " + file.string() + ": " + db_.Error());
    try {
      Transaction([this] { Run("INSERT OR REPLACE INTO main.entries SELECT key, kind, value FROM old.entries"); });
    } catch (...) {
      Run("DETACH DATABASE old");
      throw;
    }
    Run("DETACH DATABASE old");
  }

 protected:
  // The outermost transaction takes the write lock at once, so a read inside it can never be
  // overtaken by another connection's write before its own write.
  void Begin() override {
    Run(depth_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT inner");
    ++depth_;
  }
  void Commit() override {
    Run(depth_ == 1 ? "COMMIT" : "RELEASE inner");
    --depth_;
  }
  void Rollback() override {
    --depth_;
    if (depth_ > 0) return Run("ROLLBACK TO inner; RELEASE inner");
    // A failed COMMIT may have ended the transaction already.
    if (!sqlite3_get_autocommit(db_.get())) Run("ROLLBACK");
  }

 private:
  void Run(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("save file: cannot run ") + sql + ": " + db_.Error());
  }

  template <class OnRow>
  void Read(std::string_view key, std::string_view kind, OnRow onRow) const {
    get_.BindText(1, key);
    get_.BindText(2, kind);
    const int rc = get_.Step();
    if (rc == SQLITE_ROW) onRow(get_);
    get_.Reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Throw("read", key);
  }
  // Each statement outside a transaction commits on its own; with synchronous=FULL the commit
  // is on disk before Step returns (or before the outermost transaction's COMMIT does).
  void Write(std::string_view key) {
    const int rc = put_.Step();
    put_.Reset();
    if (rc != SQLITE_DONE) Throw("write", key);
  }
  [[noreturn]] void Throw(const char* what, std::string_view key) const {
    throw std::runtime_error("save file: cannot " + std::string(what) + " key \"" + std::string(key) +
                             "\": " + db_.Error());
  }

  Connection db_;  // declared first so it closes after the statements are finalized
  int depth_ = 0;  // open transactions
  mutable Statement get_;
  mutable Statement has_;
  Statement put_;
};

// A store is ours when it carries our id, or is an empty database we may claim.
static std::optional<OpenFailure> CheckOwnership(const Connection& db, bool& fresh) {
  std::string appId, tables, check;
  if (auto failure = QueryOne(db, "PRAGMA application_id", appId)) return failure;
  if (auto failure = QueryOne(db, "SELECT count(*) FROM sqlite_master", tables)) return failure;
  fresh = appId == "0" && tables == "0";
  if (!fresh && appId != std::to_string(kApplicationId)) return Unusable("it is another program's database");
  if (fresh) return std::nullopt;
  if (auto failure = QueryOne(db, "PRAGMA quick_check", check)) return failure;
  if (check != "ok") return Unusable("integrity check failed: " + check);
  return std::nullopt;
}

// Our table as we make it and nothing besides: a damaged schema (a changed check, an object of
// its own) could otherwise refuse the game's writes in the middle of play.
static std::optional<OpenFailure> CheckLayout(const Connection& db) {
  std::string objects, layout;
  if (auto failure = QueryOne(db, "SELECT count(*) FROM sqlite_master", objects)) return failure;
  if (auto failure = QueryOne(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'entries'", layout))
    return failure;
  if (objects != "1" || layout != std::string("CREATE TABLE ") + kTableLayout)
    return Unusable("its schema is not the save's own");
  return std::nullopt;
}

// WAL keeps a reader from blocking the game's writes; synchronous=FULL syncs each commit.
static std::optional<OpenFailure> Configure(const Connection& db, const char* synchronous) {
  if (auto failure = Exec(db, (std::string("PRAGMA synchronous=") + synchronous).c_str())) return failure;
  std::string mode;
  return QueryOne(db, "PRAGMA journal_mode=WAL", mode);
}

static std::optional<OpenFailure> CreateTable(const Connection& db) {
  const std::string create = std::string("BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS ") + kTableLayout +
                             "; PRAGMA application_id=" + std::to_string(kApplicationId) + "; COMMIT";
  return Exec(db, create.c_str());
}

// Puts the database file's bytes on disk.
static std::optional<OpenFailure> SyncDatabaseFile(const Connection& db) {
  sqlite3_file* file = nullptr;
  int rc = sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
  if (rc == SQLITE_OK && file && file->pMethods) rc = file->pMethods->xSync(file, SQLITE_SYNC_FULL);
  if (rc != SQLITE_OK) return OpenFailure{OpenFailure::Kind::Transient, "cannot sync the new file to disk"};
  return std::nullopt;
}

// A fresh file is set up without the syncs of each step (the switch to WAL alone takes four): it
// holds nothing yet that a crash could lose, and a crash half-way leaves a file that the next
// launch claims afresh or moves aside. The database file is synced once at the end; the setup's
// part in the write-ahead log becomes durable with the first commit, as every commit does.
static std::optional<OpenFailure> SetUpFresh(const Connection& db) {
  if (auto failure = Configure(db, "OFF")) return failure;
  if (auto failure = CreateTable(db)) return failure;
  if (auto failure = Exec(db, "PRAGMA synchronous=FULL")) return failure;
  return SyncDatabaseFile(db);
}

// Nothing is written to an existing file before it has proved to be ours, so a file moved
// aside keeps its bytes.
static std::optional<OpenFailure> Ready(const Connection& db, std::optional<Statements>& statements) {
  bool fresh = false;
  if (auto failure = CheckOwnership(db, fresh)) return failure;
  // The header has been read by now, so a file that only SQLite's read path accepts shows here;
  // an empty one holds no progress to carry over.
  const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
  if (readOnly && fresh) return Unusable("it is an empty database that takes no writes");
  if (fresh) {
    if (auto failure = SetUpFresh(db)) return failure;
  } else if (auto failure = CheckLayout(db)) {
    return failure;
  }
  statements = Prepare(db);
  if (!statements) return Unusable("its table cannot be used: " + db.Error());
  if (readOnly)
    return OpenFailure{OpenFailure::Kind::ReadOnly, "it can be read but not written (file permissions or its header)"};
  return fresh ? std::nullopt : Configure(db, "FULL");
}

static std::unique_ptr<SqliteStore> TryOpen(const std::filesystem::path& file, OpenFailure& failure) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    failure = Fail(rc, db);
    return nullptr;
  }
  sqlite3_busy_timeout(db.get(), 2000);
  std::optional<Statements> statements;
  if (auto problem = Ready(db, statements)) {
    failure = *problem;
    return nullptr;
  }
  return std::make_unique<SqliteStore>(std::move(db), std::move(*statements));
}

static std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

static bool Taken(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

static std::filesystem::path Sibling(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Moves the file (and its write-ahead log, which belongs to it) to a name no earlier move used.
static std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const std::string base = ".broken-" + TimeStamp();
  std::filesystem::path aside = Sibling(file, base);
  for (int n = 2; Taken(aside) || Taken(Sibling(aside, "-wal")); ++n)
    aside = Sibling(file, base + "-" + std::to_string(n));
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) throw std::runtime_error("cannot move the broken save file " + file.string() + " aside: " + ec.message());
  if (Taken(Sibling(file, "-wal"))) std::filesystem::rename(Sibling(file, "-wal"), Sibling(aside, "-wal"), ec);
  std::filesystem::remove(Sibling(file, "-shm"), ec);
  return aside;
}

// A file of no bytes is no store, unless its write-ahead log still holds what was written.
static bool IsEmptyFile(const std::filesystem::path& file) {
  std::error_code ec;
  const bool empty = std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0;
  if (!empty || ec) return false;
  const auto wal = Sibling(file, "-wal");
  return !std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0;
}

// What could not be used of the save file `file`, or nothing when it opens as it is.
static std::unique_ptr<SqliteStore> OpenAsItIs(const std::filesystem::path& file, OpenFailure& failure) {
  if (IsEmptyFile(file)) {
    failure = Unusable("it is empty (0 bytes)");
    return nullptr;
  }
  return TryOpen(file, failure);
}

// The progress of a save that cannot be written is carried into the fresh one.
static std::string CarryOver(SqliteStore& store, const std::filesystem::path& aside, Log& log) {
  try {
    store.CopyEntriesFrom(aside);
    return "存档无法写入，已另存为 " + aside.string() + "，进度已转入新存档";
  } catch (const std::exception& e) {
    log.Error(std::string("could not carry the progress over: ") + e.what());
    return "存档无法写入，已另存为 " + aside.string() + "，已重新开始";
  }
}

std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file, Log& log) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) throw std::runtime_error("cannot create the folder of the save file " + file.string() + ": " + ec.message());

  OpenFailure failure;
  if (auto store = OpenAsItIs(file, failure)) return store;
  if (failure.kind == OpenFailure::Kind::Transient)
    throw std::runtime_error("cannot open the save file " + file.string() + ": " + failure.reason);

  const bool readOnly = failure.kind == OpenFailure::Kind::ReadOnly;
  const std::filesystem::path aside = MoveAside(file);
  log.Error("save file " + file.string() + " cannot be used (" + failure.reason + "); moved it to " + aside.string() +
            " and started a fresh one");
  auto store = TryOpen(file, failure);
  if (!store) throw std::runtime_error("cannot start a fresh save file " + file.string() + ": " + failure.reason);
  store->SetRecoveryNotice(readOnly ? CarryOver(*store, aside, log)
                                    : "存档损坏，已另存为 " + aside.string() + "，已重新开始");
  return store;
}
