#include "screens/canvas_ui.h"

#include "core/game_data.h"
#include "world/game_manage.h"

void CanvasUi::OpenInter(GameObject& go) {
  GameData::GetInstance().gameisstop = true;
  go.SetActive(true);
}

void CanvasUi::OpenIsGiveup(GameObject& go) {
  if (GameData::GetInstance().gameisstart) OpenInter(go);
}

void CanvasUi::close(GameObject& go) {
  GameData::GetInstance().gameisstop = false;
  go.SetActive(false);
}

void CanvasUi::AgainLevel() {
  GameData::GetInstance().gameisstart = false;
  gmsp->cleanMap();
  gmsp->initUI();
  if (loseinter) loseinter->SetActive(false);
  if (levelinter) levelinter->SetActive(true);
}
