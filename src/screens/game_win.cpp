#include "screens/game_win.h"

#include <algorithm>
#include <string>

#include "engine/context.h"
#include "engine/ui_elements.h"
#include "progress/player_data.h"

void GameWin::GameWinNext(int32_t genid, int32_t maxround) {
  nowgenid = genid;
  nowmaxround = maxround;
  StartCoroutine(ShowNext());
}

Routine GameWin::ShowNext() {
  PlayerData& player = PlayerData::GetInstance();
  const int32_t highest = player.getLevelInfo();
  const int32_t won = player.GetNowLevel();
  rewardcoin = kGoldPerRound * nowmaxround;
  if (highest == won) rewardcoin += kFirstClearBonus;
  // The unlock and the next level are stored together.
  Context::Current().store().Transaction([&] {
    if (highest == won) player.setLevelInfo(highest + 1);
    // After the last level the level select stays on it: there is no level past it to open.
    player.SetNowLevel(std::min(won + 1, PlayerData::kLevelCount));
  });
  SetShown(coininter, true);
  ShowReward();
  if (headicon) headicon->SetSprite("Texture/genericon/" + std::to_string(nowgenid));
  SetShown(ADbtn, true);
  SetShown(nextbtn, false);
  BeginShow();
  co_await WaitSeconds(kPopInSeconds);
  GrowPanel();
  co_await WaitSeconds(kPopInSeconds);
  co_await WaitSeconds(kNextDelaySeconds);
  SetShown(nextbtn, true);
}
