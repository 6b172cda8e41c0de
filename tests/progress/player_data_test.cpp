/*
 * Checks that player progress and settings go through the current context's store under fixed
 * keys, and that an empty store reads as level 1. The fixture hands a recording store to its
 * context and keeps a raw pointer to it, so a test can change stored values behind PlayerData's
 * back or inspect the writes it caused. The last test makes its own contexts to show that progress
 * does not leak between them.
 */
#include "progress/player_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"

// A memory store that also remembers which integer keys were written, in order.
class RecordingStore final : public Store {
 public:
  std::optional<int32_t> FindInt(std::string_view key) const override { return inner_.FindInt(key); }
  void SetInt(std::string_view key, int32_t value) override {
    // The key is copied into a string because the view may not outlive the call. SetString leaves
    // no entry here.
    writes.emplace_back(key);
    inner_.SetInt(key, value);
  }
  std::string GetString(std::string_view key) const override { return inner_.GetString(key); }
  void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  StoreContents Contents() const override { return inner_.Contents(); }

  std::vector<std::string> writes;

 protected:
  // These tests roll nothing back.
  void Begin() override {}
  void Commit() override {}
  // SetInt has already passed its value to inner_, so a rollback would not undo it.
  void Rollback() override {}

 private:
  MemoryStore inner_;
};

class PlayerDataTest : public ::testing::Test {
 protected:
  PlayerDataTest() {
    auto owned = std::make_unique<RecordingStore>();
    store = owned.get();
    // The raw pointer is taken before this move, which leaves owned null.
    ctx.SetStore(std::move(owned));
  }

  // What the victory screen does with the progress after `won` is won.
  void Win(int32_t won) {
    PlayerData& player = PlayerData::GetInstance();
    // Only a win on the highest open level opens another: with levelInfo at 2, Win(1) leaves it at
    // 2 but still sets the current level to 2.
    if (player.getLevelInfo() == won) player.setLevelInfo(won + 1);
    player.SetNowLevel(won + 1);
  }

  Context ctx;
  ContextScope scope{ctx};
  RecordingStore* store = nullptr;
};

TEST_F(PlayerDataTest, FirstRunOpensLevelOneOnly) {
  PlayerData& player = PlayerData::GetInstance();
  EXPECT_EQ(player.levelInfo, 1);
  EXPECT_EQ(player.getLevelInfo(), 1);
  EXPECT_EQ(player.GetNowLevel(), 0);
  EXPECT_EQ(player.GetSetting(0), 0);
  EXPECT_TRUE(store->writes.empty());
}

TEST_F(PlayerDataTest, KeysAreTheOnesTheSaveFileUses) {
  PlayerData& player = PlayerData::GetInstance();
  player.setLevelInfo(3);
  player.SetNowLevel(2);
  player.SetSetting(0, 1);
  player.SetSetting(12, 7);
  EXPECT_EQ(store->GetInt("levelInfo"), 3);
  EXPECT_EQ(store->GetInt("nowlevel"), 2);
  EXPECT_EQ(store->GetInt("setting0"), 1);
  EXPECT_EQ(store->GetInt("setting12"), 7);
  EXPECT_EQ(player.GetSetting(12), 7);
  EXPECT_EQ(player.GetSetting(1), 0);
}

TEST_F(PlayerDataTest, GetLevelInfoRefreshesTheCachedField) {
  PlayerData& player = PlayerData::GetInstance();
  player.setLevelInfo(4);
  EXPECT_EQ(player.levelInfo, 4);
  store->SetInt("levelInfo", 6);
  // The field is a cache, so a direct store write stays unseen until getLevelInfo reads it again.
  EXPECT_EQ(player.levelInfo, 4);
  EXPECT_EQ(player.getLevelInfo(), 6);
  EXPECT_EQ(player.levelInfo, 6);
  // A stored 0 is below the first level and reads back as 1.
  store->SetInt("levelInfo", 0);
  EXPECT_EQ(player.getLevelInfo(), 1);
  EXPECT_EQ(player.levelInfo, 1);
}

TEST_F(PlayerDataTest, WinningLevelOneUnlocksLevelTwoOnlyTheFirstTime) {
  PlayerData& player = PlayerData::GetInstance();
  player.SetNowLevel(player.getLevelInfo());
  Win(1);
  EXPECT_EQ(store->GetInt("levelInfo"), 2);
  EXPECT_EQ(player.GetNowLevel(), 2);

  store->writes.clear();
  player.SetNowLevel(1);
  Win(1);
  EXPECT_EQ(store->GetInt("levelInfo"), 2);
  EXPECT_EQ(player.GetNowLevel(), 2);
  // One write comes from the test and one from Win; levelInfo is not rewritten, even with the same
  // value.
  EXPECT_EQ(store->writes, (std::vector<std::string>{"nowlevel", "nowlevel"}));
}

TEST(PlayerDataContext, AFreshContextStartsFromNothing) {
  {
    Context ctx;
    ContextScope scope(ctx);
    PlayerData::GetInstance().setLevelInfo(9);
  }
  Context ctx;
  ContextScope scope(ctx);
  // The field is checked before getLevelInfo, which would refresh it and hide a stale 9.
  EXPECT_EQ(PlayerData::GetInstance().levelInfo, 1);
  EXPECT_EQ(PlayerData::GetInstance().getLevelInfo(), 1);
}
