#pragma once
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/sdl/font_data.h"

class Input;
struct SDL_Window;
struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

struct WindowOptions {
  std::string title;
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string fontFile;
  // Shrinks a window the screen cannot hold, keeping its shape (a player's window; automation
  // wants its exact size).
  bool fitScreen = false;
};

// What the window saw since the last pump, beside the pointer and touches fed to the input.
struct WindowEvents {
  bool quit = false;
  bool resized = false;  // the drawable size changed (resize, full screen, a move between screens)
  bool redraw = false;   // resized, or uncovered: the picture must be drawn again
  float wheel = 0;       // mouse-wheel steps, positive away from the player
  Vec2 wheelAt;          // where the pointer was, in drawable pixels from the bottom left
};

// The game's window: SDL video, a renderer and the interface font. The only place besides the
// other engine/sdl files that talks to SDL. Positions given to the game are drawable pixels, so
// a high-DPI screen draws and takes touches at its full resolution.
class SdlWindow {
 public:
  // Nothing, with `error` set, when the window cannot be opened.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles pending window events and feeds the mouse (as one finger) and real touches into
  // `input`. F11 and Alt+Enter switch full screen on and off.
  WindowEvents PumpEvents(Input& input);
  // Sleeps until an event arrives or `seconds` have passed.
  void WaitForEvent(double seconds);
  // Minimised or hidden: nothing to draw, and the game holds still.
  bool hidden() const { return hidden_; }
  // The drawable size as of the last pump (or the opening).
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  // Draws a frame of the given lines of text, centred, and shows it.
  void DrawTextScreen(const std::string& title, const std::string& subtitle);
  // Shows the text screen until the player closes the window, redrawing it when asked.
  void ShowMessageUntilClosed(const std::string& title, const std::string& text);
  SDL_Renderer* renderer() const { return renderer_; }
  const FontData& font() const { return *font_; }
  // Seconds since some fixed moment, from the high-resolution counter.
  static double Seconds();

 private:
  SdlWindow() = default;
  void DrawCentredText(const std::string& text, TTF_Font* font, int y);
  void ToggleFullscreen();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  TTF_Font* titleFont_ = nullptr;
  TTF_Font* bodyFont_ = nullptr;
  std::unique_ptr<FontData> font_;
  bool hidden_ = false;
  int drawableW_ = 0, drawableH_ = 0;
};
