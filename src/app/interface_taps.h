#pragma once

class Canvas;
class Input;

// A pointer that came up this frame over an interface button presses it. Returns whether a button
// ran its listeners. Taps on the battlefield are left to the game's own behaviours.
bool PressInterfaceTap(Canvas& canvas, const Input& input);
