#pragma once

class ScriptRunner;
struct GameScene;

// Script commands that touch the screen as a finger would, in screen pixels from the bottom-left
// corner, each running the frames it needs with the runner's frame time `dt`:
//
//   tap X Y                              down on one frame, up on the next
//   tapcell ROW COL                      a tap on the screen point over that battlefield cell;
//                                        refused where the interface lies over it
//   drag X1 Y1 X2 Y2 SECONDS             down at 1, moving to 2 over the frames of SECONDS, up at 2
//   pinch X Y FROM TO SECONDS            two fingers level with (X, Y) and FROM pixels apart move
//                                        to TO apart over SECONDS; the second lifts, then the first
//
// and the tower operations a script may call: BuildLeaderTower N, BuildTower N, DelTower.
void RegisterInputCommands(ScriptRunner& runner, GameScene& game, float dt);
