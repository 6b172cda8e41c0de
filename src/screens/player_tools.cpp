/*
 * Keeps a row of tool buttons above the bottom controls and shows it only while a level is being
 * played. BuildPlayerTools creates the root with the component and a separate row beneath it,
 * AddTool fills the row, and Update switches the row and renews the live captions. The component
 * sits on the root so that hiding the row doesn't stop the Update that has to show it again.
 */
#include "screens/player_tools.h"

#include "core/game_data.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "screens/ui_builders.h"
#include "world/creat_moster.h"

namespace {
// The band runs from the bottom controls' top (180 units up) to the board's lower edge (about
// 380): the row sits in its middle with air on both sides.
constexpr float kRowY = 280;
constexpr Vec2 kRowSize{1040, 100};
// Five tools with their gaps take 880 of the row's 1040 units; six would need 1060.
constexpr Vec2 kToolSize{160, 90};
constexpr float kToolGap = 20;
constexpr int kCaptionFont = 36;
}  // namespace

// Needs row_, so it may be called only after BuildPlayerTools has set it. The empty position is
// enough because the row's layout group places the button.
GameObject& PlayerTools::AddTool(const char* name, const std::string& label, std::function<void()> onPress) {
  GameObject& tool = UiButton(*row_, name, label, {0, 0.5f}, {}, kToolSize, std::move(onPress));
  tool.Find("caption")->GetComponent<Label>()->fontSize = kCaptionFont;
  return tool;
}

GameObject& PlayerTools::AddTool(const char* name, std::function<std::string()> label, std::function<void()> onPress) {
  // The function is called for the first text before it is moved into live_, where Update goes on
  // using it.
  GameObject& tool = AddTool(name, label(), std::move(onPress));
  live_.push_back({RefOf(tool.Find("caption")->GetComponent<Label>()), std::move(label)});
  return tool;
}

bool PlayerTools::shown() const { return row_ && row_->activeSelf(); }

std::vector<std::string> PlayerTools::Names() const {
  std::vector<std::string> names;
  if (row_)
    for (const auto& child : row_->children()) names.push_back(child->name);
  return names;
}

void PlayerTools::Awake() { flags_ = &GameData::GetInstance(); }

void PlayerTools::Update() {
  if (!row_) return;
  // An outcome of 0 counts as undecided; any other value hides the row, as does a missing wavesp.
  const bool inPlay = flags_->gameisstart && wavesp && wavesp->outcome == 0;
  if (row_->activeSelf() != inPlay) row_->SetActive(inPlay);
  if (!inPlay) return;
  // Caption functions run on every frame in play, and a second time when the text has changed, so
  // they should be cheap and have no side effects.
  for (const LiveCaption& caption : live_)
    if (caption.label && caption.label->text() != caption.text()) caption.label->SetText(caption.text());
}

PlayerTools& BuildPlayerTools(GameObject& battle) {
  GameObject& root = battle.scene().CreateObject("toolbar", &battle);
  root.AddComponent<RectTransform>().SetAnchored({0.5f, 0}, {0.5f, 0.5f}, {0, kRowY}, kRowSize);
  PlayerTools& tools = root.AddComponent<PlayerTools>();
  GameObject& row = UiBox(root, "tools", {0.5f, 0.5f}, {}, kRowSize);
  auto& layout = row.AddComponent<LayoutGroup>(LayoutGroup::Kind::Row);
  layout.spacing = {kToolGap, 0};
  layout.childAlignment = {0.5f, 0.5f};
  row.SetActive(false);
  tools.row_ = row.ref();
  return tools;
}
