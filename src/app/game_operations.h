#pragma once

class ScriptRunner;
struct GameScene;

// The interface operations a script may call by name, as the game's buttons do, and the script
// commands that reach into the game (set level).
void RegisterGameOperations(ScriptRunner& runner, GameScene& game);

// Everything a script reaches: the operations above, the input gestures and the state dump.
void ConnectScriptRunner(ScriptRunner& runner, GameScene& game, float dt);
