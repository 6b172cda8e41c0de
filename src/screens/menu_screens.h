#pragma once

class CanvasUi;
class GameObject;
class MainMenu;
class Setting;

// The menu's panels, each laid out in one file of this folder on a portrait canvas of
// 1080 x 1920 units, hidden until a button opens them through the canvas.

// setting_panel.cpp: the settings panel, "setinter", with the sound switch and a close button.
Setting& BuildSettingPanel(GameObject& canvas, CanvasUi& canvasUi);

// giveup_panel.cpp: "giveupinter", which asks before a running level is left.
GameObject& BuildGiveupPanel(GameObject& canvas, CanvasUi& canvasUi);

// main_menu_screen.cpp: the start screen "menuinter", shown at start-up; build it over the battle
// and under the screens its buttons open.
MainMenu& BuildMainMenu(GameObject& canvas, CanvasUi& canvasUi);
