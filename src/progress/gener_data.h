#pragma once
#include <cstdint>
#include <vector>

// Which generals the player has unlocked. The flags live in the store; the two lists are built from
// them once per run and follow every unlock.
class GenerData {
 public:
  static GenerData& GetInstance();

  std::vector<int32_t> unlockgenlist;
  std::vector<int32_t> lockgenlist;

  // 0 until the first run's unlocks from the general table have been stored.
  int32_t GetGenerInit() const;
  void SetGenerInit(int32_t value);
  // 1 when the general is unlocked.
  int32_t GetGenerUnlock(int32_t id) const;
  // Stores the flag; a value above 0 also moves the general to the end of the unlocked list.
  void SetGenerUnlock(int32_t id, int32_t value);
  // Splits the general table's generals into the two lists, in file order. Runs once, after both
  // of CardData's readers. On the first run (GenerInit 0) the generals the card file flags "1" are
  // unlocked first. Unlock flags other than 0 and 1 are brought into range; when none is
  // unlocked, the card file's first-run generals are unlocked again.
  void InitAdd();
  const std::vector<int32_t>& GetLockList() const { return lockgenlist; }
  const std::vector<int32_t>& GetUnlockList() const { return unlockgenlist; }

 private:
  void UnlockFirstRunGenerals();
};
