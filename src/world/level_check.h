#pragma once

// Checks every data file the launch of the current level reads, before anything of the level is built: the map
// (one leader tile, road starts and ends, rows no longer than the first, every start reaching
// every end), the waves (every id in the character table) and the per-round scaling (an entry
// with four percentages for every round). Throws DataError naming the file, the line and what is
// wrong. The character table must have been read.
void CheckLevel();
