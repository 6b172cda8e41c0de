#include "progress/gener_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/card_data.h"
#include "engine/context.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"

using Ids = std::vector<int32_t>;

// Five generals; the card file flags the ones listed.
static std::vector<GeneralRow> Roster(const Ids& flagged) {
  std::vector<GeneralRow> generals;
  for (int32_t id = 1001; id <= 1005; ++id) {
    const bool flag = std::find(flagged.begin(), flagged.end(), id) != flagged.end();
    generals.push_back({101, 201, flag ? "1" : "0"});
  }
  return generals;
}

static ContextServices SaveFileServices(const TempDir& dir) {
  ContextServices s;
  s.dataRoot = dir.path();
  Log log;
  log.SetSink(&Log::SilentSink);
  s.store = OpenSqliteStore(dir / "save.db", log);
  return s;
}

// One run of the game over a save file: the start reads both tables, then splits the roster.
struct GameRun {
  GameRun(const TempDir& dir, const Ids& flagged) : context(SaveFileServices(dir)) {
    LoadCardTables(dir, {}, Roster(flagged));
    roster.InitAdd();
  }
  Context context;
  ContextScope scope{context};
  GenerData& roster = GenerData::GetInstance();
};

TEST(GenerDataTest, TheFirstRunUnlocksTheFlaggedGeneralsFirst) {
  TempDir dir;
  GameRun run(dir, {1001, 1003});
  EXPECT_EQ(run.roster.GetUnlockList(), (Ids{1001, 1003}));
  EXPECT_EQ(run.roster.GetLockList(), (Ids{1002, 1004, 1005}));
  Store& store = run.context.store();
  EXPECT_EQ(store.GetInt("generunlock1001"), 1);
  EXPECT_EQ(store.GetInt("generunlock1003"), 1);
  EXPECT_EQ(store.GetInt("GenerInit"), 1);
  EXPECT_EQ(run.roster.GetGenerUnlock(1003), 1);
  EXPECT_EQ(run.roster.GetGenerUnlock(1002), 0);
}

TEST(GenerDataTest, LaterRunsSplitTheRosterByTheStoredFlagsAlone) {
  TempDir dir;
  { GameRun first(dir, {1001, 1003}); }
  // The designer has changed the flags since; the player's roster stays as it was.
  GameRun next(dir, {1002, 1005});
  EXPECT_EQ(next.roster.GetUnlockList(), (Ids{1001, 1003}));
  EXPECT_EQ(next.roster.GetLockList(), (Ids{1002, 1004, 1005}));
  EXPECT_FALSE(next.context.store().HasKey("generunlock1002"));
}

TEST(GenerDataTest, AGeneralUnlockedInPlayMovesToTheEndAtOnce) {
  TempDir dir;
  {
    GameRun run(dir, {1001, 1003});
    run.roster.SetGenerUnlock(1004, 1);
    run.roster.SetGenerUnlock(1002, 1);
    run.roster.SetGenerUnlock(1004, 1);
    EXPECT_EQ(run.roster.GetUnlockList(), (Ids{1001, 1003, 1004, 1002}));
    EXPECT_EQ(run.roster.GetLockList(), (Ids{1005}));
    run.roster.SetGenerUnlock(1005, 0);
    EXPECT_EQ(run.roster.GetLockList(), (Ids{1005}));
  }
  // Stored at once: the next run finds them in file order.
  GameRun next(dir, {});
  EXPECT_EQ(next.roster.GetUnlockList(), (Ids{1001, 1002, 1003, 1004}));
  EXPECT_EQ(next.roster.GetLockList(), (Ids{1005}));
}

TEST(GenerDataTest, AFirstRunAlsoKeepsGeneralsUnlockedBeforeIt) {
  TempDir dir;
  {
    Log log;
    log.SetSink(&Log::SilentSink);
    OpenSqliteStore(dir / "save.db", log)->SetInt("generunlock1002", 1);
  }
  GameRun run(dir, {1004});
  EXPECT_EQ(run.roster.GetUnlockList(), (Ids{1004, 1002}));
  EXPECT_EQ(run.roster.GetLockList(), (Ids{1001, 1003, 1005}));
}

// A save whose flags the game cannot have written: every general locked, or values besides 0
// and 1. The first-run generals come back, so the draft always has generals to deal.
TEST(GenerDataTest, ADamagedRosterGetsTheFirstRunGeneralsBack) {
  TempDir dir;
  { GameRun first(dir, {1001, 1003}); }
  {
    Log log;
    log.SetSink(&Log::SilentSink);
    auto store = OpenSqliteStore(dir / "save.db", log);
    for (int32_t id = 1001; id <= 1005; ++id) store->SetInt("generunlock" + std::to_string(id), 0);
    store->SetInt("generunlock1004", -7);
  }
  GameRun locked(dir, {1001, 1003});
  EXPECT_EQ(locked.roster.GetUnlockList(), (Ids{1001, 1003}));
  EXPECT_EQ(locked.roster.GetLockList(), (Ids{1002, 1004, 1005}));
  EXPECT_EQ(locked.context.store().GetInt("generunlock1004"), 0);
  EXPECT_EQ(locked.context.log().Recent().size(), 3u) << "one line for -7 and one per general unlocked again";

  locked.context.store().SetInt("generunlock1005", 5);
  GameRun later(dir, {});
  EXPECT_EQ(later.roster.GetUnlockList(), (Ids{1001, 1003, 1005}));
  EXPECT_EQ(later.context.store().GetInt("generunlock1005"), 1);
}
