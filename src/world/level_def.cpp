#include "world/level_def.h"

#include <deque>
#include <string>
#include <vector>

#include "data/data_error.h"
#include "data/local_data.h"
#include "data/people_data.h"
#include "data/round_lists.h"
#include "data/split.h"
#include "progress/player_data.h"
#include "world/grid.h"

namespace {

// Columns 0 to 99 fit in two digits; a column 100 in row 2 would give 300, the id of row 3, column
// 0.
constexpr int kMaxCols = 100;  // node ids keep the column in the last two digits
constexpr size_t kPercentages = 4;
// A round may scale an enemy's health, attack, armour and armour break from nothing to a hundredfold.
constexpr int32_t kMaxPercentage = 10'000;

// Holds its own copy of the lines, so loading the next file through the shared loader cannot
// change a file still being read. The path is kept for error messages.
struct Lines {
  std::vector<std::string> text;
  std::string path;
};

// The cleaned lines of a data file, through the one loader.
Lines ReadLines(const std::string& type) {
  LocalData& loader = LocalData::GetInstance();
  loader.InitInfo(type);
  return {loader._infoDatas, loader._infoPath};
}

Lines ReadMapLines(int32_t level) {
  LocalData& loader = LocalData::GetInstance();
  loader.InitMap(level);
  return {loader._infoDatas, loader._infoPath};
}

std::string Str(size_t n) { return std::to_string(n); }

// A map cell as the grid counts it (rows and columns from 0); the error carries the file position.
std::string Cell(int node) {
  return "第 " + std::to_string(node / 100) + " 行第 " + std::to_string(node % 100) + " 列";
}

// The file line and field of a map cell (both counted from 1 the way an editor shows them).
int LineOf(int node) { return node / 100 + 2; }
int ColumnOf(int node) { return node % 100 + 2; }

// Fills the tiles and node lists from the map and requires exactly one leader and at least one
// start and one end. The first row line sets the width: 11 fields make 10 columns.
void ReadTiles(const Lines& map, LevelDef& def) {
  const std::string& path = map.path;
  if (map.text.size() < 2 || SplitFields(map.text[1], ',').size() < 2) throw DataError(path, 2, "地图没有格子");
  def.lines = static_cast<int>(map.text.size());
  def.fields = static_cast<int>(SplitFields(map.text[1], ',').size());
  const int cols = def.fields - 1;
  if (cols > kMaxCols)
    throw DataError(path, 2, "地图最多 " + std::to_string(kMaxCols) + " 列，这里有 " + std::to_string(cols) + " 列");
  for (int i = 1; i < def.lines; ++i) {
    const auto fields = SplitFields(map.text[static_cast<size_t>(i)], ',');
    // A line without cells is skipped but still counts as a row, so the rows below it keep their
    // numbers.
    if (fields.size() < 2) continue;
    // Shorter rows are accepted; their missing cells simply get no tile.
    if (static_cast<int>(fields.size()) - 1 > cols)
      throw DataError(path, i + 1,
                      "这一行有 " + Str(fields.size() - 1) + " 格，比第一行的 " + std::to_string(cols) + " 格长");
    for (int c = 0; c + 1 < static_cast<int>(fields.size()); ++c) {
      const std::string_view cell = fields[static_cast<size_t>(c) + 1];
      // Only the part before a colon is the code, so "5:2" counts as '5'; without a colon, find
      // returns npos and the whole field is taken. Anything but a single digit from 1 to 6 leaves
      // the cell without a tile.
      const std::string_view code = cell.substr(0, cell.find(':'));
      if (code.size() != 1 || code[0] < '1' || code[0] > '6') continue;
      const int r = i - 1, node = r * 100 + c;
      def.tiles.push_back({r, c, code[0]});
      if (code[0] == '1') def.starts.push_back(node);
      if (code[0] == '2') def.ends.push_back(node);
      if (code[0] == '6') {
        if (def.leader >= 0) throw DataError(path, i + 1, c + 2, "第二个主公格（第一个在" + Cell(def.leader) + "）");
        def.leader = node;
      }
    }
  }
  const std::string size = "（" + std::to_string(def.lines - 1) + " 行 " + std::to_string(cols) + " 列）";
  if (def.leader < 0) throw DataError(path, 0, "地图" + size + "没有主公格（6）");
  if (def.starts.empty()) throw DataError(path, 0, "地图" + size + "没有出怪口（1）");
  if (def.ends.empty()) throw DataError(path, 0, "地图" + size + "没有终点（2）");
}

// Cells reachable from `start` moving up, down, left and right over walkable cells.
Grid<bool> Reachable(const Grid<bool>& walkable, int start) {
  // Breadth-first search; `start` must lie inside the grid, since it is marked without a check.
  Grid<bool> seen;
  seen.Assign(walkable.Rows(), walkable.Cols(), false);
  std::deque<int> queue{start};
  seen(start / 100, start % 100) = true;
  while (!queue.empty()) {
    const int r = queue.front() / 100, c = queue.front() % 100;
    queue.pop_front();
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : steps) {
      const int nr = r + s[0], nc = c + s[1];
      if (!walkable.Contains(nr, nc) || !walkable(nr, nc) || seen(nr, nc)) continue;
      // Marked when queued, not when taken out, so a cell with several reachable neighbours enters
      // the queue once.
      seen(nr, nc) = true;
      queue.push_back(nr * 100 + nc);
    }
  }
  return seen;
}

