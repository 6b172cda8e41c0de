#pragma once

// The four game state flags every per-frame behaviour of the battle consults.
class GameData {
 public:
  static GameData& GetInstance();

  bool gameisstart = false;    // a level is in play
  bool gameisstop = false;     // play is paused by an open panel or a skill show
  bool gamechoosecard = true;  // the card draft of the current round is open
  bool gameisprepare = true;   // the current round has not spawned its first enemy yet

  void SetGameStart(bool v) { gameisstart = v; }
  bool GetGameStart() const { return gameisstart; }
  void SetGameStop(bool v) { gameisstop = v; }
  bool GetGameStop() const { return gameisstop; }
  void SetGameChooseCard(bool v) { gamechoosecard = v; }
  bool GetGameChooseCard() const { return gamechoosecard; }
  void SetGamePrepare(bool v) { gameisprepare = v; }
  bool GetGamePrepare() const { return gameisprepare; }
};
