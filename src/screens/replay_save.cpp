/*
 * Offers to write the replay of the game just played and reports the outcome in two lines of text.
 * BuildReplaySave puts the button and the labels on the result screen and wires the press to Save.
 * Each enable resets them, and Save then calls the function the run has set and shows either the
 * file's name and folder or the error.
 */
#include "screens/replay_save.h"

#include <exception>
#include <filesystem>

#include "engine/scene.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "progress/player_data.h"
#include "screens/ui_builders.h"

namespace {
// Under the result dialog, whose lower edge lies 420 units up the screen.
constexpr float kButtonY = 330;
constexpr Vec2 kButtonSize{360, 100};
constexpr float kSavedY = 230;
constexpr float kFolderY = 175;
constexpr size_t kShownPathBytes = 90;
}  // namespace

void ReplaySave::OnEnable() {
  level_ = PlayerData::GetInstance().GetNowLevel();
  // A successful save leaves the button disabled, so it is enabled again here. The reference is
  // empty until BuildReplaySave assigns it, after the component was added.
  if (auto* button = savebtn ? savebtn->GetComponent<Button>() : nullptr) button->interactable = true;
  SetText(savedtext, "");
  SetText(foldertext, "");
}

void ReplaySave::Save() {
  if (!save) {
    SetText(savedtext, "这一局没有录像");
    return;
  }
  try {
    const std::filesystem::path file = save(level_);
    SetText(savedtext, "录像已保存：" + Printable(file.filename().string(), kShownPathBytes));
    SetText(foldertext, Printable(file.parent_path().string(), kShownPathBytes));
    // Reached only when nothing above has thrown: a failed save leaves the button usable for
    // another try, a successful one blocks it until the next enable.
    savebtn->GetComponent<Button>()->interactable = false;
  } catch (const std::exception& e) {
    SetText(savedtext, "录像未能保存");
    SetText(foldertext, Printable(e.what(), kShownPathBytes));
  }
}

ReplaySave& BuildReplaySave(GameObject& screen) {
  ReplaySave& offer = screen.AddComponent<ReplaySave>();
  offer.savebtn = UiButton(screen, "replaybtn", "保存录像", {0.5f, 0}, {0, kButtonY}, kButtonSize, [&offer] {
                    offer.Save();
                  }).ref();
  offer.savebtn->Find("caption")->GetComponent<Label>()->fontSize = 44;
  Label& saved = UiLabel(screen, "replaysaved", "", {0.5f, 0}, {0, kSavedY}, {1000, 60});
  saved.fontSize = 36;
  saved.color = Color::FromBytes(240, 200, 110);
  Label& folder = UiLabel(screen, "replayfolder", "", {0.5f, 0}, {0, kFolderY}, {1040, 50});
  folder.fontSize = 28;
  folder.color = Color::FromBytes(220, 210, 190);
  offer.savedtext = RefOf(&saved);
  offer.foldertext = RefOf(&folder);
  return offer;
}
