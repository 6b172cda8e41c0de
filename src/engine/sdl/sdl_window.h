#pragma once
#include <memory>
#include <string>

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
};

// The game's window: SDL video, a renderer and the interface font. The only place besides the
// other engine/sdl files that talks to SDL.
class SdlWindow {
 public:
  // Nothing, with `error` set, when the window cannot be opened.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles pending window events and feeds the mouse (as one finger) and real touches into
  // `input`; false once the player closed the window.
  bool PumpEvents(Input& input);
  // Draws a frame of the given lines of text, centred, and shows it.
  void DrawTextScreen(const std::string& title, const std::string& subtitle);
  // Shows the text screen until the player closes the window, redrawing it when asked.
  void ShowMessageUntilClosed(const std::string& title, const std::string& text);
  SDL_Renderer* renderer() const { return renderer_; }
  const std::string& fontFile() const { return fontFile_; }
  // Seconds since some fixed moment, from the high-resolution counter.
  static double Seconds();

 private:
  SdlWindow() = default;
  void DrawCentredText(const std::string& text, TTF_Font* font, int y);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  TTF_Font* titleFont_ = nullptr;
  TTF_Font* bodyFont_ = nullptr;
  std::string fontFile_;
};
