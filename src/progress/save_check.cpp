/*
 * Goes through the known keys of the save inside one transaction. Integers pass through
 * StoredIntInRange and the stamina's reference time through CheckPowerTime. Both leave an absent
 * key absent, and both log the old value's problem through Repaired before they overwrite it.
 */
#include "progress/save_check.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/context.h"
#include "progress/money_data.h"
#include "progress/player_data.h"

namespace {
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
// A clock set back moves the reference time ahead of now by hours, not by more than a day.
constexpr int64_t kFutureSlackSeconds = 24 * 3600;

// Writes only the log line; the caller stores the new value itself.
void Repaired(std::string_view key, const std::string& problem, const std::string& now) {
  Context::Current().log().Warning("save: \"" + std::string(key) + "\" " + problem + "; set to " + now);
}

void CheckPowerTime() {
  Store& store = Context::Current().store();
  const char* const key = "PowerTime";
  if (!store.HasKey(key)) return;
  const std::string text = store.GetString(key);
  const DateTime now = Context::Current().clock().Now();
  const auto time = DateTime::Parse(text);
  if (!time) {
    // As if absent: the stamina fills up.
    const std::string yearAgo = now.AddYears(-1).ToString();
    Repaired(key, "held \"" + text + "\", which is not a date", yearAgo);
    store.SetString(key, yearAgo);
  } else if (*time > now.AddSeconds(kFutureSlackSeconds)) {
    Repaired(key, "held " + text + ", more than a day ahead of the clock", now.ToString());
    store.SetString(key, now.ToString());
  }
}
}  // namespace

int32_t StoredIntInRange(std::string_view key, int32_t low, int32_t high, int32_t fallback) {
  Store& store = Context::Current().store();
  // Has to come before FindInt: past this point an empty result can only mean text, and an absent
  // key would otherwise be logged and filled with the fallback.
  if (!store.HasKey(key)) return 0;
  const std::optional<int32_t> value = store.FindInt(key);
  if (!value) {
    Repaired(key, "held text where a number belongs", std::to_string(fallback));
    store.SetInt(key, fallback);
    return fallback;
  }
  if (*value >= low && *value <= high) return *value;
  // With the bounds of levelInfo, 1 to 11, a stored 15 becomes 11 and a stored 0 becomes 1; the
  // fallback plays no part here.
  const int32_t inRange = std::clamp(*value, low, high);
  Repaired(key, "held " + std::to_string(*value) + ", outside " + std::to_string(low) + " to " + std::to_string(high),
           std::to_string(inRange));
  store.SetInt(key, inRange);
  return inRange;
}

void CheckSave() {
  Context::Current().store().Transaction([] {
    StoredIntInRange("goldnum", 0, MoneyData::kGoldMax, 0);
    StoredIntInRange("PowerNum", 0, MoneyData::kPowerMax, 0);
    CheckPowerTime();
    // One past the last level: every level cleared.
    StoredIntInRange("levelInfo", 1, PlayerData::kLevelCount + 1, 1);
    StoredIntInRange("nowlevel", 0, PlayerData::kLevelCount + 1, 1);
    // Text falls back to 1, which counts as the first run's unlocks being stored already.
    StoredIntInRange("GenerInit", 0, 1, 1);
    // The range spans every int32, so a number always passes and only text is replaced, by 0.
    StoredIntInRange("setting0", kIntMin, kIntMax, 0);
  });
}
