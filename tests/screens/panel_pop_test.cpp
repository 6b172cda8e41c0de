#include "screens/panel_pop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace {

struct PanelPopTest : ::testing::Test {
  Context context;
  ContextScope scope{context};
  Scene scene{context.time()};
  GameObject* panel = nullptr;

  // A hidden panel the scene gave `rest` as its scale.
  void Build(float rest) {
    scene.Build([&] {
      panel = &scene.CreateObject("panel");
      panel->SetLocalScale({rest, rest, rest});
      panel->AddComponent<PanelPop>();
      panel->SetActive(false);
    });
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) scene.Step(1.0f / 60.0f);
  }
};

// Each showing grows the panel from a little smaller to the scale it rests at, which a second
// showing mid-way or a fitted scale does not change.
TEST_F(PanelPopTest, EveryShowingGrowsThePanelIntoItsOwnScale) {
  for (float rest : {1.0f, 0.96f}) {
    Build(rest);
    for (int showing = 0; showing < 2; ++showing) {
      panel->SetActive(true);
      EXPECT_FLOAT_EQ(panel->localScale().x, rest * PanelPop::kStartScale) << rest;
      Seconds(PanelPop::kSeconds / 2);
      EXPECT_NE(panel->localScale().x, rest * PanelPop::kStartScale) << "moving";
      if (showing == 0) {  // hidden and shown again before it arrives
        panel->SetActive(false);
        continue;
      }
      Seconds(PanelPop::kSeconds);
      EXPECT_FLOAT_EQ(panel->localScale().x, rest) << rest;
      EXPECT_FLOAT_EQ(panel->localScale().y, rest) << rest;
    }
  }
}

// A 1080 x 1920 canvas (one unit a pixel): a picture at the back, a screen over it holding a shade,
// and on the shade a card that pops, with a button in its middle. The shade is hidden to close.
struct PanelCloseTest : ::testing::Test {
  Context context;
  ContextScope scope{context};
  Scene scene{context.time()};
  GameObject* screen = nullptr;
  GameObject* shade = nullptr;
  GameObject* card = nullptr;
  static constexpr Vec2 kMiddle{540, 960};
  static constexpr float kCardWidth = 600;

  PanelCloseTest() {
    scene.Build([&] {
      GameObject& root = scene.CreateObject("Canvas");
      root.AddComponent<Canvas>();
      Box("back", root, {1080, 1920}).AddComponent<Image>();
      screen = &Box("screen", root, {1080, 1920});
      shade = &Box("shade", *screen, {1080, 1920});
      card = &Box("card", *shade, {kCardWidth, 600});
      card->AddComponent<Image>();
      card->AddComponent<PanelPop>();
      Box("button", *card, {200, 100}).AddComponent<Button>();
      shade->SetActive(false);
    });
  }
  GameObject& Box(const char* name, GameObject& parent, Vec2 size) {
    GameObject& box = scene.CreateObject(name, &parent);
    box.AddComponent<RectTransform>().SetAnchored({0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    return box;
  }
  Canvas& canvas() { return *scene.FindObjectOfType<Canvas>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(1.0f / 60.0f);
  }
  static int FramesOf(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }
  // The card's drawn width, 0 when it is not drawn.
  float CardDrawn() {
    float width = 0;
    ForEachVisible(canvas(), [&](GameObject& o, const Rect& r) {
      if (&o == card) width = r.w;
    });
    return width;
  }
  std::string Touched() {
    GameObject* hit = UiPick(canvas(), kMiddle);
    return hit ? hit->name : "(none)";
  }
  void Open() {
    shade->SetActive(true);
    Frames(FramesOf(PanelPop::kSeconds) + 1);
  }
};

// Hidden at once, as the game sees it, so touches reach what lies below from that frame on; the
// card shrinks on screen for the close tween's time, then is no longer drawn.
TEST_F(PanelCloseTest, AClosedPanelShrinksAwayWithoutTakingTouches) {
  Open();
  EXPECT_FLOAT_EQ(CardDrawn(), kCardWidth);
  EXPECT_EQ(Touched(), "button");
  shade->SetActive(false);
  EXPECT_FALSE(shade->activeInHierarchy());
  std::vector<float> widths;
  for (int frame = 0; frame < 2 * FramesOf(PanelPop::kCloseSeconds); ++frame) {
    Frames(1);
    EXPECT_EQ(Touched(), "back") << frame;
    if (const float width = CardDrawn(); width > 0) widths.push_back(width);
  }
  ASSERT_EQ(widths.size(), static_cast<size_t>(PanelPop::kCloseSeconds * 60));  // whole frames inside it
  for (size_t i = 1; i < widths.size(); ++i) EXPECT_LT(widths[i], widths[i - 1]) << i;
  EXPECT_GT(widths.back(), kCardWidth * PanelPop::kEndScale);
}

// Opened again before it has gone: it pops back and takes touches at once, and the old close
// neither hides it later nor keeps it drawn after the next close.
TEST_F(PanelCloseTest, ShowingAgainWhileClosingPopsItBack) {
  Open();
  shade->SetActive(false);
  Frames(2);
  shade->SetActive(true);
  EXPECT_EQ(Touched(), "button");
  EXPECT_FLOAT_EQ(card->localScale().x, PanelPop::kStartScale);
  Frames(FramesOf(PanelPop::kCloseSeconds + PanelPop::kSeconds));
  EXPECT_FLOAT_EQ(CardDrawn(), kCardWidth);
  EXPECT_EQ(Touched(), "button");
  shade->SetActive(false);
  Frames(FramesOf(PanelPop::kCloseSeconds));
  EXPECT_EQ(CardDrawn(), 0);
}

// When the screen around the panel is put away, nothing lingers, even if the panel's own closing
// had begun.
TEST_F(PanelCloseTest, APanelThatGoesWithItsScreenGoesAtOnce) {
  for (bool closingFirst : {false, true}) {
    Open();
    if (closingFirst) shade->SetActive(false);
    screen->SetActive(false);
    Frames(1);
    EXPECT_EQ(CardDrawn(), 0) << closingFirst;
    screen->SetActive(true);
    shade->SetActive(false);
  }
}

// An outer panel that animates its own closing takes an inner one along unchanged.
TEST_F(PanelCloseTest, AnOuterPanelClosesForTheInnerOne) {
  shade->AddComponent<PanelPop>();
  Open();
  shade->SetActive(false);
  Frames(2);
  EXPECT_GT(CardDrawn(), 0);
  EXPECT_FLOAT_EQ(card->localScale().x, 1);
  EXPECT_LT(shade->localScale().x, 1);
}

}  // namespace
