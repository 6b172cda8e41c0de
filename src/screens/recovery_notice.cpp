/*
 * Splits the notice into clauses, stacks them as labels on a card and adds a button that hides the
 * panel. The panel is built even for an empty notice, but is then left inactive.
 */
#include "screens/recovery_notice.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "screens/ui_builders.h"

namespace {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr float kLineHeight = 70;

// One line per clause, so the long path of the moved file stands on a line of its own.
std::vector<std::string> Clauses(const std::string& notice) {
  const std::string comma = "，";
  std::vector<std::string> lines;
  size_t from = 0;
  // The full-width comma takes several bytes, so the search resumes after its whole length. The
  // commas themselves are dropped.
  for (size_t at; (at = notice.find(comma, from)) != std::string::npos; from = at + comma.size())
    lines.push_back(notice.substr(from, at - from));
  // The rest is added even when empty, so there is at least one line and size() - 1 below cannot
  // wrap.
  lines.push_back(notice.substr(from));
  return lines;
}
}  // namespace

GameObject& BuildRecoveryNotice(GameObject& canvas, const std::string& notice) {
  GameObject& panel = UiPanel(canvas, "recoverynotice", "存档");
  GameObject& card = UiBox(panel, "card", kCenter, {0, -160}, {1000, 560});
  card.AddComponent<Image>().color = Color::FromBytes(60, 40, 28, 250);
  const std::vector<std::string> lines = Clauses(notice);
  // Centres the block 80 above the card's middle, clear of the button: three lines stand at 150,
  // 80 and 10.
  float y = kLineHeight * static_cast<float>(lines.size() - 1) / 2 + 80;
  for (size_t i = 0; i < lines.size(); ++i, y -= kLineHeight) {
    const std::string name = "line" + std::to_string(i);
    UiLabel(card, name.c_str(), lines[i], kCenter, {0, y}, {960, kLineHeight}).fontSize = 28;
  }
  UiButton(card, "okbtn", "知道了", kCenter, {0, -190}, {300, 110}, [&panel] { panel.SetActive(false); });
  panel.SetActive(!notice.empty());
  return panel;
}
