/*
 * Pulses a renderer's emission colour and removes short-lived effect objects. Enabling the glint
 * caches the renderer's materials and may start a coroutine that rewrites their colour every
 * frame; stopping ends the coroutine and switches the material keyword off. The destroying
 * component only schedules its object's removal.
 */
#include "screens/visual_effects.h"

#include "engine/context.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace {
constexpr float kDestroyAfterSeconds = 2;

bool Outside(float value, float low, float high) { return value < low || value > high; }
}  // namespace

void Tavrin_Glinting::OnEnable() {
  _renderer = gameObject().GetComponent<Renderer>();
  _materials = _renderer ? _renderer->materials() : std::span<Material>{};
  if (_autoStart) StartGlinting();
}

void Tavrin_Glinting::StartGlinting() {
  isGlinting = true;
  if (_materials.empty()) return;
  for (Material& m : _materials) m.EnableKeyword(_keyword);
  // A running pulse is stopped first; otherwise two coroutines would write the same materials and
  // both advance _v.
  if (_glinting) StopCoroutine(_glinting);
  _glinting = StartCoroutine(Glint());
}

void Tavrin_Glinting::StopGlinting() {
  isGlinting = false;
  for (Material& m : _materials) m.DisableKeyword(_keyword);
  if (_glinting) StopCoroutine(_glinting);
  _glinting = {};
}

Routine Tavrin_Glinting::Glint() {
  const Hsv hsv = color.ToHSV();
  _h = hsv.h;
  _s = hsv.s;
  _v = minBrightness;
  _deltaBrightness = maxBrightness - minBrightness;
  bool up = true;
  for (;;) {
    // With a range of 0.5, rate 1 and a 0.02 s frame the step is 0.01, so a sweep takes about 50
    // frames.
    const float step = _deltaBrightness * scene().time().deltaTime * rate;
    const float bound = up ? maxBrightness : minBrightness;
    _v += up ? step : -step;
    // Rising continues until _v passes maxBrightness; falling continues until it is at or below
    // minBrightness.
    up = _v <= bound;
    for (Material& m : _materials) m.SetColor(_colorName, Color::FromHSV(_h, _s, _v));
    co_await NextFrame();
  }
}

void Tavrin_Glinting::OnValidate() {
  Log& log = Context::Current().log();
  if (Outside(minBrightness, 0, 1)) {
    minBrightness = 0;
    log.Error("最低亮度超出取值范围[0, 1]，已重置为0。");
  }
  if (Outside(maxBrightness, 0, 1)) {
    maxBrightness = 1;
    log.Error("最高亮度超出取值范围[0, 1]，已重置为1。");
  }
  // Checked after the single limits: 0.6 and 1.4 become 0.6 and 1 and pass, while 0.6 and 0.5
  // reset both.
  if (maxBrightness <= minBrightness) {
    minBrightness = 0;
    maxBrightness = 1;
    log.Error("最低亮度[MinBrightness]必须低于最高亮度[MaxBrightness]，已分别重置为0/1！");
  }
  if (Outside(rate, 0.2f, 30)) {
    rate = 1;
    log.Error("闪烁频率超出取值范围[0.2, 30.0]，已重置为1.0。");
  }
  _deltaBrightness = maxBrightness - minBrightness;
  const Hsv hsv = color.ToHSV();
  _h = hsv.h;
  _s = hsv.s;
}

void DestoryEffect::OnEnable() {
  if (scheduled_) return;
  scheduled_ = true;
  scene().Destroy(gameObject(), kDestroyAfterSeconds);
}
