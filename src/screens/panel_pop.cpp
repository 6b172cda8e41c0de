#include "screens/panel_pop.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui_rect.h"

// The scale the panel rests at is whatever the scene gave it before it was first shown.
void PanelPop::Awake() { restScale_ = gameObject().localScale(); }

void PanelPop::OnEnable() {
  StopLingering();
  Tweens& tweens = scene().tweens();
  tweens.KillAll(gameObject());
  gameObject().SetLocalScale(restScale_ * kStartScale);
  tweens.Scale(gameObject(), restScale_, kSeconds).SetEase(Ease::OutBack);
}

void PanelPop::OnDisable() {
  StopLingering();
  Tweens& tweens = scene().tweens();
  tweens.KillAll(gameObject());
  RectTransform* closed = ClosedElement();
  if (!closed) {
    gameObject().SetLocalScale(restScale_);
    return;
  }
  closed->drawnWhileHidden = true;
  lingering_ = RefOf(closed);
  tweens.Scale(gameObject(), restScale_ * kEndScale, kCloseSeconds).SetEase(Ease::InQuad).OnComplete([this] {
    StopLingering();
  });
}

// The element whose hiding closed this panel: the panel itself, or the shade it lies on, while
// everything above is still shown. An outer panel that animates itself closes for this one.
RectTransform* PanelPop::ClosedElement() const {
  const GameObject& self = gameObject();
  const GameObject* shade = self.parent();
  if (shade && shade->GetComponent<PanelPop>()) return nullptr;
  const GameObject* hidden = !self.activeSelf() ? &self : shade && !shade->activeSelf() ? shade : nullptr;
  if (!hidden || (hidden->parent() && !hidden->parent()->activeInHierarchy())) return nullptr;
  return hidden->GetComponent<RectTransform>();
}

void PanelPop::StopLingering() {
  if (lingering_) lingering_->drawnWhileHidden = false;
  lingering_ = {};
}
