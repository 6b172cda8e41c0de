/*
 * Stores each line in a short history, then passes it to the sink.
 */
#include "engine/log.h"

#include <cstdio>

Log::Log() : sink_(&Log::StderrSink) {}

void Log::Write(Level level, std::string_view text) {
  if (recent_.size() == kKeep) recent_.erase(recent_.begin());
  recent_.emplace_back(text);
  if (sink_) sink_(level, text);
}

void Log::StderrSink(Level level, std::string_view text) {
  const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  // The precision bounds the read, as a string_view need not be null-terminated.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}
