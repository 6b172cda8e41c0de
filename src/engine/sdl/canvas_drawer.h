#pragma once

class Canvas;
class SdlDrawer;

// Draws every shown Image as a rectangle of its colour and every shown Label as its text, in the
// canvas's draw order. Sprites are not loaded yet, so an Image is its tint alone.
void DrawCanvas(SdlDrawer& drawer, Canvas& canvas);
