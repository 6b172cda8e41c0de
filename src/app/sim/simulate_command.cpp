/*
 * Plays each requested combination of level, strategy and run number in a headless game and sums
 * the results up as a table, with JSON, CSV and a chart on request. RunSimulate checks the options
 * before any game starts, then builds one job list. The list is played in this process or by
 * forked workers, which draw job indexes from a shared counter and send each result back as a text
 * line through a pipe. Both ways yield the same kind of list for Summarise, though workers deliver
 * in whatever order they finish. A job's seed comes from the base seed, level and run number, so
 * it is the same whichever process plays it.
 */
#include "app/sim/simulate_command.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "app/paths.h"
#include "app/sim/bot_strategy.h"
#include "app/sim/sim_chart.h"
#include "app/sim/sim_game.h"
#include "app/sim/sim_report.h"

namespace {

// An empty report, csv or chart path means that output is not wanted. RunSimulate replaces the
// default of one job with the core count before it parses the arguments.
struct SimOptions {
  std::string level = "all";
  int runs = 100;
  uint64_t seed = 1;
  std::string strategy = "greedy";
  std::string report, csv, chart, data;
  int jobs = 1;
};

struct Job {
  int level;
  std::string strategy;
  int run;
};

// A steady clock, so a change of the system time cannot bend a duration. Only the difference of
// two calls means anything.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Levels 1, 2, ... as long as the data folder has their map.
int LevelsWithMaps(const std::filesystem::path& data) {
  // The first gap ends the count: with map1.csv, map2.csv and map4.csv it is 2, so each level from
  // 1 to the result has a map.
  int n = 0;
  while (std::filesystem::is_regular_file(data / "maps" / ("map" + std::to_string(n + 1) + ".csv"))) ++n;
  return n;
}

// Spaces are kept: "greedy, random" gives "greedy" and " random".
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, ',')) parts.push_back(part);
  return parts;
}

