#pragma once

class ScriptRunner;
struct GameScene;

// The operations of the combo panels, the tower skills and the stamina panel a script may call.
// Controls are pressed as a touch would press them, so a call fails where the control is hidden:
//
//   ReleaseSkill ROW COL   the skill of the tower built at that cell, as a double tap fires it
//   OpenLevelInter N       touch entry N of the combo strip
//   OpenAllLevelInter      the button that lists every combo
//   CloseComboMes          the description panel's close button
//   ComePower              open the stamina panel, as the level select does
void RegisterProgressOperations(ScriptRunner& runner, GameScene& game);
