#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The platform log. Lines go to a sink (stderr by default) and the last few are kept so tests
// and the error screen can show them.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  Log();
  void Info(std::string_view text) { Write(Level::Info, text); }
  void Warning(std::string_view text) { Write(Level::Warning, text); }
  void Error(std::string_view text) { Write(Level::Error, text); }
  void Write(Level level, std::string_view text);

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  static void StderrSink(Level level, std::string_view text);
  static void SilentSink(Level, std::string_view) {}

  const std::vector<std::string>& Recent() const { return recent_; }
  void ClearRecent() { recent_.clear(); }

 private:
  static constexpr size_t kKeep = 64;
  Sink sink_;
  std::vector<std::string> recent_;
};
