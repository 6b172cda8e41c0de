// The whole game started over saves the game cannot have written: it starts, launches and deals.
#include <gtest/gtest.h>

#include <climits>

#include "app/game_scene.h"
#include "data/card_data.h"
#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "progress/gener_data.h"
#include "progress/money_data.h"
#include "progress/player_data.h"
#include "screens/card_selection.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"
#include "world/game_manage.h"

// A stored level below 1 has to open level 1 and one past the end has to open the last, so -3
// gives 1 while 999 and 11 both give kLevelCount. StartMap then shows that the corrected level can
// be played and is not just a number in range.
TEST(TamperedSave, ALevelPastTheLastOpensTheLastAndItLaunches) {
  for (int32_t stored : {999, -3, 11}) {
    GameFixture fx(SANGUO_TEST_DATA_DIR);
    fx.context().log().SetSink(&Log::SilentSink);
    // The bad value goes into the store before Start, so that starting the game is what meets it.
    fx.context().store().SetInt("levelInfo", stored);
    fx.Start();
    // Without stamina StartMap refuses to launch, which would hide whether the level itself is
    // good.
    fx.FillStamina();
    SCOPED_TRACE(stored);
    const int32_t expected = stored < 1 ? 1 : PlayerData::kLevelCount;
    EXPECT_EQ(PlayerData::GetInstance().GetNowLevel(), expected);
    EXPECT_TRUE(fx.game().manage->StartMap());
  }
}

TEST(TamperedSave, EveryGeneralLockedStillDealsTheFirstRunGenerals) {
  GameFixture fx(SANGUO_TEST_DATA_DIR);
  fx.context().log().SetSink(&Log::SilentSink);
  Store& store = fx.context().store();
  store.SetInt("GenerInit", 1);
  // A hundred ids from kFirstGener on are written as locked, so no general in that range is left
  // open by the save.
  for (int32_t id = CardData::kFirstGener; id < CardData::kFirstGener + 100; ++id)
    store.SetInt("generunlock" + std::to_string(id), 0);
  fx.Start();
  fx.FillStamina();
  ASSERT_TRUE(fx.game().manage->StartMap());
  // The deal is checked after a round has begun: three cards must be on offer although the save
  // unlocked nobody.
  fx.game().waves->NextRound();
  EXPECT_FALSE(GenerData::GetInstance().GetUnlockList().empty());
  EXPECT_EQ(fx.game().cards->nowcardlist.size(), 3u);
}

TEST(TamperedSave, StaminaAndTimeFarOutOfRangeStillLetALevelStart) {
  GameFixture fx(SANGUO_TEST_DATA_DIR);
  fx.context().log().SetSink(&Log::SilentSink);
  // The smallest int32 must read back as 0, and a time in the year 9999 must be replaced by the
  // clock's present time, or stamina would have to wait for that date.
  fx.context().store().SetInt("PowerNum", INT32_MIN);
  fx.context().store().SetString("PowerTime", "9999/12/31 23:59:59");
  fx.Start();
  EXPECT_EQ(MoneyData::GetInstance().GetPowerNum(), 0);
  EXPECT_EQ(MoneyData::GetInstance().GetPowerTime(), fx.context().clock().Now().ToString());
  EXPECT_FALSE(fx.game().manage->StartMap()) << "0 stamina, counting from now";
  EXPECT_GE(fx.context().log().Recent().size(), 2u);
}

// The context is assembled by hand because the store has to open a file already filled with text
// that is no database. Locals die in reverse order, so the game and its scene go before the scope
// and the context they were built under.
TEST(TamperedSave, AnUnreadableSaveIsMovedAsideAndThePlayerIsToldAtTheStart) {
  TempDir dir;
  dir.Write("save.db", "not a save at all");
  Log log;
  log.SetSink(&Log::SilentSink);
  ContextServices services;
  services.dataRoot = SANGUO_TEST_DATA_DIR;
  services.store = OpenSqliteStore(dir / "save.db", log);
  Context context(std::move(services));
  ContextScope scope(context);
  Scene scene(context.time());
  GameScene game(scene, 1080, 1920);
  GameObject* notice = scene.Find("Canvas/recoverynotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeSelf());
  const std::string moved = notice->Find("card/line1")->GetComponent<Label>()->text();
  // rfind with position 0 matches only at the start, so this is a prefix test. What follows
  // "broken-" in the file name is left open.
  EXPECT_EQ(moved.rfind("已另存为 " + (dir / "save.db.broken-").string(), 0), 0u) << moved;
  notice->Find("card/okbtn")->GetComponent<Button>()->Click();
  EXPECT_FALSE(notice->activeSelf());
}

TEST(TamperedSave, AGoodSaveShowsNoNotice) {
  GameFixture fx(SANGUO_TEST_DATA_DIR);
  fx.Start();
  // The notice object is there after a normal start too, only inactive, so Find can be
  // dereferenced here.
  EXPECT_FALSE(fx.scene().Find("Canvas/recoverynotice")->activeSelf());
}
