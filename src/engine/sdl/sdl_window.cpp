#include "engine/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/input.h"
#include "engine/sdl/window_title.h"

namespace {

// Without a graphics device, OpenGL is itself drawn in software (llvmpipe): it takes a tenth of a
// second longer to start and draws this game's busiest frames about five times slower than SDL's
// own software renderer. A renderer named in SDL_RENDER_DRIVER still wins.
void PreferSoftwareWithoutGraphicsDevice() {
#ifdef __linux__
  std::error_code error;
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !std::filesystem::exists("/dev/dri", error))
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#endif
}

// The game takes no typed text, so X's input method need not read the locale's table of compose
// sequences (thousands of lines, a good part of opening the display). A table the user names wins.
void SkipComposeTable() {
#ifdef __linux__
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

// A window taller or wider than the screen would be cut: shrunk, keeping its shape, into the
// screen's usable area with room left for the title bar and borders. One that fits stays as asked.
void FitScreen(int& width, int& height) {
  constexpr int kRoomForFrame = 96;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  if (width <= usable.w && height <= usable.h) return;
  const double scale = std::min(static_cast<double>(usable.w - kRoomForFrame) / width,
                                static_cast<double>(usable.h - kRoomForFrame) / height);
  if (scale <= 0) return;
  width = static_cast<int>(std::lround(width * scale));
  height = static_cast<int>(std::lround(height * scale));
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& o, std::string& error) {
  SkipComposeTable();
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
  int width = o.width, height = o.height;
  if (o.fitScreen) FitScreen(width, height);
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  // SDL's software renderer would otherwise show its picture through a second, OpenGL renderer,
  // which without a graphics card is itself software and costs more than the drawing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  PreferSoftwareWithoutGraphicsDevice();
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  // After the renderer: making one may remake the window underneath.
  SetWindowTitleUtf8(w->window_, o.title);
  w->font_ = FontData::Open(o.fontFile, error);
  if (!w->font_) return nullptr;
  SDL_GetRendererOutputSize(w->renderer_, &w->drawableW_, &w->drawableH_);
  w->titleFont_ = w->font_->OpenSize(64);
  w->bodyFont_ = w->font_->OpenSize(28);
  if (!w->titleFont_ || !w->bodyFont_) {
    error = "cannot open the font " + o.fontFile + ": " + TTF_GetError();
    return nullptr;
  }
  return w;
}

// Order matters: fonts close before the font library shuts down, and the renderer goes before the
// window it draws in.
SdlWindow::~SdlWindow() {
  if (titleFont_) TTF_CloseFont(titleFont_);
  if (bodyFont_) TTF_CloseFont(bodyFont_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::ToggleFullscreen() {
  // The window's own flags are read rather than a stored copy, so the switch follows the actual
  // state.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowEvents SdlWindow::PumpEvents(Input& input) {
  WindowEvents out;
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const int w = drawableW_, h = drawableH_;
  // Mouse events come in window points, which a high-DPI screen packs with more pixels; game input
  // has its origin at the bottom left, SDL's at the top left.
  const float sx = windowW > 0 ? static_cast<float>(w) / static_cast<float>(windowW) : 1;
  const float sy = windowH > 0 ? static_cast<float>(h) / static_cast<float>(windowH) : 1;
  auto mouse = [=](int x, int y) {
    return Vec2{static_cast<float>(x) * sx, static_cast<float>(h) - static_cast<float>(y) * sy};
  };
  auto finger = [w, h](float x, float y) { return Vec2{x * static_cast<float>(w), (1 - y) * static_cast<float>(h)}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) out.redraw = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) hidden_ = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED)
          hidden_ = false;
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
          ToggleFullscreen();
        break;
      case SDL_MOUSEWHEEL: {
        out.wheel += e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        out.wheelAt = mouse(e.wheel.mouseX, e.wheel.mouseY);
        break;
      }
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
      // Fingers SDL makes up from the mouse (where its hint asks for them) are the mouse already.
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const int id = static_cast<int>(e.tfinger.fingerId);
        const Vec2 at = finger(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERDOWN)
          input.TouchDown(id, at);
        else if (e.type == SDL_FINGERMOTION)
          input.TouchMove(id, at);
        else
          input.TouchUp(id, at);
        break;
      }
      default:
        break;
    }
  }
  // Compared rather than told: a move to a screen of another density changes the drawable size
  // without a resize of the window.
  int nowW = 0, nowH = 0;
  SDL_GetRendererOutputSize(renderer_, &nowW, &nowH);
  if (nowW != drawableW_ || nowH != drawableH_) {
    drawableW_ = nowW;
    drawableH_ = nowH;
    out.resized = out.redraw = true;
  }
  input.SetScreenSize(drawableW_, drawableH_);
  return out;
}

void SdlWindow::WaitForEvent(double seconds) {
  const int ms = static_cast<int>(seconds * 1000);
  // The null pointer leaves the event in the queue, where the next PumpEvents finds it. Waits
  // under a millisecond become 0 and return at once.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

// Long text wraps at the window's width.
void SdlWindow::DrawCentredText(const std::string& text, TTF_Font* font, int y) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Leaves 20 pixels free on each side, so a width of 540 wraps at 500; a window of 80 or less
  // uses its full width.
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
  // Both positions are the top of the text: at a height of 960 the title starts at row 320 and the
  // subtitle at 420.
  DrawCentredText(title, titleFont_, h / 3);
  DrawCentredText(subtitle, bodyFont_, h / 3 + 100);
  SDL_RenderPresent(renderer_);
}

// Blocks the caller until the quit event, or until waiting for events fails. Any window event
// redraws the screen, which covers resizing and uncovering; other events are dropped.
void SdlWindow::ShowMessageUntilClosed(const std::string& title, const std::string& text) {
  DrawTextScreen(title, text);
  SDL_Event e;
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT)
    if (e.type == SDL_WINDOWEVENT) DrawTextScreen(title, text);
}

// The starting point is arbitrary, so only the difference between two calls means anything.
double SdlWindow::Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
