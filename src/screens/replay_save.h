#pragma once
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"

class GameObject;
class Label;

// The result screens' offer to keep the replay of the game just played: a button under the
// dialog, and two lines that tell where the file went (or why it could not be written). Each time
// the screen opens, the offer starts afresh.
class ReplaySave : public Behaviour {
 public:
  // Set up by the run that records: writes the replay of the game up to now, named after `level`,
  // and returns the file's path; throws with what went wrong. Without it the run keeps no replay,
  // and the offer says so.
  std::function<std::string(int level)> save;

  Ref<GameObject> savebtn;
  Ref<Label> savedtext;   // what happened
  Ref<Label> foldertext;  // the folder it went into

  void Save();

 protected:
  void OnEnable() override;

 private:
  int level_ = 0;  // the level just played, as the screen opened (winning moves the current one on)
};

// Builds the offer on a result screen `screen` (the full-screen root of the victory or defeat screen).
ReplaySave& BuildReplaySave(GameObject& screen);
