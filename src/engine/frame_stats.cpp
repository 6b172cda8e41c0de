/*
 * Reports the mean and percentiles of recorded frame times, stored in seconds and shown in
 * milliseconds; with no frames, both are 0.
 */
#include "engine/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

double FrameStats::MeanMs() const {
  if (seconds_.empty()) return 0;
  return 1000 * std::accumulate(seconds_.begin(), seconds_.end(), 0.0) / static_cast<double>(seconds_.size());
}

double FrameStats::PercentileMs(double percent) const {
  if (seconds_.empty()) return 0;
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  // For 5 frames, 50 percent gives 2.5, rounded up to rank 3, index 2. The clamp makes 0 percent
  // the fastest frame.
  const double rank = std::ceil(percent / 100 * static_cast<double>(sorted.size()));
  const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
  return 1000 * sorted[index];
}

std::string FrameStats::Summary() const {
  char line[128];
  std::snprintf(line, sizeof line, "frames drawn %zu, mean %.2f ms, 99th percentile %.2f ms", frames(), MeanMs(),
                PercentileMs(99));
  return line;
}
