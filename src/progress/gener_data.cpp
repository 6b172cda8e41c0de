#include "progress/gener_data.h"

#include <algorithm>
#include <string>

#include "data/card_data.h"
#include "engine/context.h"
#include "progress/save_check.h"

// Where a general's record in CardData holds the card file's first-run flag.
static constexpr size_t kFirstRunFlag = 2;

static std::string UnlockKey(int32_t id) { return "generunlock" + std::to_string(id); }

static bool Contains(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

GenerData& GenerData::GetInstance() { return Context::Current().Instance<GenerData>(); }

int32_t GenerData::GetGenerInit() const { return Context::Current().store().GetInt("GenerInit"); }

void GenerData::SetGenerInit(int32_t value) { Context::Current().store().SetInt("GenerInit", value); }

int32_t GenerData::GetGenerUnlock(int32_t id) const { return Context::Current().store().GetInt(UnlockKey(id)); }

void GenerData::SetGenerUnlock(int32_t id, int32_t value) {
  Context::Current().store().SetInt(UnlockKey(id), value);
  if (value <= 0) return;
  lockgenlist.erase(std::remove(lockgenlist.begin(), lockgenlist.end(), id), lockgenlist.end());
  // A general is dealt from one place in the list however often it is unlocked.
  if (!Contains(unlockgenlist, id)) unlockgenlist.push_back(id);
}

void GenerData::InitAdd() {
  Context::Current().store().Transaction([this] {
    // The file's flags only ever count on the first run; after that the store holds the roster.
    if (GetGenerInit() == 0) {
      for (int32_t id : CardData::GetInstance().GetFirstRunList()) SetGenerUnlock(id, 1);
      SetGenerInit(1);
    }
    for (int32_t id : CardData::GetInstance().GetGenList()) {
      if (StoredIntInRange(UnlockKey(id), 0, 1, 0) < 1) {
        lockgenlist.push_back(id);
      } else if (!Contains(unlockgenlist, id)) {
        // The first run's marking has already put the flagged generals first.
        unlockgenlist.push_back(id);
      }
    }
    if (unlockgenlist.empty()) UnlockFirstRunGenerals();
  });
}

// The game never locks a general, so a save without any unlocked one was damaged; the draft
// needs generals to deal.
void GenerData::UnlockFirstRunGenerals() {
  const CardData& cards = CardData::GetInstance();
  for (int32_t id : cards.GetGenList()) {
    if (cards.GetGenerCombo(id)[kFirstRunFlag] != 1) continue;
    Context::Current().log().Warning("save: no general was unlocked; unlocked general " + std::to_string(id) +
                                     " again, as on the first run");
    SetGenerUnlock(id, 1);
  }
}
