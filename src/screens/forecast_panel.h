#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/game_object.h"

class Label;

// How one copy of the board came out of the coming round.
struct ForecastRun {
  int escaped = 0;           // enemies that reached a road end
  int32_t leaderHealth = 0;  // at the round's end; 0 when the leader fell
  bool lost = false;         // the leader fell: the level would be lost
};

// The spread of one figure over the runs: the lowest, the middle (the lower of the two middle
// runs when their number is even, so it is always a run that happened) and the highest.
struct Spread {
  int min = 0;
  int median = 0;
  int max = 0;
};

struct ForecastSummary {
  int round = 0;
  int runs = 0;
  int lost = 0;
  Spread escaped;
  Spread leaderHealth;
  double seconds = 0;  // wall time the forecast took
};

// Needs at least one run.
ForecastSummary Summarise(int round, const std::vector<ForecastRun>& runs, double seconds);

// A small card over the player-tools bar with the last forecast of the coming round. It closes
// itself when the fight starts.
class ForecastPanel : public Behaviour {
 public:
  // Set up with the scene.
  Ref<Label> title, escaped, leader, lost, timing;
  Ref<GameObject> fightbtn;  // hidden once the fight has started

  void Show(const ForecastSummary& summary);
  void Close();
  bool IsOpen() const { return gameObject().activeSelf(); }
  // The last forecast made, shown or not.
  const std::optional<ForecastSummary>& last() const { return last_; }

 protected:
  void Update() override;

 private:
  std::optional<ForecastSummary> last_;
};

// Hidden until a forecast shows it.
ForecastPanel& BuildForecastPanel(GameObject& battle, GameObject& fightbtn);
