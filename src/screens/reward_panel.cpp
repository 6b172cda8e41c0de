/*
 * Carries the reward from display to payout for the screens derived from it. They ready and grow
 * the dialog, may triple the amount, and start a coroutine that flies a coin, adds the gold and
 * goes back through CanvasUi.
 */
#include "screens/reward_panel.h"

#include <string>

#include "engine/ui_elements.h"
#include "progress/money_data.h"
#include "screens/canvas_ui.h"
#include "screens/gold_show.h"

void RewardPanel::ShowReward() { SetText(coinnum, std::to_string(rewardcoin)); }

void RewardPanel::ADMessage(const Ref<GameObject>& adbtn) {
  rewardcoin *= 3;
  ShowReward();
  SetShown(adbtn, false);
}

void RewardPanel::StartCollect() {
  if (collecting_) return;
  collecting_ = true;
  StartCoroutine(Collect());
}

void RewardPanel::BeginShow() {
  collecting_ = false;
  if (goldsp) goldsp->ShowInter(true);
  if (panel) panel->SetLocalScale({0, 0, 0});
}

void RewardPanel::GrowPanel() {
  if (panel) scene().tweens().Scale(*panel, {1, 1, 1}, kPopInSeconds);
}

Routine RewardPanel::Collect() {
  GameObject& coin = scene().Spawn(coinitem, &gameObject(), "flycoin");
  if (coincube) coin.SetPosition(coincube->position());
  if (flyend) scene().tweens().Move(coin, flyend->position(), kFlySeconds);
  flyingcoin_ = coin.ref();
  SetShown(coininter, false);
  // The wait matches the coin's tween (0.4 s), so the gold is added as the coin lands. The second
  // wait leaves the refreshed counter in view for as long again before the screen closes.
  co_await WaitSeconds(kFlySeconds);
  scene().Destroy(coin);
  MoneyData::GetInstance().AddGoldNum(rewardcoin);
  if (goldsp) goldsp->ReshGold();
  co_await WaitSeconds(kFlySeconds);
  collecting_ = false;
  CanvasUi* canvas = scene().FindObjectOfType<CanvasUi>();
  if (goldsp) goldsp->ShowInter(false);
  gameObject().SetActive(false);
  if (canvas) canvas->AgainLevel();
}
