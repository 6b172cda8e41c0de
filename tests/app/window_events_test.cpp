// The window's events as SDL delivers them (pushed onto its queue; SDL's dummy video driver stands
// in for a display) turned into the game's input: real fingers pinch the board, the mouse is one
// finger, the wheel and the window's own changes are reported.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/fonts.h"
#include "engine/sdl/sdl_window.h"
#include "support/battle_level.h"

namespace {

struct WindowEventsTest : BattleLevel {
  std::unique_ptr<SdlWindow> window;

  void SetUp() override {
    BattleLevel::SetUp();
    if (HasFatalFailure()) return;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const auto font = FindInterfaceFont();
    ASSERT_TRUE(font) << "no interface font installed";
    std::string error;
    // The battle level's screen size, so the window's pixels are the board's.
    window = SdlWindow::Open({"三国塔防", 1080, 1920, false, *font}, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->drawableWidth(), 1080);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  WindowEvents Pump() {
    const WindowEvents events = window->PumpEvents(input());
    fx->Frames(1);
    return events;
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // A finger at a game point (pixels from the bottom left), as SDL reports it: normalised, from the top left.
  static void Finger(Uint32 type, SDL_FingerID id, Vec2 at, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x / 1080;
    e.tfinger.y = 1 - at.y / 1920;
    Push(e);
  }
  // A mouse button at a game point; `which` says whether SDL made it up from a touch.
  static void Button(Uint32 type, Vec2 at, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(1920 - at.y);
    Push(e);
  }
  static void Wheel(float steps, int x, int y, bool flipped = false) {
    SDL_Event e{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = flipped ? -steps : steps;
    e.wheel.y = static_cast<Sint32>(e.wheel.preciseY);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    Push(e);
  }
  static void Window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Push(e);
  }
};

}  // namespace

TEST_F(WindowEventsTest, TwoRealFingersPinchTheBoardAndLiftingThemSelectsNothing) {
  const Vec2 c = CellPoint(1, 4);
  const float size0 = camera().orthographicSize;
  auto both = [&](Uint32 type, float apart) {
    Finger(type, 7, c - Vec2{apart / 2, 0});
    Finger(type, 8, c + Vec2{apart / 2, 0});
    Pump();
  };
  both(SDL_FINGERDOWN, 200);
  EXPECT_EQ(input().touchCount(), 2);
  EXPECT_EQ(towers().actiontype, 2);
  both(SDL_FINGERMOTION, 300);  // the reference
  EXPECT_FLOAT_EQ(camera().orthographicSize, size0);
  both(SDL_FINGERMOTION, 420);  // parting: zoom in
  EXPECT_NEAR(camera().orthographicSize, size0 - 0.2f, 1e-3f);
  both(SDL_FINGERUP, 420);
  EXPECT_EQ(input().touchCount(), 0);
  EXPECT_FALSE(towers().HasChoose());

  ASSERT_GT(c.x, 300);
  both(SDL_FINGERDOWN, 600);
  both(SDL_FINGERMOTION, 580);
  both(SDL_FINGERMOTION, 280);  // closing: zoom out
  EXPECT_NEAR(camera().orthographicSize, size0 + 0.3f, 1e-3f);
  both(SDL_FINGERUP, 280);
}

TEST_F(WindowEventsTest, TheLeftButtonIsOneFingerAndNeitherIsEchoedByTheOther) {
  const Vec2 tile = CellPoint(1, 4);
  struct Case {
    Uint8 button;
    Uint32 which;
    bool selects;
  };
  // A finger SDL made up from the mouse, beside the mouse's own events, would tap twice.
  Finger(SDL_FINGERDOWN, 0, tile, SDL_MOUSE_TOUCHID);
  Pump();
  EXPECT_EQ(input().touchCount(), 0);
  Finger(SDL_FINGERUP, 0, tile, SDL_MOUSE_TOUCHID);
  Pump();
  for (const Case& k : {Case{SDL_BUTTON_RIGHT, 0, false}, Case{SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, false},
                        Case{SDL_BUTTON_LEFT, 0, true}}) {
    Button(SDL_MOUSEBUTTONDOWN, tile, k.button, k.which);
    Pump();
    Button(SDL_MOUSEBUTTONUP, tile, k.button, k.which);
    Pump();
    EXPECT_EQ(towers().HasChoose(), k.selects) << int(k.button) << " " << k.which;
  }
  EXPECT_EQ(towers().nowchooserow, 1);
  EXPECT_EQ(towers().nowchoosecol, 4);
}

TEST_F(WindowEventsTest, WheelStepsAddUpAndComeWithThePointerWhereTheWheelTurned) {
  Wheel(1, 100, 300);
  Wheel(2, 540, 960);
  Wheel(0.5f, 200, 1820, true);  // a flipped wheel (natural scrolling) turned the same way
  const WindowEvents events = Pump();
  EXPECT_FLOAT_EQ(events.wheel, 3.5f);
  EXPECT_EQ(events.wheelAt, (Vec2{200, 100}));
  EXPECT_FLOAT_EQ(Pump().wheel, 0);
}

TEST_F(WindowEventsTest, MinimisedHidesRestoredShowsAndANewSizeReachesTheInput) {
  Window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_FALSE(Pump().redraw);
  EXPECT_TRUE(window->hidden());
  Window(SDL_WINDOWEVENT_RESTORED);
  Pump();
  EXPECT_FALSE(window->hidden());
  Window(SDL_WINDOWEVENT_EXPOSED);
  const WindowEvents uncovered = Pump();
  EXPECT_TRUE(uncovered.redraw);
  EXPECT_FALSE(uncovered.resized);

  SDL_SetWindowSize(SDL_RenderGetWindow(window->renderer()), 960, 540);
  const WindowEvents resized = Pump();
  EXPECT_TRUE(resized.resized);
  EXPECT_TRUE(resized.redraw);
  EXPECT_EQ(window->drawableWidth(), 960);
  EXPECT_EQ(window->drawableHeight(), 540);
  EXPECT_EQ(input().screenWidth(), 960);
  EXPECT_EQ(input().screenHeight(), 540);
  EXPECT_FALSE(Pump().resized);

  Push(SDL_Event{SDL_QUIT});
  EXPECT_TRUE(Pump().quit);
}

// SDL's dummy display is 1024 x 768: a player's window it cannot hold is shrunk, keeping its shape,
// to fit inside it with room for a frame; one it holds, or one asked for exactly (automation),
// keeps its size.
TEST(WindowOpening, APlayersWindowTooBigForTheScreenShrinksKeepingItsShape) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const auto font = FindInterfaceFont();
  ASSERT_TRUE(font) << "no interface font installed";
  struct Case {
    int width, height;
    bool fit;
    int expectedWidth, expectedHeight;
  };
  for (const Case& k : {Case{540, 960, true, 378, 672}, Case{1920, 1080, true, 928, 522},
                        Case{1024, 768, true, 1024, 768}, Case{360, 640, true, 360, 640},
                        Case{540, 960, false, 540, 960}}) {
    std::string error;
    auto window = SdlWindow::Open({"三国塔防", k.width, k.height, false, *font, k.fit}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->drawableWidth(), k.expectedWidth) << k.width << "x" << k.height;
    EXPECT_EQ(window->drawableHeight(), k.expectedHeight) << k.width << "x" << k.height;
  }
}
