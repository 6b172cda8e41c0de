#pragma once
#include "engine/ui_rect.h"

// The battle screen's bars, in canvas units from the canvas's edges: along the top the level and
// round line over the combo strip, along the bottom the round's controls with the player-tools row
// over them. The board is framed in the band between them, so neither bar hides a row of it.
constexpr float kTopBarHeight = 190;
constexpr float kBottomBarsHeight = 340;

// The band between the bars, in screen pixels from the screen's lower-left corner.
Rect BoardArea(const Canvas& canvas);