// A failed run comes back as a result with its error text and a default LevelResult, so one stuck
// level does not end the batch. The wall time includes building the game.
SimRun Play(const std::filesystem::path& data, uint64_t seed, const Job& job) {
  SimRun r{job.level, job.strategy, job.run, RunSeed(seed, job.level, job.run), {}, 0, {}};
  const double start = Now();
  try {
    SimGame game(data.string(), r.seed, job.level);
    auto bot = MakeStrategy(job.strategy);
    r.result = PlayLevel(game, *bot);
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  r.wallSeconds = Now() - start;
  return r;
}

// "[########............]  120/2000 runs  98 won  12 s, about 48 s to go"
class ProgressBar {
 public:
  explicit ProgressBar(size_t total) : total_(total), start_(Now()), tty_(isatty(STDERR_FILENO)) {}
  void Update(const SimRun& done) {
    ++done_;
    wins_ += done.result.won ? 1 : 0;
    if (!done.error.empty())
      std::fprintf(stderr, "%slevel %d %s run %d: %s\n", tty_ ? "\r\033[K" : "", done.level, done.strategy.c_str(),
                   done.run, done.error.c_str());
    const double now = Now();
    const bool last = done_ == total_;
    // A terminal redraws its line at most ten times a second, while a log gets a line every five
    // seconds at most. The last run gets past this limit, so the final count is shown.
    if (!last && now - shown_ < (tty_ ? 0.1 : 5.0)) return;
    shown_ = now;
    const double elapsed = now - start_;
    // The mean time per finished run times the runs left: 500 of 2000 runs in 12 s leave 1500 at
    // 0.024 s, or 36 s. done_ is at least 1 here, so the division holds.
    const double left = elapsed / static_cast<double>(done_) * static_cast<double>(total_ - done_);
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(kWidth * done_ / total_);
    std::fprintf(stderr, "%s[%s%s] %zu/%zu runs  %zu won  %.0f s, about %.0f s to go%s", tty_ ? "\r\033[K" : "",
                 std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done_, total_, wins_, elapsed, left,
                 tty_ && !last ? "" : "\n");
    std::fflush(stderr);
  }

 private:
  size_t total_, done_ = 0, wins_ = 0;
  double start_, shown_ = 0;
  bool tty_;
};

std::vector<SimRun> RunInProcess(const std::filesystem::path& data, const SimOptions& o, const std::vector<Job>& jobs) {
  ProgressBar bar(jobs.size());
  std::vector<SimRun> runs;
  for (const Job& job : jobs) {
    runs.push_back(Play(data, o.seed, job));
    bar.Update(runs.back());
  }
  return runs;
}

// The index of the next run to play, shared by the worker processes: each takes the next run as
// soon as it is free, so the workers finish together however long their runs were and however
// busy their cores.
class SharedCounter {
 public:
  SharedCounter() {
    // An atomic that needs a lock might keep it in memory private to each process, and would then
    // not exclude the other workers.
    static_assert(std::atomic<size_t>::is_always_lock_free);
    // A shared mapping stays the same memory after fork, where ordinary memory would be copied.
    // The counter must therefore exist before the first worker starts.
    void* memory = mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("cannot share the list of runs with the workers");
    next_ = new (memory) std::atomic<size_t>(0);
  }
  ~SharedCounter() { munmap(next_, sizeof(std::atomic<size_t>)); }
  SharedCounter(const SharedCounter&) = delete;
  SharedCounter& operator=(const SharedCounter&) = delete;
  // fetch_add returns the value before the addition, so no two workers get the same index. It
  // keeps counting past the end of the list; the caller compares with the list's size.
  size_t Take() { return next_->fetch_add(1); }

 private:
  std::atomic<size_t>* next_;
};

// Worker processes, each taking the next run not yet taken and writing one line per run to its pipe.
std::vector<SimRun> RunInWorkers(const std::filesystem::path& data, const SimOptions& o, const std::vector<Job>& jobs) {
  // Text still buffered would be copied into each child by fork and could then be printed more
  // than once.
  std::fflush(nullptr);
  struct Worker {
    pid_t pid;
    int fd;
    // The bytes received after the last complete line.
    std::string pending;
  };
  SharedCounter nextJob;
  std::vector<Worker> workers;
  for (int w = 0; w < o.jobs; ++w) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for a worker");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a worker process");
    // The child leaves this block only through _exit, so it never runs the parent's code below,
    // its destructors or its exit handlers.
    if (pid == 0) {
      close(fds[0]);
      for (size_t k; (k = nextJob.Take()) < jobs.size();) {
        const std::string line = EncodeRun(Play(data, o.seed, jobs[k])) + "\n";
        // write may take only part of the line, so the rest is sent from where it stopped.
        for (size_t sent = 0; sent < line.size();) {
          const ssize_t n = write(fds[1], line.data() + sent, line.size() - sent);
          if (n <= 0) _exit(1);
          sent += static_cast<size_t>(n);
        }
      }
      _exit(0);
    }
    // The parent must drop its write end before the next fork. If it or a later worker held a
    // copy, read would not report the end of the pipe when this worker exits.
    close(fds[1]);
    workers.push_back({pid, fds[0], {}});
  }
  ProgressBar bar(jobs.size());
  std::vector<SimRun> runs;
  std::vector<pollfd> open;
  for (const Worker& w : workers) open.push_back({w.fd, POLLIN, 0});
  while (!open.empty()) {
    if (poll(open.data(), open.size(), -1) < 0) continue;
    for (size_t i = 0; i < open.size();) {
      Worker& w = *std::find_if(workers.begin(), workers.end(), [&](const Worker& x) { return x.fd == open[i].fd; });
      // Any event counts, not just POLLIN: a closed pipe may report only a hang-up, and read must
      // still be called to find its end.
      if (!open[i].revents) {
        ++i;
        continue;
      }
      char buffer[4096];
      const ssize_t n = read(w.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(w.fd);
        // Erasing moves the next entry into slot i, so i stays as it is.
        open.erase(open.begin() + static_cast<long>(i));
        continue;
      }
      w.pending.append(buffer, static_cast<size_t>(n));
      // A read may stop in mid-line or bring several lines: from "a\nb\nc", a and b are decoded
      // and c waits for its newline.
      for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
        runs.push_back(DecodeRun(w.pending.substr(0, end)));
        w.pending.erase(0, end + 1);
        bar.Update(runs.back());
      }
      ++i;
    }
  }
  bool allWell = true;
  // Exit codes are collected only once the pipes are drained. Waiting earlier could hang, with a
  // worker blocked on a full pipe.
  for (const Worker& w : workers) {
    int status = 0;
    waitpid(w.pid, &status, 0);
    allWell = allWell && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (!allWell || runs.size() != jobs.size()) throw std::runtime_error("a worker process stopped before its runs were done");
  return runs;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing before the test makes a failure to flush the last bytes count too. A file that could
  // not be opened fails the same test.
  out.close();
  if (!out) std::fprintf(stderr, "sanguo-td simulate: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

// Returns 1 when the data folder, the runs or an output file fail, and 2 for a level or strategy
// it refuses. Parse errors and help take the parser's own code.
int RunSimulate(int argc, char** argv) {
  CLI::App app{"Plays whole levels headless with bot strategies and reports how often each wins",
               "sanguo-td simulate"};
  SimOptions o;
  app.add_option("--level", o.level, "a level number, or \"all\" (every level with a map; default)");
  app.add_option("--runs", o.runs, "runs per level and strategy (default 100)")->check(CLI::Range(1, 1000000));
  app.add_option("--seed", o.seed, "seed of the runs (default 1); the same seed gives the same report");
  app.add_option("--strategy", o.strategy, "greedy, random, leader, a comma-separated list, or all (default greedy)");
  app.add_option("--report", o.report, "write the report as JSON to this file");
  app.add_option("--csv", o.csv, "write the report as CSV to this file");
  app.add_option("--chart", o.chart, "draw the win rate by level of each strategy to this PNG");
  // Set before parsing, so --jobs can override it. sysconf may return -1, which max turns into one
  // job.
  o.jobs = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  app.add_option("--jobs", o.jobs, "worker processes (default: one per core; the numbers do not depend on it)")
      ->check(CLI::Range(1, 256));
  app.add_option("--data", o.data, "read-only data folder (found as for the game when not given)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }

  std::string error;
  const auto data = FindDataFolder(o.data.empty() ? std::nullopt : std::optional<std::string>(o.data), error);
  if (!data) {
    std::fprintf(stderr, "sanguo-td simulate: %s\n", error.c_str());
    return 1;
  }
  const int levelCount = LevelsWithMaps(*data);
  std::vector<int> levels;
  if (o.level == "all") {
    for (int l = 1; l <= levelCount; ++l) levels.push_back(l);
  } else {
    int level = 0;
    try {
      // Text without a leading number, or a number too large for int, throws and leaves level at
      // 0, which the range check below refuses.
      level = std::stoi(o.level);
    } catch (const std::exception&) {
    }
    if (level < 1 || level > levelCount) {
      std::fprintf(stderr, "sanguo-td simulate: --level wants a number from 1 to %d or \"all\", not \"%s\"\n",
                   levelCount, o.level.c_str());
      return 2;
    }
    levels.push_back(level);
  }
  const std::vector<std::string> strategies = o.strategy == "all" ? StrategyNames() : Split(o.strategy);
  for (const std::string& s : strategies) {
    try {
      // The bot is built only to test the name and is dropped at once; Play makes a new one for
      // each run.
      MakeStrategy(s);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "sanguo-td simulate: %s\n", e.what());
      return 2;
    }
  }

  // Run-major order: every stretch of the list mixes short and long levels, so the progress bar's
  // estimate holds from the start.
  std::vector<Job> jobs;
  // With levels 1 and 2 and strategies greedy and random, run 0 gives 1 greedy, 1 random, 2
  // greedy, 2 random, and then run 1 begins.
  for (int run = 0; run < o.runs; ++run)
    for (int level : levels)
      for (const std::string& s : strategies) jobs.push_back({level, s, run});
  std::vector<SimRun> runs;
  try {
    runs = o.jobs == 1 ? RunInProcess(*data, o, jobs) : RunInWorkers(*data, o, jobs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sanguo-td simulate: %s\n", e.what());
    return 1;
  }
  const auto table = Summarise(std::move(runs), strategies);
  PrintTable(table, std::cout);
  bool written = true;
  // WriteFile stands before the && so that an earlier failure does not keep a later file from
  // being written.
  if (!o.report.empty()) written = WriteFile(o.report, ReportJson(table, o.seed, o.runs)) && written;
  if (!o.csv.empty()) written = WriteFile(o.csv, ReportCsv(table)) && written;
  if (!o.chart.empty()) {
    std::string chartError;
    if (!DrawWinRateChart(table, strategies, o.chart, chartError)) {
      std::fprintf(stderr, "sanguo-td simulate: %s\n", chartError.c_str());
      written = false;
    }
  }
  return written ? 0 : 1;
}
