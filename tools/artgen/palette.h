#pragma once
#include <string>

#include "canvas.h"

// The one theme of every screen: ink on parchment, cinnabar lacquer, a little gold.
namespace ink {
inline constexpr Rgb kInk = Hex(0x1f1a17);
inline constexpr Rgb kInkWash = Hex(0x3b3430);
inline constexpr Rgb kParchment = Hex(0xefe2c0);
inline constexpr Rgb kParchmentDark = Hex(0xd4bf8e);
inline constexpr Rgb kIvory = Hex(0xfbf4e2);
inline constexpr Rgb kCinnabar = Hex(0xb8322a);
inline constexpr Rgb kCinnabarDark = Hex(0x7a1c17);
inline constexpr Rgb kGold = Hex(0xe2b659);
inline constexpr Rgb kGoldDark = Hex(0x8f6a25);
inline constexpr Rgb kJade = Hex(0x4f8a6b);
}  // namespace ink

// The battlefield's ground.
namespace terrain {
inline constexpr Rgb kEarth = Hex(0xb38b5d);
inline constexpr Rgb kGrass = Hex(0x5e7448);
inline constexpr Rgb kStone = Hex(0x8d8a80);
inline constexpr Rgb kLoess = Hex(0xd8c08a);
}  // namespace terrain

// The banner colour of a faction combo (101-110).
Rgb FactionColor(int faction);
// The game-icons shape of a troop combo (201-213).
std::string TroopIcon(int troop);

// Enemies: the band an enemy marches with gives its colour, its kind gives its silhouette.
enum class EnemyKind { Brute, Archer, Healer, Bandit, Warrior, Rider, Elephant, Rattan, Leader };
EnemyKind KindOfEnemy(const std::string& name);
std::string EnemyIcon(EnemyKind kind);
// The colour of the band a name begins with; false when it names none (a leader, who marches
// with the band listed just before it).
bool BandColor(const std::string& name, Rgb& color);
