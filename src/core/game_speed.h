#pragma once

// The pace of the battle: ×1, ×2 or ×3 logic steps for each drawn frame. The step itself never
// changes, so a seeded game plays out the same at every speed; only the window's pace does.
class GameSpeed {
 public:
  static constexpr int kFastest = 3;
  static GameSpeed& GetInstance();

  int speed() const { return speed_; }
  // Throws std::invalid_argument outside 1..kFastest.
  void Set(int speed);
  // ×1 → ×2 → ×3 → ×1.
  void Cycle() { speed_ = speed_ % kFastest + 1; }
  // Steps for one drawn frame: the chosen speed while a battle runs, one while the menus, the
  // draft or a paused battle are up, so their animations keep their own pace.
  int StepsPerFrame() const;

 private:
  int speed_ = 1;
};
