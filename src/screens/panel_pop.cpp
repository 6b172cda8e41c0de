#include "screens/panel_pop.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween.h"

// The scale the panel rests at is whatever the scene gave it before it was first shown.
void PanelPop::Awake() { restScale_ = gameObject().localScale; }

void PanelPop::OnEnable() {
  Tweens& tweens = scene().tweens();
  tweens.KillAll(gameObject());
  gameObject().localScale = restScale_ * kStartScale;
  tweens.Scale(gameObject(), restScale_, kSeconds).SetEase(Ease::OutBack);
}
