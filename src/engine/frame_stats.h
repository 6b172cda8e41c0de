#pragma once
#include <cstddef>
#include <string>
#include <vector>

// How long drawn frames took, for the player's --fps report and the drawing benchmark.
class FrameStats {
 public:
  void Add(double seconds) { seconds_.push_back(seconds); }
  size_t frames() const { return seconds_.size(); }
  double MeanMs() const;
  // The frame time that 99 % of frames stay at or under (nearest rank).
  double PercentileMs(double percent) const;
  // "frames drawn 1234, mean 2.10 ms, 99th percentile 4.80 ms"
  std::string Summary() const;

 private:
  std::vector<double> seconds_;
};
