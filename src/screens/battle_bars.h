#pragma once
#include "engine/ui_rect.h"

// The battle screen's bars, in canvas units from the canvas's edges: along the top the level and
// round line over the combo strip, along the bottom the round's controls with the player-tools row
// over them. The board is framed in the band between them, so neither bar hides a row of it.
constexpr float kTopBarHeight = 190;
constexpr float kBottomBarsHeight = 340;
// The panels a touch on the board opens (the bag list, a tower's actions, an enemy's values) dock
// just over the round's controls, covering the tools row, or just under the top bar, or where both
// would hide what must stay in sight, over the controls. They leave this much room around the
// touch, for the finger.
constexpr float kPanelDockBottom = 190;
constexpr float kFingerRoom = 60;

// The band between the bars, in screen pixels from the screen's lower-left corner.
Rect BoardArea(const Canvas& canvas);
