#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "world/coming_round.h"

class CreatMoster;
class Label;

// The coming round at a glance: a strip under the round label with each kind of enemy (its
// token, how many, the health and attack it will be spawned with) and the route marked on the
// board, the drawn one once the round has drawn it, every possible one before. It closes itself
// when the fight starts.
class RoundPreview : public Behaviour {
 public:
  // Set up with the scene.
  Ref<CreatMoster> waves;
  Ref<GameObject> kindlist;  // the strip's row of enemy kinds
  Ref<Label> title;
  Ref<Label> routenote;
  Template routemark;        // a mark on a cell of the route the round will walk
  Template candidatemark;    // a mark on a cell of a route the round may still draw
  std::function<std::string(int32_t)> tokenpath;

  // The preview's button: opens the strip, or closes it when it is shown.
  void Toggle();
  void Open();
  void Close();
  bool IsOpen() const { return gameObject().activeSelf(); }
  // Whether there is a round to preview now: none while a fight is under way.
  bool Available() const;
  // What the strip shows while it is open.
  const ComingRound& shown() const { return shown_; }

 protected:
  void Update() override;

 private:
  void Refresh();
  void FillKinds();
  void MarkRoutes();
  void ClearMarks();

  ComingRound shown_;
  int shownRound_ = 0;
  bool shownDrawn_ = false;
  std::vector<Ref<GameObject>> marks_;
};

// The strip under the round label of the battle screen, hidden until its button opens it.
RoundPreview& BuildRoundPreview(GameObject& battle, CreatMoster& waves);
