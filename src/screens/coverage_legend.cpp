#include "screens/coverage_legend.h"

#include <string>

#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/panel_dock.h"
#include "screens/ui_builders.h"
#include "world/coverage_map.h"

namespace {
// Down the right edge, under the combo strip's button (top right, 110 units high from 155 down):
// the strip itself grows along the top, and the board's middle stays clear.
constexpr float kKeyTop = -280;
constexpr Vec2 kKeySize{112, 430};
constexpr Vec2 kSwatchSize{96, 56};
constexpr float kSwatchStep = 64;
constexpr int kFont = 32;
}  // namespace

void CoverageLegend::Update() {
  const bool shown = mapsp && mapsp->shown;
  if (keyinter && keyinter->activeSelf() != shown) keyinter->SetActive(shown);
}

// "塔数" over one swatch for each count the tints tell apart, then what the numbers are.
CoverageLegend& BuildCoverageLegend(GameObject& battle, CoverageMap& map) {
  GameObject& root = battle.scene().CreateObject("coveragekey", &battle);
  root.AddComponent<RectTransform>().Stretch();
  CoverageLegend& legend = root.AddComponent<CoverageLegend>();
  legend.mapsp = RefOf(&map);
  GameObject& key = UiBox(root, "keyinter", {1, 1}, {-kKeySize.x / 2 - 6, kKeyTop - kKeySize.y / 2}, kKeySize);
  UiPanelFace(key, PanelLook::Ink, 12);
  key.tag = kBoardPanelTag;
  UiLabel(key, "caption", "塔数", {0.5f, 1}, {0, -35}, {kKeySize.x, 50}).fontSize = kFont;
  for (int towers = 0; towers < kCoverShades; ++towers) {
    const std::string count = std::to_string(towers) + (towers == kCoverShades - 1 ? "+" : "");
    const float y = -100 - kSwatchStep * static_cast<float>(towers);
    GameObject& swatch = UiBox(key, ("swatch" + count).c_str(), {0.5f, 1}, {0, y}, kSwatchSize);
    Color tint = CoverColor(towers);
    tint.a = 1;
    swatch.AddComponent<Image>().color = tint;
    UiLabel(swatch, "count", count, {0.5f, 0.5f}, {}, kSwatchSize).fontSize = kFont;
  }
  UiLabel(key, "numbers", "数字", {0.5f, 0}, {0, 80}, {kKeySize.x, 44}).fontSize = kFont;
  UiLabel(key, "dps", "=秒伤", {0.5f, 0}, {0, 36}, {kKeySize.x, 44}).fontSize = kFont;
  key.SetActive(false);
  legend.keyinter = key.ref();
  return legend;
}
