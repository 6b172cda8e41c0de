#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "combat/tower_script.h"
#include "core/node_id.h"
#include "data/card_data.h"
#include "engine/camera.h"
#include "engine/ui.h"
#include "progress/change_combo.h"
#include "progress/money_data.h"
#include "progress/player_data.h"
#include "screens/battle_bars.h"
#include "screens/card_selection.h"
#include "screens/forecast_panel.h"
#include "screens/round_preview.h"
#include "screens/tower_bag.h"
#include "world/a_star.h"
#include "support/game_fixture.h"
#include "support/text_extent.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"
#include "world/map_data.h"

namespace {

struct Window {
  int width, height;
};

// A shipped level launched in a window of the given size, its first draft taken to the end, so the
// battle screen shows its bars, the combo strip and the leader.
struct BattleScreen {
  GameFixture fx{SANGUO_TEST_DATA_DIR};

  BattleScreen(int level, Window window) {
    fx.Start(window.width, window.height);
    fx.FillStamina();
    PlayerData::GetInstance().SetNowLevel(level);
    EXPECT_TRUE(fx.game().manage->StartMap());
    fx.game().waves->NextRound();
    CardSelection& draft = *fx.game().cards;
    for (int i = 0; i < 30 && draft.showinter->activeSelf(); ++i) {
      draft.Card(0)->Find("choosebtn")->GetComponent<Button>()->Click();
      fx.Frames(30);
    }
    EXPECT_FALSE(draft.showinter->activeSelf());
    fx.Frames(60);
  }
  const Camera& camera() { return *fx.game().camera; }
  const MapData& framing() { return MapData::GetInstance(); }
  int rows() { return static_cast<int>(framing().maxrow); }
  int cols() { return static_cast<int>(framing().maxcol); }
  // The four corners of a cell on the ground, all in the camera's view.
  bool CellInView(int row, int col) {
    for (float dx : {-0.5f, 0.5f})
      for (float dz : {-0.5f, 0.5f}) {
        const Vec3 s = camera().WorldToScreenPoint({static_cast<float>(col) + dx, 0, dz - static_cast<float>(row)});
        if (!camera().InViewport({s.x, s.y})) return false;
      }
    return true;
  }
  bool RowInView(int row) {
    for (int c = 0; c < cols(); ++c)
      if (!CellInView(row, c)) return false;
    return true;
  }
  Rect CellRect(int row, int col) {
    const Vec3 a = camera().WorldToScreenPoint({static_cast<float>(col) - 0.5f, 0, -0.5f - static_cast<float>(row)});
    const Vec3 b = camera().WorldToScreenPoint({static_cast<float>(col) + 0.5f, 0, 0.5f - static_cast<float>(row)});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  // Every road's start and end cell in the camera's view, as screen rectangles.
  std::vector<Rect> RoadEndsInView() {
    std::vector<Rect> ends;
    for (const std::vector<int>& route : AStar::GetInstance().roadpath)
      for (const int cell : route.empty() ? std::vector<int>{} : std::vector<int>{route.front(), route.back()})
        if (const int row = NodeId::Row(cell), col = NodeId::Col(cell); CellInView(row, col))
          ends.push_back(CellRect(row, col));
    return ends;
  }
  // A road cell of the first route that the view shows clear of the interface: a tap there
  // clears the selection.
  int RoadCellInView() {
    const std::vector<int>& route = AStar::GetInstance().roadpath.front();
    for (size_t i = 1; i + 1 < route.size(); ++i) {
      const int cell = route[i], row = NodeId::Row(cell), col = NodeId::Col(cell);
      if (CellInView(row, col) && !IsPointerOverUi(*fx.game().canvas, CellPoint(row, col))) return cell;
    }
    ADD_FAILURE() << "no road cell in view";
    return route.front();
  }
  Vec2 CellPoint(int row, int col) {
    const Vec3 p = camera().WorldToScreenPoint({static_cast<float>(col), 0, -static_cast<float>(row)});
    return {p.x, p.y};
  }
  void Tap(Vec2 at) {
    fx.scene().input().PointerDown(at);
    fx.Frames(1);
    fx.scene().input().PointerUp(at);
    fx.Frames(30);
  }
  Rect Viewport() {
    return {static_cast<float>(camera().pixelX()), static_cast<float>(camera().pixelY()),
            static_cast<float>(camera().pixelWidth()), static_cast<float>(camera().pixelHeight())};
  }
  // An element's rectangle in screen pixels.
  Rect OnScreen(const Rect& units) {
    const Canvas& canvas = *fx.game().canvas;
    const Vec2 low = canvas.CanvasToScreen({units.x, units.y}), high = canvas.CanvasToScreen({units.xMax(), units.yMax()});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }
};

const Window kWindows[] = {{540, 960}, {360, 640}, {960, 540}};

struct OpeningFraming : ::testing::TestWithParam<std::tuple<int, Window>> {};

std::string Name(const ::testing::TestParamInfo<OpeningFraming::ParamType>& info) {
  const Window w = std::get<1>(info.param);
  return "level" + std::to_string(std::get<0>(info.param)) + "_" + std::to_string(w.width) + "x" +
         std::to_string(w.height);
}

// Nothing the battle screen shows at the opening lies over the camera's view: the bars stay in
// their bands and the board is framed between them.
TEST_P(OpeningFraming, NoShownElementLiesOverTheBoardsView) {
  BattleScreen battle(std::get<0>(GetParam()), std::get<1>(GetParam()));
  const Rect view = battle.Viewport();
  EXPECT_GT(view.h, 0.6f * static_cast<float>(std::get<1>(GetParam()).height));
  ForEachVisible(*battle.fx.game().canvas, [&](GameObject& object, const Rect& units) {
    const Rect r = battle.OnScreen(units);
    const Rect overlap = Rect::Intersect(r, view);
    EXPECT_TRUE(overlap.w < 0.5f || overlap.h < 0.5f) << object.name << " covers " << overlap.w << "x" << overlap.h;
  });
}

// The whole board shows between the bars where the largest size allows it (levels 1-8); the two
// tallest maps are a row or so taller than the view at that size, which then shows only board,
// with the leader and the road starts, where the enemies come in, in it.
TEST_P(OpeningFraming, TheBoardFillsTheViewWithTheLeaderAndTheEnds) {
  const int level = std::get<0>(GetParam());
  BattleScreen battle(level, std::get<1>(GetParam()));
  const MapData& framing = battle.framing();
  if (level <= 8) {
    for (int r = 0; r < battle.rows(); ++r) EXPECT_TRUE(battle.RowInView(r)) << "row " << r;
  } else {
    EXPECT_EQ(framing.noworthsize, framing.maxsize);
    const int leader = battle.fx.game().towers->nowleadercor;
    EXPECT_TRUE(battle.CellInView(NodeId::Row(leader), NodeId::Col(leader)));
    for (const std::vector<int>& route : AStar::GetInstance().roadpath) {
      const int start = route.back();
      EXPECT_TRUE(battle.CellInView(NodeId::Row(start), NodeId::Col(start))) << "road start " << start;
    }
    EXPECT_FALSE(battle.RowInView(battle.rows() - 1));
    // The view shows no more than half a tile of air (and a pixel or two of rounding) past the board's top edge.
    const Camera& camera = battle.camera();
    EXPECT_GE(camera.WorldToScreenPoint({0, 0, 1.0f}).y, static_cast<float>(camera.pixelY() + camera.pixelHeight()) - 2);
  }
}

// A pan as far as it goes brings the first row, then the last, wholly into the view between the
// bars, so the bars never hide a start or an end for good.
TEST_P(OpeningFraming, APanToEitherEdgeBringsItsRowIntoView) {
  BattleScreen battle(std::get<0>(GetParam()), std::get<1>(GetParam()));
  MapData& framing = MapData::GetInstance();
  framing.CamMove({0, 0, -1000});
  EXPECT_TRUE(battle.RowInView(0));
  framing.CamMove({0, 0, 2000});
  EXPECT_TRUE(battle.RowInView(battle.rows() - 1));
}

// Every build tile of a level tapped in turn: empty ones open the bag list, which builds its first
// general there, and a second tap on the tower opens its actions. Neither panel ever lies over the
// tile tapped or a road's start or end in view; one lies over the round's controls only when both
// edges of the board's view would hide the tile (with a finger's room), a start or an end.
TEST_P(OpeningFraming, ThePanelsATapOpensLeaveTheTileAndTheRoadEndsInSight) {
  BattleScreen battle(std::get<0>(GetParam()), std::get<1>(GetParam()));
  GameScene& game = battle.fx.game();
  TowerBag& bag = *game.bag;
  const std::vector<Rect> ends = battle.RoadEndsInView();
  const int road = battle.RoadCellInView();
  const float scale = game.canvas->scaleFactor();
  const float topBar = static_cast<float>(std::get<1>(GetParam()).height) - kTopBarHeight * scale;
  const float bottomDock = kPanelDockBottom * scale, finger = kFingerRoom * scale;
  int checked = 0;
  auto check = [&](const Ref<GameObject>& panel, int row, int col) {
    ASSERT_TRUE(panel->activeSelf()) << row << "," << col;
    UiLayout(*game.canvas);
    const Rect p = battle.OnScreen(panel->GetComponent<RectTransform>()->WorldRect());
    const Rect tile = battle.CellRect(row, col);
    EXPECT_TRUE(Rect::Intersect(p, tile).IsEmpty()) << panel->name << " over " << row << "," << col;
    for (const Rect& end : ends)
      EXPECT_TRUE(Rect::Intersect(p, end).IsEmpty()) << panel->name << " hides a road's start or end, tapping " << row << "," << col;
    ++checked;
    if (p.y > bottomDock - 1) return;
    const Vec2 at = battle.CellPoint(row, col);
    for (const float low : {bottomDock, topBar - p.h}) {
      const Rect docked{p.x, low, p.w, p.h};
      bool hides = at.y + finger > low && at.y - finger < low + p.h;
      for (const Rect& end : ends) hides = hides || !Rect::Intersect(docked, end).IsEmpty();
      EXPECT_TRUE(hides) << panel->name << " over the controls, tapping " << row << "," << col;
    }
  };
  for (int r = 0; r < battle.rows(); ++r)
    for (int c = 0; c < battle.cols(); ++c) {
      const Ref<GameObject>& tile = game.towers->walllist(r, c);
      const Vec2 at = battle.CellPoint(r, c);
      if (!tile || !battle.CellInView(r, c) || IsPointerOverUi(*game.canvas, at)) continue;
      const bool built = tile->GetComponent<TowerScript>()->nowpeopletower != 0;
      battle.Tap(at);
      check(built ? bag.actioninter : bag.showinter, r, c);
      if (built || bag.baglist.empty()) {
        battle.Tap(battle.CellPoint(NodeId::Row(road), NodeId::Col(road)));
        continue;
      }
      bag.CreatTower(0);
      battle.Tap(battle.CellPoint(NodeId::Row(road), NodeId::Col(road)));
      battle.Tap(at);
      check(bag.actioninter, r, c);
      battle.Tap(battle.CellPoint(NodeId::Row(road), NodeId::Col(road)));
    }
  EXPECT_GT(checked, 20);
}

// The shown, written labels under an object, with where their texts lie on the canvas.
void ShownTexts(GameObject& object, std::vector<std::pair<std::string, Rect>>& texts) {
  if (!object.activeInHierarchy()) return;
  const Label* label = object.GetComponent<Label>();
  if (label && !label->text().empty())
    texts.emplace_back(label->text(), TextExtent(*label, object.GetComponent<RectTransform>()->WorldRect()));
  for (const auto& child : object.children()) ShownTexts(*child, texts);
}

void EveryLabel(const GameObject& object, const std::function<void(const GameObject&, const Label&)>& visit) {
  if (const Label* label = object.GetComponent<Label>()) visit(object, *label);
  for (const auto& child : object.children()) EveryLabel(*child, visit);
}

// Every text of every screen, shown or not (the battle's open with its first draft taken, the
// menus and the result screens waiting hidden), is at least 14 pixels high in a 540 x 960 window.
TEST(EveryScreen, NoTextIsSmallerThan14PixelsInAPhoneSizedWindow) {
  BattleScreen battle(1, kWindows[0]);
  Canvas& canvas = *battle.fx.game().canvas;
  int labels = 0;
  EveryLabel(canvas.gameObject(), [&](const GameObject& object, const Label& label) {
    ++labels;
    EXPECT_GE(static_cast<float>(label.fontSize) * canvas.scaleFactor(), 14.0f - 1e-3f)
        << object.name << " (" << label.text() << ")";
  });
  EXPECT_GT(labels, 200);
}

// With the next round's preview open, a tap on any build tile opens a panel that leaves the
// preview's strip uncovered.
TEST_P(OpeningFraming, ThePanelsATapOpensLeaveAnOpenPreviewInSight) {
  BattleScreen battle(std::get<0>(GetParam()), std::get<1>(GetParam()));
  GameScene& game = battle.fx.game();
  TowerBag& bag = *game.bag;
  game.preview->Toggle();
  battle.fx.Frames(1);
  ASSERT_TRUE(game.preview->IsOpen());
  const int road = battle.RoadCellInView();
  int checked = 0;
  for (int r = 0; r < battle.rows(); ++r)
    for (int c = 0; c < battle.cols(); ++c) {
      const Ref<GameObject>& tile = game.towers->walllist(r, c);
      const Vec2 at = battle.CellPoint(r, c);
      if (!tile || !battle.CellInView(r, c) || IsPointerOverUi(*game.canvas, at)) continue;
      battle.Tap(at);
      const bool built = tile->GetComponent<TowerScript>()->nowpeopletower != 0;
      const Ref<GameObject>& panel = built ? bag.actioninter : bag.showinter;
      ASSERT_TRUE(panel->activeSelf()) << r << "," << c;
      UiLayout(*game.canvas);
      const Rect p = panel->GetComponent<RectTransform>()->WorldRect();
      const Rect strip = game.preview->gameObject().GetComponent<RectTransform>()->WorldRect();
      EXPECT_TRUE(Rect::Intersect(p, strip).IsEmpty()) << panel->name << " over the preview, tapping " << r << "," << c;
      ++checked;
      battle.Tap(battle.CellPoint(NodeId::Row(road), NodeId::Col(road)));
      ASSERT_TRUE(game.preview->IsOpen());
    }
  EXPECT_GT(checked, 10);
}

// The panels a touch on the board opens are no taller than the bars under the board, so where
// they dock over the round's controls they hide none of it.
TEST(BoardPanels, DockedOverTheControlsTheyHideNoBoard) {
  BattleScreen battle(1, kWindows[0]);
  TowerBag& bag = *battle.fx.game().bag;
  for (const Ref<GameObject>& panel : {bag.showinter, bag.actioninter, bag.mosterinter})
    EXPECT_LE(panel->GetComponent<RectTransform>()->Size().y, kBottomBarsHeight) << panel->name;
}

// The next round's preview strip and a forecast card, shown before the fight, leave every road's
// start and end in view uncovered, and the player-tools bar with them.
TEST_P(OpeningFraming, TheLookAheadPanelsLeaveTheRoadEndsAndTheToolsInSight) {
  BattleScreen battle(std::get<0>(GetParam()), std::get<1>(GetParam()));
  GameScene& game = battle.fx.game();
  const std::vector<Rect> ends = battle.RoadEndsInView();
  ASSERT_FALSE(ends.empty());
  const float toolsTop = kBottomBarsHeight * game.canvas->scaleFactor();
  game.preview->Toggle();
  ForecastSummary summary;
  summary.runs = 30;
  game.forecast->Show(summary);
  battle.fx.Frames(1);
  UiLayout(*game.canvas);
  for (GameObject* panel : {&game.preview->gameObject(), &game.forecast->gameObject()}) {
    ASSERT_TRUE(panel->activeSelf()) << panel->name;
    const Rect p = battle.OnScreen(panel->GetComponent<RectTransform>()->WorldRect());
    for (const Rect& end : ends) EXPECT_TRUE(Rect::Intersect(p, end).IsEmpty()) << panel->name << " hides a road end";
    EXPECT_GE(p.y, toolsTop - 0.5f) << panel->name << " lies over the player-tools bar";
  }
}

// Every combo's strip entry, with its member count and with its levels' needs: each text lies
// inside the entry's face, and no two of them touch.
TEST(ComboStrip, EveryEntryShowsItsNameAndNumbersApartInsideItsFace) {
  BattleScreen battle(1, kWindows[0]);
  Scene& scene = battle.fx.scene();
  Canvas& canvas = *battle.fx.game().canvas;
  ChangeCombo& strip = *battle.fx.game().towers->combosp;
  const std::vector<int32_t> combos = CardData::GetInstance().GetComboID();
  ASSERT_GT(combos.size(), 20u);
  for (const int32_t id : combos)
    for (const bool leveled : {false, true}) {
      GameObject& entry = scene.Spawn(strip.comboitem, strip.combolist.get(), "probe");
      auto& sp = *entry.GetComponent<ComboMessage>();
      sp.InitMessage(id);
      sp.ShowInter->SetActive(true);
      sp.lvinter0->SetActive(!leveled);
      sp.lvinter1->SetActive(leveled);
      SetText(sp.lvinternum1[0], "6");
      UiLayout(canvas);
      const Rect face = sp.ShowInter->GetComponent<RectTransform>()->WorldRect();
      std::vector<std::pair<std::string, Rect>> texts;
      ShownTexts(entry, texts);
      const std::string what = std::to_string(id) + (leveled ? " with levels" : " with its count");
      EXPECT_GE(texts.size(), leveled ? 2u : 4u) << what;
      for (size_t i = 0; i < texts.size(); ++i) {
        const Rect& t = texts[i].second;
        EXPECT_TRUE(t.x >= face.x && t.xMax() <= face.xMax() && t.y >= face.y && t.yMax() <= face.yMax())
            << what << ": " << texts[i].first << " leaves the entry: " << t.x << ".." << t.xMax() << " of " << face.x << ".." << face.xMax();
        for (size_t j = 0; j < i; ++j)
          EXPECT_TRUE(Rect::Intersect(t, texts[j].second).IsEmpty())
              << what << ": " << texts[i].first << " touches " << texts[j].first;
      }
      scene.Destroy(entry);
      battle.fx.Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, OpeningFraming,
                         ::testing::Combine(::testing::Range(1, 11), ::testing::ValuesIn(kWindows)), Name);

}  // namespace
