#pragma once

class ScriptRunner;
struct GameScene;

// The draft's and the bag's operations a script may call, each pressing the control the player
// would press, so a call fails where the control is hidden or disabled:
//
//   ChooseCard N     take card N (0-2) of the deal          ShowGenMes N    touch card N
//   ReshCardRange    the refresh button                     AddReshNum      the refresh reward
//   SeeMap           hide the draft to see the map          ReturnChoose    back to the draft
//   CreatTower N     build bag entry N on the selected tile
//   LevelUp          level the selected tower up            DelTower        delete it
//   ShowAllMes       the selected tower's details
void RegisterScreenOperations(ScriptRunner& runner, GameScene& game);
