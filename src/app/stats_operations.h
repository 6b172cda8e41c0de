#pragma once

class ScriptRunner;
struct GameScene;

// The towers' numbers list: TowerStatsList.Toggle (the tools bar's button), TowerStatsList.SortBy
// NAME (a number's name, see FeatName), TowerStatsList.ShowScope round|level and
// TowerStatsList.Close, each pressing its button.
void RegisterStatsOperations(ScriptRunner& runner, GameScene& game);
