/*
 * Loads the CSV tables and level grids into one ArtTables value. Each file is cleaned and split
 * into lines, then into fields; table rows must have enough fields and strict integers, while grid
 * cells that cannot be read just become empty ground. The character table is read first because
 * the generals take their names from it, and a general without a row there stops the load.
 */
#include "tables.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Lines of a table with the loader's cleaning: '\r' and '"' dropped.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::stringstream all;
  all << in.rdbuf();
  std::string text;
  // Quotes are dropped, not interpreted, so a comma inside a quoted field still splits it.
  for (char c : all.str())
    if (c != '\r' && c != '"') text += c;
  std::vector<std::string> lines;
  std::stringstream split(text);
  // Blank lines stay in the list, so an index here plus one is the line number in the file.
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  return lines;
}

// "file:line: " for a message about a line counted from 0.
std::string Where(const std::filesystem::path& file, size_t line) {
  return file.string() + ":" + std::to_string(line + 1) + ": ";
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream split(line);
  for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
  // getline yields nothing after a final comma, so the last empty field is added by hand: "1,2,"
  // gives "1", "2" and "". An empty line gives no fields at all.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

int Number(const std::string& field, const std::filesystem::path& file, size_t line) {
  int value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be digits with at most a leading minus: "", " 5", "5x" and values too big
  // for an int all throw.
  if (ec != std::errc() || end != field.data() + field.size())
    throw std::runtime_error(Where(file, line) + "\"" + field + "\" is not a number");
  return value;
}

// Rows of a table after its header lines, each with at least `minFields` fields.
std::vector<std::vector<std::string>> Rows(const std::filesystem::path& file, size_t headers, size_t minFields,
                                           std::vector<size_t>* lineNumbers) {
  const std::vector<std::string> lines = Lines(file);
  std::vector<std::vector<std::string>> rows;
  for (size_t i = headers; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    std::vector<std::string> fields = Fields(lines[i]);
    if (fields.size() < minFields) throw std::runtime_error(Where(file, i) + "too few fields");
    rows.push_back(std::move(fields));
    // Kept in step with `rows`, since skipped blank lines make a row's index differ from its line.
    // The list is appended to, so callers pass it in empty.
    lineNumbers->push_back(i);
  }
  return rows;
}

std::map<int, EnemyRow> Characters(const std::filesystem::path& file) {
  std::vector<size_t> at;
  const auto rows = Rows(file, 2, 2, &at);
  std::map<int, EnemyRow> out;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int id = Number(rows[i][0], file, at[i]);
    if (rows[i][1].empty()) throw std::runtime_error(Where(file, at[i]) + "no name");
    // A repeated id replaces the earlier row, and the map's ordering later hands the enemies out
    // by id.
    out[id] = {id, rows[i][1]};
  }
  return out;
}

LevelMap ReadMap(const std::filesystem::path& file, int level) {
  const std::vector<std::string> lines = Lines(file);
  if (lines.size() < 2) throw std::runtime_error(file.string() + ": no grid rows");
  LevelMap map{level, Fields(lines[0]).empty() ? "" : Fields(lines[0])[0], {}};
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string> fields = Fields(lines[i]);
    std::vector<int> row;
    // The first field of a grid line is not a cell, so column 0 of the map is field 1.
    for (size_t c = 1; c < fields.size(); ++c) {
      const std::string code = fields[c].substr(0, fields[c].find(':'));
      // from_chars leaves the value alone when it finds no number, so an empty cell stays
      // kNothing. "5:12" is cut to "5" and read as kBuild; 9 is out of range and becomes kNothing.
      int value = kNothing;
      std::from_chars(code.data(), code.data() + code.size(), value);
      row.push_back(value >= kStart && value <= kLeader ? value : kNothing);
    }
    map.cells.push_back(std::move(row));
  }
  return map;
}

}  // namespace

ArtTables ReadArtTables(const std::filesystem::path& dataDir) {
  ArtTables tables;
  const std::map<int, EnemyRow> characters = Characters(dataDir / "moster.csv");
  for (const auto& [id, row] : characters)
    if (id < 1000) tables.enemies.push_back(row);

  const std::filesystem::path cards = dataDir / "cardchoose.csv";
  std::vector<size_t> at;
  const auto rows = Rows(cards, 1, 3, &at);
  for (size_t i = 0; i < rows.size(); ++i) {
    GeneralRow general{Number(rows[i][0], cards, at[i]), "", Number(rows[i][1], cards, at[i]),
                       Number(rows[i][2], cards, at[i])};
    // The lookup uses the full character map, including the ids of 1000 and up that are left out
    // of the enemies.
    const auto found = characters.find(general.id);
    if (found == characters.end())
      throw std::runtime_error(Where(cards, at[i]) + "general " + std::to_string(general.id) +
                               " has no row in moster.csv");
    general.name = found->second.name;
    tables.generals.push_back(std::move(general));
  }

  const std::filesystem::path combos = dataDir / "combattr.csv";
  at.clear();
  for (const auto& row : Rows(combos, 2, 1, &at)) tables.comboIds.push_back(Number(row[0], combos, at.back()));

  // Levels must be numbered without gaps: if map3.csv is absent, map4.csv is not read.
  for (int level = 1;; ++level) {
    const std::filesystem::path file = dataDir / "maps" / ("map" + std::to_string(level) + ".csv");
    if (!std::filesystem::exists(file)) break;
    tables.maps.push_back(ReadMap(file, level));
  }
  return tables;
}
