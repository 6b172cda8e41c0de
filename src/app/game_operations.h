#pragma once

class ScriptRunner;
struct GameScene;

// The interface operations a script may call by name, as the game's buttons do, and the script
// commands that reach into the game (set level).
void RegisterGameOperations(ScriptRunner& runner, GameScene& game);
