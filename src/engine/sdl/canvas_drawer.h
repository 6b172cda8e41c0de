#pragma once

class Canvas;
class SdlDrawer;

// Draws every shown Image (its picture, or a rectangle of its colour when it has none) and every
// shown Label in the canvas's draw order. A button that cannot be pressed is drawn faded to grey,
// caption included, so the player sees it will not answer.
void DrawCanvas(SdlDrawer& drawer, Canvas& canvas);
