#pragma once

class SdlDrawer;
struct GameScene;

// The battlefield as plain shapes: every tile of the map's grounds as a square coloured by its
// kind, towers in gold with their general's name, and the enemies as red squares with their name.
void DrawBattlefield(SdlDrawer& drawer, const GameScene& game);
