#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/bot_strategy.h"

// One simulated level: which, how, and how it ended.
struct SimRun {
  int level = 0;
  std::string strategy;
  int run = 0;
  uint64_t seed = 0;
  LevelResult result;
  double wallSeconds = 0;
  std::string error;  // a refused move or a stuck level; the run then counts as lost
};

// The runs of one level and strategy, summed up.
struct SimSummary {
  int level = 0;
  std::string strategy;
  int runs = 0;
  int wins = 0;
  int failures = 0;
  double winRate = 0, winLow = 0, winHigh = 0;  // with its 95 % Wilson interval
  double rounds = 0, maxRounds = 0, leaderHealth = 0, escaped = 0, gold = 0, gameSeconds = 0;
  double wallSeconds = 0;  // summed over the runs
};

// The seed of run `run` of a level: the same for every strategy, so they meet the same deals.
uint64_t RunSeed(uint64_t seed, int level, int run);

// Summaries by level, then strategy in the order given.
std::vector<SimSummary> Summarise(std::vector<SimRun> runs, const std::vector<std::string>& strategies);

void PrintTable(const std::vector<SimSummary>& table, std::ostream& out);
// The report as JSON; without wall times it is the same for the same seed on any machine.
std::string ReportJson(const std::vector<SimSummary>& table, uint64_t seed, int runs, bool withWallTimes = true);
std::string ReportCsv(const std::vector<SimSummary>& table);

// A run as one line of text and back, for the worker processes.
std::string EncodeRun(const SimRun& run);
SimRun DecodeRun(const std::string& line);
