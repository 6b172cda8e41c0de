#pragma once

// A grid cell as one integer: row * 100 + column, rows down the map file and columns across it,
// both from 0. Columns are therefore below 100.
namespace NodeId {
inline constexpr int Make(int row, int col) { return row * 100 + col; }
inline constexpr int Row(int id) { return id / 100; }
inline constexpr int Col(int id) { return id % 100; }
}  // namespace NodeId
