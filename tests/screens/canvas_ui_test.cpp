/*
 * Checks how the canvas panels adapt to the screen and how the settings and give-up panels pause a
 * battle. A constant-pixel canvas has its panels scaled and moved once, at creation, while a
 * canvas that scales with the screen keeps its panels unscaled and changes its own scale factor.
 * Tests choose the mode through Build, which must run before they use the panel pointers or the
 * ui, and the pause state is read from the shared GameData flags.
 */
#include "screens/canvas_ui.h"

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/menu_screens.h"
#include "screens/setting.h"
#include "screens/ui_builders.h"

namespace {

struct FitCase {
  float width, height, s, k;
  bool byHeight;
};

TEST(CanvasFit, WorkedScreens) {
  // In these rows s is height / 2000 when fitted by height and width / 1000 otherwise, and k is 2
  // - s. For 1080 x 1920 that gives 1920 / 2000 = 0.96 and 1.04.
  const FitCase cases[] = {
      {1080, 1920, 0.96f, 1.04f, true},   // shorter than twice its width: fitted by height
      {1080, 2400, 1.08f, 0.92f, false},  // taller: fitted by width
      {1000, 2000, 1, 1, false},          // exactly twice: the design size
      {1920, 1080, 0.54f, 1.46f, true},   // landscape
  };
  for (const FitCase& c : cases) {
    const CanvasFit fit = FitOfScreen(c.width, c.height);
    EXPECT_NEAR(fit.s, c.s, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(fit.k, c.k, 1e-5f) << c.width << "x" << c.height;
    EXPECT_EQ(fit.byHeight, c.byHeight) << c.width << "x" << c.height;
  }
}

// The canvas with its panels on a 1080 x 1920 screen.
struct CanvasUiTest : ::testing::Test {
  Context context;
  ContextScope scope{context};
  // Members are destroyed in reverse order, so the scene goes before the context whose clock it
  // was given.
  Scene scene{context.time()};
  GameObject& root = scene.CreateObject("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  CanvasUi* ui = nullptr;

  void Build(Canvas::ScaleMode mode) {
    // The screen size and mode are set before the scene is built because a pixel canvas is fitted
    // during creation.
    scene.input().SetScreenSize(1080, 1920);
    canvas.SetScaleMode(mode);
    scene.Build([&] {
      bottom = &UiBox(root, "bottom", {0.5f, 0}, {0, 100}, {400, 100});
      top = &UiBox(root, "top", {0.5f, 1}, {0, -120}, {400, 100});
      centre = &UiBox(root, "centre", {0.5f, 0.5f}, {0, 300}, {400, 100});
      ui = &root.AddComponent<CanvasUi>();
      // The settings panel takes the CanvasUi as an argument, so the component is added first and
      // its reference filled in afterwards.
      ui->setinter = BuildSettingPanel(root, *ui).gameObject().ref();
      giveup = &BuildGiveupPanel(root, *ui);
    });
  }
  GameObject* bottom = nullptr;
  GameObject* top = nullptr;
  GameObject* centre = nullptr;
  GameObject* giveup = nullptr;
};

TEST_F(CanvasUiTest, APixelCanvasFitsItsPanelsWhenCreated) {
  Build(Canvas::ScaleMode::ConstantPixelSize);
  // The bottom panel's offset shrinks with its scale: 100 * 0.96 = 96.
  EXPECT_NEAR(bottom->position().y, 96, 1e-3f);
  // The top panel sits at 1920 - 120 = 1800 before the fit, and the factor 1.04 lifts it to 1872.
  EXPECT_NEAR(top->position().y, 1800 * 1.04f, 1e-2f);
  EXPECT_NEAR(centre->position().y, 960 + 300, 1e-3f) << "other anchors keep their place";
  for (GameObject* panel : {bottom, top, centre}) EXPECT_FLOAT_EQ(panel->localScale().x, 0.96f);
}

TEST_F(CanvasUiTest, APixelCanvasIsFittedOnceNotAgainOnAResize) {
  Build(Canvas::ScaleMode::ConstantPixelSize);
  scene.input().SetScreenSize(1080, 2400);
  // Fitting again for 1080 x 2400 would give a scale of 1.08, so an unchanged 0.96 shows that
  // nothing was redone.
  ui->ChangeScale();
  EXPECT_NEAR(bottom->position().y, 96, 1e-3f);
  EXPECT_FLOAT_EQ(bottom->localScale().x, 0.96f);
}

// The scene's canvas keeps its 1080 x 1920 design whole on every screen shape, its panels
// unscaled, through each resize.
TEST_F(CanvasUiTest, ACanvasThatScalesWithTheScreenFollowsTheSideThatKeepsItsDesignInView) {
  Build(Canvas::ScaleMode::ScaleWithScreenSize);
  struct Screen {
    float width, height, scale;
  };
  // The expected scale is the smaller of width / 1080 and height / 1920. For 900 x 960 these are
  // 0.83 and 0.5, so 0.5 applies.
  const Screen screens[] = {
      {1080, 1920, 1},               // the design's own shape
      {1920, 1080, 1080 / 1920.0f},  // landscape: the height limits it, the sides have room
      {1080, 2400, 1},               // taller: the width limits it
      {540, 960, 0.5f},              // the desktop window
      {900, 960, 0.5f},              // widened: still the height
  };
  // One canvas passes through the sizes in turn, so anything left over from an earlier size would
  // show in a later one.
  for (const Screen& screen : screens) {
    scene.input().SetScreenSize(static_cast<int>(screen.width), static_cast<int>(screen.height));
    canvas.SetScreenSize({screen.width, screen.height});
    ui->ChangeScale();
    EXPECT_NEAR(canvas.scaleFactor(), screen.scale, 1e-4f) << screen.width << "x" << screen.height;
    EXPECT_GE(canvas.size().x, 1080 - 1e-2f) << screen.width << "x" << screen.height;
    EXPECT_GE(canvas.size().y, 1920 - 1e-2f) << screen.width << "x" << screen.height;
    // The panel is 100 high and centred 100 above the edge, so its lower side is at 100 - 50 = 50
    // in canvas units at each scale.
    EXPECT_NEAR(bottom->GetComponent<RectTransform>()->WorldRect().y, 50, 1e-2f) << "still on the bottom edge";
    for (GameObject* panel : {bottom, top, centre}) EXPECT_FLOAT_EQ(panel->localScale().x, 1);
  }
}

TEST_F(CanvasUiTest, GivingUpOnlyOpensDuringALevel) {
  Build(Canvas::ScaleMode::ScaleWithScreenSize);
  GameData& flags = GameData::GetInstance();
  // No level is running yet, so the request must neither show the panel nor pause the game.
  ui->OpenIsGiveup(*giveup);
  EXPECT_FALSE(giveup->activeSelf());
  EXPECT_FALSE(flags.gameisstop);
  flags.gameisstart = true;
  ui->OpenIsGiveup(*giveup);
  EXPECT_TRUE(giveup->activeSelf());
  EXPECT_TRUE(flags.gameisstop);
}

TEST_F(CanvasUiTest, TheSettingsPanelPausesTheBattleUntilItsCloseButton) {
  Build(Canvas::ScaleMode::ScaleWithScreenSize);
  GameData& flags = GameData::GetInstance();
  flags.gameisstart = true;
  ui->OpenSetting(*ui->setinter);
  EXPECT_TRUE(flags.gameisstop);
  EXPECT_TRUE(ui->setinter->Find("card/AudioON")->activeSelf()) << "a fresh install has the sound on";
  EXPECT_FALSE(ui->setinter->Find("card/AudioOFF")->activeSelf());
  // The button has to do both halves of closing: hide the panel and let the battle run again.
  ASSERT_TRUE(ui->setinter->Find("card/closebtn")->GetComponent<Button>()->Click());
  EXPECT_FALSE(flags.gameisstop);
  EXPECT_FALSE(ui->setinter->activeSelf());
}

}  // namespace
