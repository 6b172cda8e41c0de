/*
 * Opens the defeat screen in timed steps: the round and its reward are filled in first, and the
 * panel grows after a wait.
 */
#include "screens/game_lose.h"

#include <string>

#include "engine/ui_elements.h"

void GameLose::ComeLose(int32_t nowround) {
  maxround = nowround;
  StartCoroutine(ShowLoseInter());
}

Routine GameLose::ShowLoseInter() {
  BeginShow();
  SetText(loselayer, std::to_string(maxround));
  rewardcoin = kGoldPerRound * maxround;
  ShowReward();
  SetShown(Adbtn, true);
  SetShown(coininter, true);
  co_await WaitSeconds(kPopInSeconds);
  GrowPanel();
  co_await WaitSeconds(kPopInSeconds);
}
