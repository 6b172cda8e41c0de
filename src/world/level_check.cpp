/*
 * Checks the data files of the current level and throws DataError at the first problem, without
 * building anything. CheckLevel begins with the map, whose starts, ends and walkable cells feed
 * the route check; the number of waves then sets how many scaling entries are required. The files
 * go through one shared loader that holds the last file's lines and path, so a path must be
 * fetched before the next file is read. Cells are handled as node ids, row * 100 + column.
 */
#include "world/level_check.h"

#include <deque>
#include <string>
#include <vector>

#include "data/data_error.h"
#include "data/local_data.h"
#include "data/people_data.h"
#include "data/split.h"
#include "data/round_lists.h"
#include "progress/player_data.h"
#include "world/grid.h"

namespace {

// The cleaned lines of a data file, through the one loader.
std::vector<std::string> ReadLines(const std::string& type) {
  LocalData& loader = LocalData::GetInstance();
  loader.InitInfo(type);
  // Returned by value, so the lines outlive the next InitInfo.
  return loader._infoDatas;
}

struct MapFacts {
  Grid<bool> walkable;
  std::vector<int> starts, ends;  // node ids, in file order
};

MapFacts CheckMap() {
  const auto lines = ReadLines("map");
  const std::string path = LocalData::GetInstance()._infoPath;
  if (lines.size() < 2 || SplitFields(lines[1], ',').size() < 2) throw DataError(path, 2, "地图没有格子");
  // The first line and the first field of each line hold no cells: 11 lines of 21 fields make 10
  // rows of 20 columns.
  const int rows = static_cast<int>(lines.size()) - 1;
  const int cols = static_cast<int>(SplitFields(lines[1], ',').size()) - 1;
  // A column index of 100 would spill into the next row: row 2, column 100 would get id 300, the
  // same as row 3, column 0.
  if (cols > 100) throw DataError(path, 2, "地图最多 100 列，这里有 " + std::to_string(cols) + " 列");
  MapFacts facts;
  // Cells start out walkable, so the missing cells of a short or blank row count as open.
  facts.walkable.Assign(rows, cols, true);
  int leaderLine = 0;
  for (int i = 1; i < static_cast<int>(lines.size()); ++i) {
    const auto fields = SplitFields(lines[static_cast<size_t>(i)], ',');
    if (fields.size() < 2) continue;
    if (static_cast<int>(fields.size()) - 1 > cols)
      throw DataError(path, i + 1, "这一行有 " + std::to_string(fields.size() - 1) + " 格，比第一行的 " +
                                       std::to_string(cols) + " 格长");
    for (int c = 0; c + 1 < static_cast<int>(fields.size()); ++c) {
      const std::string_view cell = fields[static_cast<size_t>(c) + 1];
      // Only the part before the first colon is the code, so "4:7" counts as 4; without a colon
      // the whole cell is taken.
      const std::string_view code = cell.substr(0, cell.find(':'));
      const int r = i - 1, node = r * 100 + c;
      if (code == "1") facts.starts.push_back(node);
      if (code == "2") facts.ends.push_back(node);
      if (code == "4" || code == "5" || code == "6") facts.walkable(r, c) = false;
      if (code == "6") {
        if (leaderLine != 0)
          throw DataError(path, i + 1, "第二个主公格（第一个在第 " + std::to_string(leaderLine) + " 行）");
        leaderLine = i + 1;
      }
    }
  }
  if (leaderLine == 0) throw DataError(path, 0, "地图没有主公格（6）");
  if (facts.starts.empty()) throw DataError(path, 0, "地图没有出怪口（1）");
  if (facts.ends.empty()) throw DataError(path, 0, "地图没有终点（2）");
  return facts;
}

// Cells reachable from `start` moving up, down, left and right over walkable cells.
Grid<bool> Reachable(const Grid<bool>& walkable, int start) {
  Grid<bool> seen;
  seen.Assign(walkable.Rows(), walkable.Cols(), false);
  std::deque<int> queue{start};
  // The start is marked without testing whether it is walkable, so it belongs to the result in any
  // case.
  seen(start / 100, start % 100) = true;
  while (!queue.empty()) {
    const int r = queue.front() / 100, c = queue.front() % 100;
    queue.pop_front();
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : steps) {
      const int nr = r + s[0], nc = c + s[1];
      if (!walkable.Contains(nr, nc) || !walkable(nr, nc) || seen(nr, nc)) continue;
      // Marked when queued rather than when taken out, so no cell enters the queue twice.
      seen(nr, nc) = true;
      queue.push_back(nr * 100 + nc);
    }
  }
  return seen;
}

std::string Cell(int node) { return "第 " + std::to_string(node / 100) + " 行第 " + std::to_string(node % 100) + " 列"; }

void CheckRoutes(const std::string& path, const MapFacts& facts) {
  for (int s : facts.starts) {
    // One search per start answers for all the ends.
    const Grid<bool> seen = Reachable(facts.walkable, s);
    for (int e : facts.ends)
      if (s == e || !seen(e / 100, e % 100))
        throw DataError(path, 0, "出怪口（" + Cell(s) + "）走不到终点（" + Cell(e) + "）");
  }
}

// The line of this level in a per-level table; empty when the file has no such line.
std::string LevelLine(const std::vector<std::string>& lines, int level) {
  return level >= 1 && level < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(level)] : std::string();
}

size_t CheckWaves(int level) {
  const std::string line = LevelLine(ReadLines("levelmoster"), level);
  const std::string path = LocalData::GetInstance()._infoPath;
  if (line.empty()) throw DataError(path, level + 1, "第 " + std::to_string(level) + " 关没有波次");
  const auto rounds = ParseRoundLists(line, path, level + 1);
  const PeopleData& people = PeopleData::GetInstance();
  for (size_t r = 0; r < rounds.size(); ++r) {
    for (int id : rounds[r])
      if (!people.HasPeople(id))
        throw DataError(path, level + 1,
                        "第 " + std::to_string(r + 1) + " 波的敌人 " + std::to_string(id) + " 不在 moster.csv 里");
  }
  return rounds.size();
}

void CheckScaling(int level, size_t roundCount) {
  const std::string line = LevelLine(ReadLines("mosterleaveattr"), level);
  const std::string path = LocalData::GetInstance()._infoPath;
  // A missing line counts as zero entries and is then reported as too few for the waves.
  const auto rounds = line.empty() ? std::vector<std::vector<int32_t>>{} : ParseRoundLists(line, path, level + 1);
  if (rounds.size() < roundCount)
    throw DataError(path, level + 1,
                    "第 " + std::to_string(level) + " 关有 " + std::to_string(roundCount) + " 波，但只有 " +
                        std::to_string(rounds.size()) + " 波的成长数值");
  // Entries beyond the wave count may be shorter: with 5 waves and 7 entries, only the first 5
  // need four values.
  for (size_t r = 0; r < roundCount; ++r)
    if (rounds[r].size() < 4)
      throw DataError(path, level + 1, "第 " + std::to_string(r + 1) + " 波的成长数值需要 4 个百分比");
}

}  // namespace

void CheckLevel() {
  const MapFacts map = CheckMap();
  // The loader's path still names the map here; this has to stay ahead of CheckWaves, which loads
  // another file.
  CheckRoutes(LocalData::GetInstance()._infoPath, map);
  const int level = PlayerData::GetInstance().GetNowLevel();
  // The inner call runs first and yields the number of waves that the scaling must cover.
  CheckScaling(level, CheckWaves(level));
}