// Codes '4', '5' and '6' block the way. Every other cell is walkable, including cells that have no
// tile. One flood per start answers for all the ends.
void CheckRoutes(const std::string& path, const LevelDef& def) {
  Grid<bool> walkable;
  walkable.Assign(def.lines - 1, def.fields - 1, true);
  for (const MapTile& t : def.tiles)
    if (t.code >= '4') walkable(t.row, t.col) = false;
  for (int s : def.starts) {
    const Grid<bool> seen = Reachable(walkable, s);
    for (int e : def.ends)
      if (s == e || !seen(e / 100, e % 100))
        throw DataError(path, LineOf(s), ColumnOf(s),
                        "出怪口（" + Cell(s) + "）走不到终点（" + Cell(e) + "，第 " + std::to_string(LineOf(e)) +
                            " 行第 " + std::to_string(ColumnOf(e)) + " 栏）");
  }
}

// The line of this level in a per-level table; empty when the file has no such line.
const std::string& LevelLine(const Lines& lines, int level) {
  static const std::string kNone;
  // The result may refer into `lines`, so the caller must keep that object alive while using it;
  // the static empty string covers levels outside the file.
  return level >= 1 && level < static_cast<int>(lines.text.size()) ? lines.text[static_cast<size_t>(level)] : kNone;
}

void ReadWaves(int level, LevelDef& def) {
  const Lines file = ReadLines("levelmoster");
  const std::string& line = LevelLine(file, level);
  const std::string levelName = "第 " + std::to_string(level) + " 关";
  if (line.empty()) throw DataError(file.path, level + 1, levelName + "没有波次");
  def.waves = ParseRoundLists(line, file.path, level + 1);
  if (def.waves.empty()) throw DataError(file.path, level + 1, levelName + "只有名字，没有波次");
  const PeopleData& people = PeopleData::GetInstance();
  // Round r counts from 0 and the first field is the level's name, so round 0 is reported as wave
  // 1 in field 2.
  for (size_t r = 0; r < def.waves.size(); ++r) {
    for (int id : def.waves[r])
      if (!people.HasPeople(id))
        throw DataError(file.path, level + 1, static_cast<int>(r) + 2,
                        "第 " + Str(r + 1) + " 波的敌人 " + std::to_string(id) + " 不在 moster.csv 里");
  }
}

// Fields past the level's last round are read (they must be numbers) and never used.
void ReadScaling(int level, LevelDef& def) {
  // Needs def.waves filled. With 5 waves, 7 scaling entries pass and 4 throw; a missing line
  // leaves no entries and fails the same test, as there is at least one wave.
  const Lines file = ReadLines("mosterleaveattr");
  const std::string& line = LevelLine(file, level);
  if (!line.empty()) def.scaling = ParseRoundLists(line, file.path, level + 1);
  const size_t rounds = def.waves.size();
  if (def.scaling.size() < rounds)
    throw DataError(file.path, level + 1,
                    "第 " + std::to_string(level) + " 关有 " + Str(rounds) + " 波，但只有 " + Str(def.scaling.size()) +
                        " 波的成长数值");
  for (size_t r = 0; r < rounds; ++r) {
    const std::vector<int32_t>& percentages = def.scaling[r];
    const int column = static_cast<int>(r) + 2;
    if (percentages.size() < kPercentages)
      throw DataError(file.path, level + 1, column,
                      "第 " + Str(r + 1) + " 波的成长数值需要 4 个百分比，只有 " + Str(percentages.size()) + " 个");
    // Only the first four values are range-checked, and both bounds are allowed: 10000 percent is
    // the hundredfold limit.
    for (size_t k = 0; k < kPercentages; ++k)
      if (percentages[k] < 0 || percentages[k] > kMaxPercentage)
        throw DataError(file.path, level + 1, column,
                        "第 " + Str(r + 1) + " 波的第 " + Str(k + 1) + " 个百分比须在 0 到 " +
                            std::to_string(kMaxPercentage) + " 之间，这里是 " + std::to_string(percentages[k]));
  }
}

}  // namespace

LevelDef ReadLevel() {
  LevelDef def;
  def.level = PlayerData::GetInstance().GetNowLevel();
  const Lines map = ReadMapLines(def.level);
  ReadTiles(map, def);
  CheckRoutes(map.path, def);
  ReadWaves(def.level, def);
  ReadScaling(def.level, def);
  return def;
}
