#pragma once
#include <cstdint>

#include "screens/reward_panel.h"

class Image;

// The victory screen: advances the progress, shows the reward with the leader's portrait, offers
// to triple it and, after a moment, the button that collects it.
class GameWin : public RewardPanel {
 public:
  // Set up with the scene.
  Ref<GameObject> ADbtn;
  Ref<GameObject> nextbtn;
  Ref<Image> headicon;

  int32_t nowgenid = 0;
  int32_t nowmaxround = 0;

  // The waves call it when the last round is cleared, with the leader's general and the level's
  // round count.
  void GameWinNext(int32_t genid, int32_t maxround);
  void ADaddmoney() { ADMessage(ADbtn); }
  void Next() { StartCollect(); }

  static constexpr int32_t kFirstClearBonus = 500;
  // The next button comes after the pop-in and this much more.
  static constexpr float kNextDelaySeconds = 1;

 private:
  Routine ShowNext();
};
