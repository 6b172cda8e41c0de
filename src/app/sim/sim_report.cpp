/*
 * Turns finished runs into one averaged row per level and strategy, and writes those rows as a
 * console table, JSON or CSV. Summarise settles every sum, mean and interval; the writers only
 * format what it returns. The run codec stands apart: it carries a single run through text, and
 * its two halves must agree on their keys. Nothing is kept between calls.
 */
#include "app/sim/sim_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {

// The SplitMix64 finaliser. Each xor-shift and odd multiplication can be undone modulo 2^64, so
// different inputs never share an output, while neighbouring ones come out looking unrelated.
uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Wilson's score interval at 95 %: sound also at 0 and 100 % and for few runs.
void Wilson(int wins, int runs, double& low, double& high) {
  // No runs say nothing about the rate, so the interval is all of 0 to 1 and the division below is
  // avoided.
  if (runs == 0) {
    low = 0, high = 1;
    return;
  }
  const double z = 1.96, n = runs, p = wins / n;
  // For 10 wins in 10 runs the centre is 0.861 and the half width 0.139, so the interval goes from
  // 0.722 to 1 although p is 1.
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  low = std::max(0.0, centre - half);
  high = std::min(1.0, centre + half);
}

int StrategyOrder(const std::vector<std::string>& strategies, const std::string& name) {
  auto it = std::find(strategies.begin(), strategies.end(), name);
  return static_cast<int>(it - strategies.begin());
}

std::string Fixed(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

json SummaryJson(const SimSummary& s, bool withWallTimes) {
  json row = {{"level", s.level},
              {"strategy", s.strategy},
              {"runs", s.runs},
              {"wins", s.wins},
              {"failed_runs", s.failures},
              {"win_rate", s.winRate},
              {"win_rate_95", {s.winLow, s.winHigh}},
              {"rounds_reached", s.rounds},
              {"rounds_in_level", s.maxRounds},
              {"leader_health_at_end", s.leaderHealth},
              {"enemies_escaped", s.escaped},
              {"gold_earned", s.gold},
              {"game_seconds", s.gameSeconds}};
  if (withWallTimes) row["wall_seconds"] = s.wallSeconds;
  return row;
}

}  // namespace

uint64_t RunSeed(uint64_t seed, int level, int run) {
  // Unsigned arithmetic may wrap here without harm. Within one seed the sums differ for each level
  // and run as long as run stays below 1000003: level 2, run 5 adds 2000011.
  return Mix(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(level) * 1000003ull + static_cast<uint64_t>(run));
}

std::vector<SimSummary> Summarise(std::vector<SimRun> runs, const std::vector<std::string>& strategies) {
  // The fold below compares a run only with the last row, so the runs of one group must be
  // neighbours. Sorting by run number also fixes the order in which doubles are added, so the
  // means do not depend on which worker finished first.
  std::sort(runs.begin(), runs.end(), [&](const SimRun& a, const SimRun& b) {
    const int sa = StrategyOrder(strategies, a.strategy), sb = StrategyOrder(strategies, b.strategy);
    return std::tie(a.level, sa, a.run) < std::tie(b.level, sb, b.run);
  });
  std::vector<SimSummary> table;
  for (const SimRun& r : runs) {
    if (table.empty() || table.back().level != r.level || table.back().strategy != r.strategy) {
      table.push_back({});
      table.back().level = r.level;
      table.back().strategy = r.strategy;
    }
    SimSummary& s = table.back();
    ++s.runs;
    s.wins += r.result.won ? 1 : 0;
    s.failures += r.error.empty() ? 0 : 1;
    s.rounds += r.result.rounds;
    s.maxRounds += r.result.maxRounds;
    s.leaderHealth += r.result.leaderHealth;
    s.escaped += r.result.escaped;
    s.gold += r.result.goldEarned;
    s.gameSeconds += r.result.gameSeconds;
    s.wallSeconds += r.wallSeconds;
  }
  for (SimSummary& s : table) {
    // A row exists only once it has a run, so n is at least 1; being a double, it keeps 3 wins of
    // 4 at 0.75.
    const double n = s.runs;
    s.winRate = s.wins / n;
    Wilson(s.wins, s.runs, s.winLow, s.winHigh);
    // The sums become means in place. wallSeconds is left out and stays a total.
    for (double* mean : {&s.rounds, &s.maxRounds, &s.leaderHealth, &s.escaped, &s.gold, &s.gameSeconds}) *mean /= n;
  }
  return table;
}

