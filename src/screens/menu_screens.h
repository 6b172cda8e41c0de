#pragma once

class CanvasUi;
class GameObject;
class Setting;

// The menu's panels, each laid out in one file of this folder on a portrait canvas of
// 1080 x 1920 units, hidden until a button opens them through the canvas.

// setting_panel.cpp: the settings panel, "setinter", with the sound switch and a close button.
Setting& BuildSettingPanel(GameObject& canvas, CanvasUi& canvasUi);

// giveup_panel.cpp: "giveupinter", which asks before a running level is left.
GameObject& BuildGiveupPanel(GameObject& canvas, CanvasUi& canvasUi);
