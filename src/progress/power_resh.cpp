/*
 * Shows the stamina and counts down to the next point between refreshes. ComePower loads the
 * stored stamina and passes it to ReshPower, which has MoneyData work out the regenerated points,
 * stores the result and sets the countdown. Update then ticks the countdown and calls ReshPower
 * again once it stands at zero.
 */
#include "progress/power_resh.h"

#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui_elements.h"
#include "progress/money_data.h"

namespace {
std::string TwoDigits(int32_t n) { return (n <= 9 ? "0" : "") + std::to_string(n); }
}  // namespace

void PowerResh::ComePower() {
  nowpower = MoneyData::GetInstance().GetPowerNum();
  ShowPower();
  // At the cap the refresh changes nothing, and there is no point to count down to.
  if (count && nowpower >= MoneyData::kPowerCap) count->SetActive(false);
  ReshPower();
}

void PowerResh::ReshPower() {
  // Stamina above the cap must not reach Regenerate, which would cut it back: 60 would return as
  // 50.
  if (nowpower >= MoneyData::kPowerCap) return;
  MoneyData& money = MoneyData::GetInstance();
  const MoneyData::Regenerated r = money.Regenerate(nowpower);
  nowpower = r.power;
  if (r.capped) {
    ShowPower();
    money.SetPowerNum(MoneyData::kPowerCap);
    if (count) count->SetActive(false);
    return;
  }
  if (count) count->SetActive(true);
  // Splits the minutes left into whole minutes and seconds: 1.51 becomes 1 minute and 30 seconds,
  // as 0.51 * 60 is 30.6, rounded down.
  nowminutes = static_cast<int32_t>(std::floor(r.minutesLeft));
  nowsecond = static_cast<int32_t>(std::floor((r.minutesLeft - static_cast<float>(nowminutes)) * 60.0f));
  ReshNum();
  timer = 0;
  // Stored together, because points saved without the moved reference time would be granted again
  // at the next refresh.
  Context::Current().store().Transaction([&] {
    money.SetPowerTime(r.reference.ToString());
    money.SetPowerNum(nowpower);
  });
  ShowPower();
}

void PowerResh::ReshNum() {
  if (minutes) minutes->SetText(TwoDigits(nowminutes));
  if (seconds) seconds->SetText(TwoDigits(nowsecond));
}

void PowerResh::Update() {
  timer += scene().time().deltaTime;
  if (!(timer > 1.0f)) return;
  // Keeps the part of the frame beyond the full second, so the countdown does not drift.
  timer -= 1.0f;
  if (nowsecond > 0) {
    --nowsecond;
  } else if (nowminutes > 0) {
    --nowminutes;
    nowsecond = 59;
  } else {
    ReshPower();
  }
  ReshNum();
}

void PowerResh::ShowPower() {
  if (nowpowertext) nowpowertext->SetText(std::to_string(nowpower));
}
