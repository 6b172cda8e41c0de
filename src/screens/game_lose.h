#pragma once
#include <cstdint>

#include "screens/reward_panel.h"

// The defeat screen: the round reached and its smaller reward, the tripling and the confirm
// button that collects it. Progress is left as it was.
class GameLose : public RewardPanel {
 public:
  // Set up with the scene.
  Ref<Label> loselayer;
  Ref<GameObject> Adbtn;

  int32_t maxround = 0;

  // The waves call it when the leader tower falls, with the round being fought.
  void ComeLose(int32_t nowround);
  void ADaddmoney() { ADMessage(Adbtn); }
  void Yes() { StartCollect(); }


 private:
  Routine ShowLoseInter();
};
