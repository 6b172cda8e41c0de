/*
 * Damages one row of a save file with raw SQL, runs CheckSave over it and compares the row and the
 * log with what the case expects. SetUp makes the file through the game's own store, edits it
 * through a separate SQLite handle, then opens it again as the store of a context with a fixed
 * clock. The test body runs CheckSave twice, so it also proves that a repaired value is written
 * back and accepted the next time.
 */
#include "progress/save_check.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>

#include "engine/context.h"
#include "progress/money_data.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace {

// The repaired PowerTime values hang on this moment: a date far ahead becomes exactly this time,
// and an unreadable one becomes the same time a year earlier.
const DateTime kNow = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);

// A tampered value: the row as SQL puts it into the save file, and what the check leaves there.
struct Tamper {
  const char* name;
  const char* key;
  const char* kind;       // the row's kind column
  const char* value;      // an SQL literal
  std::string intAfter;   // the integer the key then holds ("" when the key is text)
  std::string textAfter;  // the text the key then holds
  bool logged;
  // GoogleTest finds this through argument-dependent lookup and prints the case name instead of
  // the raw bytes of the struct.
  friend void PrintTo(const Tamper& t, std::ostream* out) { *out << t.name; }
};

class SaveCheck : public ::testing::TestWithParam<Tamper> {
 protected:
  void SetUp() override {
    Log quiet;
    quiet.SetSink(&Log::SilentSink);
    // Opening the store once creates the file and the entries table that the INSERT below relies
    // on. The case that tampers with GenerInit replaces the row written here.
    OpenSqliteStore(file, quiet)->SetInt("GenerInit", 1);
    const Tamper& t = GetParam();
    // Kind and value are pasted in separately, so a row can claim to be an int and still hold
    // text. Text values need their own SQL quotes in the case table.
    const std::string sql =
        std::string("INSERT OR REPLACE INTO entries VALUES ('") + t.key + "', '" + t.kind + "', " + t.value + ")";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The raw handle is closed before the game's store opens the same file, so the two connections
    // do not overlap.
    sqlite3_close(db);

    ContextServices services = WithManualClock(clock, kNow);
    services.store = OpenSqliteStore(file, quiet);
    context = std::make_unique<Context>(std::move(services));
    scope = std::make_unique<ContextScope>(*context);
    // Only the output is silenced; Recent still keeps the lines that the test counts.
    context->log().SetSink(&Log::SilentSink);
  }

  // Members are destroyed from the bottom up: the scope, then the context with its open store, and
  // the directory last.
  TempDir dir;
  std::filesystem::path file = dir / "save.db";
  ManualClock* clock = nullptr;
  std::unique_ptr<Context> context;
  std::unique_ptr<ContextScope> scope;
};

}  // namespace

TEST_P(SaveCheck, BringsWhatTheGameCannotWriteBackIntoRangeWithALogLine) {
  const Tamper& t = GetParam();
  CheckSave();
  Store& store = context->store();
  if (!t.intAfter.empty()) {
    EXPECT_EQ(store.FindInt(t.key), std::stoi(t.intAfter));
  } else {
    EXPECT_EQ(store.GetString(t.key), t.textAfter);
  }
  const auto& lines = context->log().Recent();
  if (t.logged) {
    // Exactly one line: the tampered key is reported once, and the rest of the save gives no cause
    // for a message.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("\"") + t.key + "\""), std::string::npos) << lines[0];
  } else {
    // The streamed lines[0] is evaluated only when the expectation fails, so an empty list is not
    // indexed.
    EXPECT_TRUE(lines.empty()) << lines[0];
  }
  // Written back: a second check finds nothing more to say.
  context->log().ClearRecent();
  CheckSave();
  EXPECT_TRUE(context->log().Recent().empty());
}

// The gold of 8589934593 is 2^33 + 1, which cut to 32 bits would read as a harmless 1; expecting
// 999999999 proves that the limit is applied to the full value. Rows of the wrong kind are not
// converted: the text '1000' becomes 0, not 1000. The unlogged rows mark what must stay untouched,
// such as a stamina of 65, above the panel's cap of 50.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveCheck,
    ::testing::Values(Tamper{"GoldIn64Bits", "goldnum", "int", "8589934593", "999999999", "", true},
                      Tamper{"NegativeGold", "goldnum", "int", "-5", "0", "", true},
                      Tamper{"GoldAsTextInAnIntRow", "goldnum", "int", "'lots'", "0", "", true},
                      Tamper{"GoldAsATextRow", "goldnum", "text", "'1000'", "0", "", true},
                      Tamper{"GoldInRange", "goldnum", "int", "120", "120", "", false},
                      Tamper{"StaminaAtIntMin", "PowerNum", "int", "-2147483648", "0", "", true},
                      Tamper{"NegativeStamina", "PowerNum", "int", "-3", "0", "", true},
                      Tamper{"HugeStamina", "PowerNum", "int", "2147483647", "99999", "", true},
                      Tamper{"StaminaAboveTheCapFromRewards", "PowerNum", "int", "65", "65", "", false},
                      Tamper{"PowerTimeInYear9999", "PowerTime", "text", "'9999/01/01 00:00:00'", "",
                             "2026/12/23 10:00:00", true},
                      Tamper{"PowerTimeMalformed", "PowerTime", "text", "'tomorrow'", "", "2025/12/23 10:00:00", true},
                      Tamper{"PowerTimeAsANumber", "PowerTime", "int", "5", "", "2025/12/23 10:00:00", true},
                      Tamper{"PowerTimeAnHourAheadFromAClockSetBack", "PowerTime", "text", "'2026/12/23 11:00:00'", "",
                             "2026/12/23 11:00:00", false},
                      Tamper{"LevelInfo999", "levelInfo", "int", "999", "11", "", true},
                      Tamper{"LevelInfoNegative", "levelInfo", "int", "-3", "1", "", true},
                      Tamper{"EveryLevelCleared", "levelInfo", "int", "11", "11", "", false},
                      Tamper{"GenerInitOther", "GenerInit", "int", "7", "1", "", true},
                      Tamper{"SettingAsText", "setting0", "text", "'off'", "0", "", true}),
    [](const auto& info) { return std::string(info.param.name); });