void PrintTable(const std::vector<SimSummary>& table, std::ostream& out) {
  char line[256];
  std::snprintf(line, sizeof line, "%-5s %-8s %5s %7s %15s %9s %8s %8s %7s %9s %7s\n", "level", "strategy", "runs",
                "win %", "95 % interval", "rounds", "leader", "escaped", "gold", "game s", "wall s");
  out << line;
  for (const SimSummary& s : table) {
    std::snprintf(line, sizeof line, "%-5d %-8s %5d %6.1f%% %6.1f-%5.1f%% %4.1f/%-4.0f %8.0f %8.1f %7.0f %9.0f %7.2f\n",
                  s.level, s.strategy.c_str(), s.runs, 100 * s.winRate, 100 * s.winLow, 100 * s.winHigh, s.rounds,
                  s.maxRounds, s.leaderHealth, s.escaped, s.gold, s.gameSeconds, s.wallSeconds);
    out << line;
    if (s.failures > 0) out << "      " << s.failures << " run(s) stopped on a refused move (see the log above)\n";
  }
}

std::string ReportJson(const std::vector<SimSummary>& table, uint64_t seed, int runs, bool withWallTimes) {
  // Made an array at once, so an empty table gives [] and not null.
  json rows = json::array();
  for (const SimSummary& s : table) rows.push_back(SummaryJson(s, withWallTimes));
  return json{{"seed", seed}, {"runs_per_level", runs}, {"results", rows}}.dump(2) + "\n";
}

std::string ReportCsv(const std::vector<SimSummary>& table) {
  std::ostringstream out;
  // The loop below writes its fields in the order of these names. Rates stay fractions here,
  // 0.9750 where the table shows 97.5%.
  out << "level,strategy,runs,wins,win_rate,win_rate_low95,win_rate_high95,rounds_reached,rounds_in_level,"
         "leader_health_at_end,enemies_escaped,gold_earned,game_seconds,wall_seconds,failed_runs\n";
  for (const SimSummary& s : table)
    out << s.level << ',' << s.strategy << ',' << s.runs << ',' << s.wins << ',' << Fixed(s.winRate, 4) << ','
        << Fixed(s.winLow, 4) << ',' << Fixed(s.winHigh, 4) << ',' << Fixed(s.rounds, 2) << ','
        << Fixed(s.maxRounds, 0) << ',' << Fixed(s.leaderHealth, 1) << ',' << Fixed(s.escaped, 2) << ','
        << Fixed(s.gold, 1) << ',' << Fixed(s.gameSeconds, 1) << ',' << Fixed(s.wallSeconds, 3) << ','
        << s.failures << '\n';
  return out.str();
}

std::string EncodeRun(const SimRun& r) {
  const LevelResult& x = r.result;
  // Without an indent, dump writes no line breaks and escapes those inside strings, so an error
  // text cannot split the record.
  return json{{"level", r.level},         {"strategy", r.strategy},    {"run", r.run},
              {"seed", r.seed},           {"won", x.won},              {"rounds", x.rounds},
              {"max", x.maxRounds},       {"leader", x.leaderHealth},  {"escaped", x.escaped},
              {"gold", x.goldEarned},     {"game", x.gameSeconds},     {"wall", r.wallSeconds},
              {"error", r.error}}
      .dump();
}

// parse throws on broken text and at on a missing key, so a damaged line never becomes a
// half-filled run.
SimRun DecodeRun(const std::string& line) {
  const json j = json::parse(line);
  SimRun r;
  r.level = j.at("level");
  r.strategy = j.at("strategy");
  r.run = j.at("run");
  r.seed = j.at("seed");
  r.result.won = j.at("won");
  r.result.rounds = j.at("rounds");
  r.result.maxRounds = j.at("max");
  r.result.leaderHealth = j.at("leader");
  r.result.escaped = j.at("escaped");
  r.result.goldEarned = j.at("gold");
  r.result.gameSeconds = j.at("game");
  r.wallSeconds = j.at("wall");
  r.error = j.at("error");
  return r;
}
