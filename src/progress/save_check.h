#pragma once
#include <cstdint>
#include <string_view>

// The save is trusted key by key only after this: every value the game cannot have written
// (text in an integer key, gold or stamina out of range, a reference time that does not parse
// or lies far ahead, a level beyond the last) is written back in range, one log line each, in
// one transaction. Runs at the game's start, before anything reads the save.
void CheckSave();

// The integer under `key` when it lies in [low, high]. A value outside is written back as the
// nearest bound, text as `fallback`, each with a log line. An absent key reads 0, unchecked.
int32_t StoredIntInRange(std::string_view key, int32_t low, int32_t high, int32_t fallback);
