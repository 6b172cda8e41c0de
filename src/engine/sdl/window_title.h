#pragma once
#include <string>

struct SDL_Window;

// Writes the window's name as UTF-8 wherever the desktop reads it. SDL gives X11's WM_NAME in the
// locale's own encoding, which mangles a Chinese title unless the locale happens to be UTF-8;
// desktop tools that search windows by name read that property.
void SetWindowTitleUtf8(SDL_Window* window, const std::string& title);
