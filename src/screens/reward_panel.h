#pragma once
#include <cstdint>

#include "engine/game_object.h"
#include "engine/scene.h"

class GoldShow;
class Label;

// What the victory and defeat screens share: the reward on show, its tripling, and the collect
// that flies a coin to the gold counter, pays and returns to the level select.
class RewardPanel : public Behaviour {
 public:
  // Set up with the scene.
  Ref<Label> coinnum;
  Ref<GameObject> coininter;  // the reward group, with the buttons; hidden when the coin flies
  Ref<GameObject> coincube;   // where the flying coin starts
  Template coinitem;          // the flying coin, built like coincube
  Ref<GameObject> flyend;     // where it lands
  Ref<GoldShow> goldsp;
  // The dialog that grows in; the dimmed backdrop around it stays, so nothing under the screen
  // takes a touch while it grows.
  Ref<GameObject> panel;

  int32_t rewardcoin = 100;

  // The coin on its way, or null.
  GameObject* FlyingCoin() const { return flyingcoin_.get(); }

  static constexpr int32_t kGoldPerRound = 10;
  static constexpr float kPopInSeconds = 0.5f;
  static constexpr float kFlySeconds = 0.4f;

 protected:
  // Readies the screen for a new result: the dialog shrunk to nothing, no collect under way.
  void BeginShow();
  void GrowPanel();
  void ShowReward();
  // Triples the reward once: the button goes with its use.
  void ADMessage(const Ref<GameObject>& adbtn);
  // Starts the collect unless it is already under way (the gold is paid once).
  void StartCollect();

 private:
  Routine Collect();

  Ref<GameObject> flyingcoin_;
  bool collecting_ = false;
};
