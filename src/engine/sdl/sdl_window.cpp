#include "engine/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/input.h"

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  w->window_ =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!w->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  w->fontFile_ = o.fontFile;
  w->titleFont_ = TTF_OpenFont(o.fontFile.c_str(), 64);
  w->bodyFont_ = TTF_OpenFont(o.fontFile.c_str(), 28);
  if (!w->titleFont_ || !w->bodyFont_) {
    error = "cannot open the font " + o.fontFile + ": " + TTF_GetError();
    return nullptr;
  }
  return w;
}

SdlWindow::~SdlWindow() {
  if (titleFont_) TTF_CloseFont(titleFont_);
  if (bodyFont_) TTF_CloseFont(bodyFont_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::PumpEvents(Input& input) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  input.SetScreenSize(w, h);
  // Game input has its origin at the bottom left, SDL's at the top left.
  auto mouse = [h](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(h - y)}; };
  auto finger = [w, h](float x, float y) { return Vec2{x * static_cast<float>(w), (1 - y) * static_cast<float>(h)}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      // Touches also arrive as mouse events; those are taken from the finger events instead.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerDown(mouse(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(mouse(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input.PointerUp(mouse(e.button.x, e.button.y));
        break;
      case SDL_FINGERDOWN:
        input.TouchDown(static_cast<int>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        input.TouchMove(static_cast<int>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        input.TouchUp(static_cast<int>(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
        break;
      default:
        break;
    }
  }
  return true;
}

// Long text wraps at the window's width.
void SdlWindow::DrawCentredText(const std::string& text, TTF_Font* font, int y) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const auto wrap = static_cast<Uint32>(w > 80 ? w - 40 : w);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{245, 230, 200, 255}, wrap);
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const SDL_Rect dst{(w - surface->w) / 2, y, surface->w, surface->h};
  SDL_RenderCopy(renderer_, texture, nullptr, &dst);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(surface);
}

void SdlWindow::DrawTextScreen(const std::string& title, const std::string& subtitle) {
  SDL_SetRenderDrawColor(renderer_, 92, 30, 24, 255);
  SDL_RenderClear(renderer_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  DrawCentredText(title, titleFont_, h / 3);
  DrawCentredText(subtitle, bodyFont_, h / 3 + 100);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::ShowMessageUntilClosed(const std::string& title, const std::string& text) {
  DrawTextScreen(title, text);
  SDL_Event e;
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT)
    if (e.type == SDL_WINDOWEVENT) DrawTextScreen(title, text);
}

double SdlWindow::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
