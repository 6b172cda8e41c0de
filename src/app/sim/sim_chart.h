#pragma once
#include <string>
#include <vector>

#include "app/sim/sim_report.h"

// Draws the win rate by level of each strategy, with its 95 % interval, to a PNG.
// Returns false with `error` set when the file cannot be written.
bool DrawWinRateChart(const std::vector<SimSummary>& table, const std::vector<std::string>& strategies,
                      const std::string& path, std::string& error);
